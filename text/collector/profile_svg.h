#pragma once

// The profile's drawing as SVG: plain XML in millimetres of paper, a group
// for each layer named as the drawing's, each text one element, written
// upright or turned whole.

#include <string>

#include "text/collector/profile_drawing.h"

namespace stormflow {

std::string ProfileSvg(const ProfileDrawing& drawing);

}  // namespace stormflow
