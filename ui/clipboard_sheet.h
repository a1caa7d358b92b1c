#pragma once

#include "text/collector_reader.h"
#include "text/sheet_reader.h"

namespace stormflow::ui {

// A sheet from the clipboard: its HTML, then its text; never more of either
// than a sheet can be.
SheetReading ReadClipboardSheet();
// A collector's sheet, the same way.
CollectorReading ReadClipboardCollector();
// Whether what the clipboard holds is a collector's sheet, not a single one.
bool ClipboardHoldsCollector();

}  // namespace stormflow::ui
