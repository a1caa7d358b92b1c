#pragma once

// Blocks of the collector's table: pasted in from a spreadsheet, cleared,
// and copied out, by the rules of typing a cell.

#include <string>
#include <string_view>
#include <vector>

#include "text/cell_block.h"
#include "text/collector/table.h"

namespace stormflow {

// The table's typed columns, in its order; the worked-out ones follow.
enum TypedColumn : int {
    kNameColumn,
    kLengthColumn,
    kVelocityColumn,
    kSlopeColumn,
    kFirstAreaColumn,
    // A head's own times, which only heads fill.
    kHeadTconColumn = kFirstAreaColumn + kMixPartCount,
    kHeadLcanColumn,
    kHeadVcanColumn,
    // A section's pipe: its slope i, and its own n and a fixed d, which few rows have.
    kPipeSlopeColumn,
    kRoughnessColumn,
    kDiameterColumn,
    // The ground levels at its upper node, and at its lower where none leaves it.
    kGroundStartColumn,
    kGroundEndColumn,
    kTypedColumnCount
};

// The text of a typed cell that holds one (all but the slope), or none.
std::string* TypedCellText(SectionTexts& row, int column);
const std::string* TypedCellText(const SectionTexts& row, int column);

// A pasted number as typing it would give it: blanks between its digits
// (thousands) dropped, a decimal comma as the full stop the table keeps.
// Anything else stays as it came, for the reader to mark.
std::string PastedCellNumber(std::string_view pasted);

// A slope cell's text, as the table writes it ("< 0,01") or by its key
// (1, 2, 3); none where it is neither.
std::optional<SlopeClass> ReadSlopeCell(std::string_view text);

// A block pasted with its first cell at (row, column): each cell read as
// typing it would be, rows added below where the block is longer, each
// added row named as Insert names it until the block gives its name.
struct PastedBlock {
    std::vector<SectionTexts> rows;
    std::size_t cells = 0;      // typed cells the block filled
    std::size_t rowsAdded = 0;
    std::string report;         // what the status line says of it
};
PastedBlock PasteCellBlock(std::vector<SectionTexts> rows, std::size_t row, int column, const CellBlock& block);

// The columns of a block whose first row holds heads, by those heads: the
// table's own («lp, м», «Газоны, га») and their short forms («l», «Длина»,
// «v», «Уклон», «Земля», a kind's full name…), in any order. A terrain
// slope given as a number («0,004») becomes its class. A block whose first
// row is no row of heads (a number in it, or no head known) has none.
struct BlockHeads {
    std::vector<int> columns;          // by the block's column: a typed column, or -1 where its head is not known
    std::vector<std::string> unknown;  // those heads, as written
    std::vector<std::string> written;  // every head, as written
};
std::optional<BlockHeads> ReadBlockHeads(const std::vector<std::string>& firstRow);

// The block below its heads pasted from this row on, each column where its
// head says; the report says where each went («Длина → lp, …») and which
// heads were not known, their columns left out.
PastedBlock PasteBlockByHeads(std::vector<SectionTexts> rows, std::size_t row, const CellBlock& block, const BlockHeads& heads);

// What is pasted over a selection of rows × columns: a single cell fills
// it, as in a spreadsheet; any larger block goes in as it is.
CellBlock FilledSelection(const CellBlock& block, std::size_t rows, std::size_t columns);

// The typed cells of rows [firstRow, lastRow] and columns [firstColumn,
// lastColumn] emptied, as Delete clears them; a slope is chosen, not typed,
// and stays.
void ClearCellBlock(std::vector<SectionTexts>& rows, std::size_t firstRow, std::size_t lastRow, int firstColumn, int lastColumn);

}  // namespace stormflow
