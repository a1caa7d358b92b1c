#pragma once

// A block of cells as spreadsheets put it on the clipboard and take it
// back: text with a tab between cells and a line for each row (cells with
// tabs, line ends or quotes in quotes, as Calc and Excel write them), and an
// HTML table. Whatever comes in is untrusted: read as text, never longer
// than a sheet may be.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stormflow {

// Rows of cells' texts, as shown; rows may differ in length.
using CellBlock = std::vector<std::vector<std::string>>;

struct BlockReading {
    std::optional<CellBlock> block;
    std::string reason;  // why there is none
};

// No more rows than this come in at once: more than any collector has.
inline constexpr std::size_t kMostBlockRows = 2000;

// The block of a clipboard's text (html false) or HTML (its first table's
// rows; where it has no table, none). Cells are trimmed of blanks at their
// ends; a blank line at the end is no row.
BlockReading ReadCellBlock(std::string_view text, bool html);

// The block as spreadsheets take it: tab-separated lines, and an HTML table.
std::string CellBlockText(const CellBlock& block);
std::string CellBlockHtml(const CellBlock& block);
// A cell's number as a spreadsheet's value: «0,159» is "0.159", «−1,20»
// "-1.20"; none for a cell that is no plain decimal («1–2», «< 0,01», «—»).
std::optional<std::string> PlainNumber(std::string_view shown);
// The block as an HTML table alone, with these attributes, for a page of its own;
// each number carries its value as the sheet's cells do.
std::string CellBlockTableHtml(const CellBlock& block, std::string_view attributes);

}  // namespace stormflow
