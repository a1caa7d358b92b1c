#pragma once

// The profile's drawing as an ASCII DXF (release 2000) for the drawing
// programs engineers finish drawings in, written through dxflib: one
// drawing unit a millimetre of paper ($INSUNITS 4), a layer for each of
// the drawing's, each text one TEXT entity in Arial, the letters in the
// code page the header names (ANSI_1251), as a release 2000 file has them.

#include <string>

#include "text/collector/profile_drawing.h"

namespace stormflow {

std::string ProfileDxf(const ProfileDrawing& drawing);

// A text in Windows-1251, as the file's header names its code page; a sign
// the code page lacks written as \U+XXXX, the minus sign as a hyphen.
std::string DxfText(const std::string& utf8);

}  // namespace stormflow
