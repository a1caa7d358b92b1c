#pragma once

// The window's controls as data: one row a control, in tab order, with its
// rectangle in twips and its caption or initial text.

#include <span>

namespace stormflow::ui {

enum class ControlKind { Picture, Label, InputBox, Option, Button, ResultBox };

struct TwipsRect {
    int left, top, width, height;
};

struct ControlEntry {
    ControlKind kind;
    int number;          // Text1 has kind InputBox and number 1
    TwipsRect rect;
    const char* text;    // UTF-8 caption or initial text; an option's caption is its surface's
    int captionLabel;    // for input boxes: the number of the label that names them, else 0
};

inline constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
inline constexpr int kClientWidthTwips = 8925;
inline constexpr int kClientHeightTwips = 6045;

inline constexpr int ToPixels(int twips) { return twips / kTwipsPerPixel; }

// Every control of the window, in tab order.
std::span<const ControlEntry> FormControls();

// The caption or initial text the table gives a control.
const char* ControlText(ControlKind kind, int number);

// "Text", "Label", ... : the control's name without its number.
const char* ControlNamePrefix(ControlKind kind);

extern const char* const kWindowTitle;

}  // namespace stormflow::ui
