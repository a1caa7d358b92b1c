#pragma once

#include "text/cell_block.h"
#include "text/collector/reader.h"
#include "text/sheet_reader.h"

namespace stormflow::ui {

// A sheet from the clipboard: its HTML, then its text; never more of either
// than a sheet can be.
SheetReading ReadClipboardSheet();
// A collector's sheet, the same way.
CollectorReading ReadClipboardCollector();
// A block of cells: the clipboard's text, where it has none its HTML table.
BlockReading ReadClipboardBlock();
// A block put on the clipboard as spreadsheets take it: as text and as HTML.
void PutBlockOnClipboard(const CellBlock& block);
// Whether what the clipboard holds is a collector's sheet, not a single one.
bool ClipboardHoldsCollector();

}  // namespace stormflow::ui
