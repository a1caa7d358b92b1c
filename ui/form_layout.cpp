/*
 * Holds the window's layout as one constant table and answers lookups on it. A caller walks the
 * rows through the span to build the controls, or asks for one text by kind and number. The name
 * prefix joined to a row's number gives the control's name, such as Option7.
 */
#include "ui/form_layout.h"

#include <array>

#include "text/captions.h"

namespace stormflow::ui {

const char* const kWindowTitle = "Расход дождевых вод. Согласно СНиП2.04.03-85.";

namespace {

using K = ControlKind;

// Input and result boxes share one number series, Text1 to Text9, so a number must not occur in
// both kinds. The last field is a label's number, not the box's own: box 3 is named by label 4.
// Coordinates are multiples of 15, so ToPixels loses nothing: 6720 twips give 448 pixels.
const std::array<ControlEntry, 28> kControls{{
    {K::Picture, 1, {120, 120, 2535, 735}, "", 0},
    {K::Picture, 2, {120, 960, 2895, 1215}, "", 0},
    {K::Picture, 3, {120, 2280, 3855, 1215}, "", 0},
    {K::Label, 1, {4080, 120, 2535, 375}, "q20 - Интенсивность дождя, л/с (80 для Москвы)", 0},
    {K::InputBox, 1, {6720, 120, 1455, 375}, "80", 1},
    {K::Label, 2, {4080, 600, 2535, 975},
     "Условия размещения: благоприятные (р=0,33...0,5), средние (р=0,5...1), неблагоприятные (р=2...3), "
     "особо неблагоприятные (р=3...5)",
     0},
    {K::InputBox, 2, {6720, 1200, 1455, 375}, "1", 2},
    {K::Label, 3, {5520, 1680, 1935, 255}, "Поверхность:", 0},
    {K::Option, 1, {4080, 1920, 4695, 255}, nullptr, 0},
    {K::Option, 2, {4080, 2160, 4695, 255}, nullptr, 0},
    {K::Option, 3, {4080, 2400, 4695, 375}, nullptr, 0},
    {K::Option, 4, {4080, 2760, 4695, 375}, nullptr, 0},
    {K::Option, 5, {4080, 3120, 4695, 375}, nullptr, 0},
    {K::Option, 6, {4080, 3480, 4695, 375}, nullptr, 0},
    {K::Option, 7, {4080, 3840, 4695, 375}, nullptr, 0},
    {K::Label, 4, {4080, 4320, 2655, 375}, "tr- расчетная продолжительность дождя (3-20 мин)", 0},
    {K::Label, 5, {4080, 4800, 2655, 375}, "F - расчетная площадь стока , га", 0},
    {K::InputBox, 3, {6720, 4200, 1575, 375}, "20", 4},
    {K::InputBox, 4, {6720, 4680, 1575, 375}, "", 5},
    {K::Button, 1, {4080, 5160, 2175, 375}, "Рассчитать", 0},
    {K::Button, 2, {6480, 5160, 2055, 375}, "Выйти", 0},
    {K::ResultBox, 5, {120, 3840, 3855, 375}, "", 0},
    {K::Label, 6, {480, 3600, 2895, 255}, "Результаты расчета:", 0},
    {K::Label, 7, {120, 5760, 8655, 375}, kMethodLine, 0},
    {K::ResultBox, 6, {120, 4200, 3855, 375}, "", 0},
    {K::ResultBox, 7, {120, 4560, 3855, 375}, "", 0},
    {K::ResultBox, 8, {120, 4920, 3855, 375}, "", 0},
    {K::ResultBox, 9, {120, 5280, 3855, 375}, "", 0},
}};

}  // namespace

// The span views static storage, so it and its rows stay valid while the program runs.
std::span<const ControlEntry> FormControls() { return kControls; }

const char* ControlText(ControlKind kind, int number) {
    for (const ControlEntry& entry : kControls) {
        // Option rows hold a null text, so for them the result is a null pointer, not an empty
        // string.
        if (entry.kind == kind && entry.number == number) return entry.text;
    }
    return "";
}

const char* ControlNamePrefix(ControlKind kind) {
    switch (kind) {
    case K::Picture: return "Picture";
    case K::Label: return "Label";
    case K::InputBox:
    case K::ResultBox: return "Text";
    case K::Option: return "Option";
    case K::Button: return "Command";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace stormflow::ui
