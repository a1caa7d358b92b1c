#pragma once

// Paints a profile's drawing (text/collector/profile_drawing.h) with a
// QPainter: on the screen and on a PDF's pages alike, millimetres of paper
// to the painter's units by one factor.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <optional>

#include "text/collector/profile_drawing.h"

namespace stormflow::ui {

struct ProfilePaint {
    double unitsPerMm = 1;  // the painter's units in a millimetre of paper
    // The part of the drawing to paint, mm along x (the rest is skipped, so that a long path paints fast).
    double fromX = -1e300, toX = 1e300;
    // The path's section drawn over in the highlight's colour, where there is one.
    std::optional<std::size_t> highlighted;
    bool screen = true;  // colours by layer on the screen; black on paper
    // A sheet of a longer profile: the drawing right of the heads' column only, the heads and their texts whole.
    bool sheet = false;
};

// The drawing painted with its lower left corner at the painter's origin
// moved down by its height: the painter's y down, the drawing's up.
void PaintProfile(QPainter& painter, const ProfileDrawing& drawing, const ProfilePaint& how);

// The letters' size that gives capitals of this height in the painter's units.
QFont ProfileFont(double capitalHeight);

}  // namespace stormflow::ui
