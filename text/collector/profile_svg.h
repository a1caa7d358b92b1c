#pragma once

// The profile's drawing as SVG: plain XML in millimetres of paper, a group
// for each layer named as the drawing's, each text one element, written
// upright or turned whole.

#include <string>

#include "text/collector/profile_drawing.h"

namespace stormflow {

std::string ProfileSvg(const ProfileDrawing& drawing);

// The SVG of the main collector's profile at the default scales, as the
// collector's file shows it under its tables; "" where no pipe of it is laid.
std::string MainCollectorSvg(const std::vector<Section>& rows, const CollectorResult& result, const std::vector<WrittenTableRow>& sheetRows);

}  // namespace stormflow
