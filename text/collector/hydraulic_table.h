#pragma once

// The collector's hydraulic table as a project's note has it: one table of
// the network, a row a section in the table's order, its heads in ranks
// (a group's head over its columns, the units under them), on landscape
// pages of its own after the portrait ones, its heads again on each page and
// no row ever split between two pages. Its cells are the sheet's own
// (section_cell), so that it writes the numbers the tables of 1.6.0's form
// write, with the pipe's R, y and C, its Hmin by hпр and the drop at its
// start beside them; the row's three notes one «Примечание», on a line of
// its own under the row's numbers in HTML (the last column of the text).

#include <cstddef>
#include <string>
#include <vector>

#include "text/formula_markup.h"
#include "text/written_calculation.h"

namespace stormflow {

// The forms of the collector's sheet: the hydraulic table on A4 or A3
// landscape pages, or the tables of the same rows on portrait pages (1.6.0's
// form, for notes bound in portrait). The file keeps which.
enum class SheetForm { HydraulicTableA4, HydraulicTableA3, PortraitTables };

inline constexpr const char* kHydraulicTableCaption = "Гидравлический расчет дождевой сети";
inline constexpr const char* kContinuedWords = "Продолжение таблицы ";
// The «Расчет» menu's forms.
inline constexpr const char* kHydraulicA4Command = "Лист: таблица гидравлического расчета, А4 альбомная";
inline constexpr const char* kHydraulicA3Command = "Лист: таблица гидравлического расчета, А3 альбомная";
inline constexpr const char* kPortraitTablesCommand = "Лист: таблицы на книжных страницах (как в 1.6.0)";

// Which columns a sheet has: K and K·qr where a row has K < 1, n where a
// row has its own, the pipes' where a row has a pipe, the levels' where a
// row has a ground level, Hmin of each pipe where it is taken by hпр.
struct HydraulicColumns {
    bool withK = false, ownRoughness = false, piped = false, levelled = false, byFreezing = false;
};

// Its columns after «№» and the section's name: each a cell of section_cell
// (kNote standing for the row's notes together), and the groups over them.
struct HydraulicLayout {
    std::vector<std::size_t> cells;
    std::vector<Markup> heads;  // the name's first
    std::vector<HeadGroup> groups;
};
HydraulicLayout HydraulicTableLayout(const HydraulicColumns& columns);

// The heads as the words they read as, the first rank's then the second's:
// how a reader knows the table and its columns.
// With notes under their rows, «Примечание» stands last, under the second rank.
std::string HydraulicHeadsText(const HydraulicColumns& columns, bool notesBelow = false);

// The table, numbered in the sheet as `number`, of the sheet's rows (every
// cell by section_cell), on the form's pages.
WrittenTable HydraulicTable(const std::vector<WrittenTableRow>& sectionCells, const HydraulicColumns& columns, SheetForm form, int number);

// The rows that begin each page after the first, for rows of these heights:
// as many whole rows as each page holds under its heads (the first page's
// room less its caption); a row taller than a page stands on one alone.
std::vector<std::size_t> PageStarts(const std::vector<double>& rowHeights, double firstPageRoom, double pageRoom);

}  // namespace stormflow
