#pragma once

#include "text/sheet_reader.h"

namespace stormflow::ui {

// A sheet from the clipboard: its HTML, then its text; never more of either
// than a sheet can be.
SheetReading ReadClipboardSheet();

}  // namespace stormflow::ui
