#pragma once

// One calculation as it is written out for a reviewer who checks it by hand:
// every value with the digits it is written with, every line with its
// symbols, the numbers put in and its value. Worked out once per
// calculation; the calculation sheet (text and HTML), the tooltips and what
// a screen reader hears only render it.
//
// A line that calculates checks out: its written numbers, put through its
// written operations and rounded to the decimals of its written value (a tie
// away from zero, as the result lines round), give that value. A and qr are
// written with as few decimals as that needs (two at least), and with the
// same digits wherever they appear; the written A also lies in the band of A
// that chose Zmid. Inputs and coefficients are written exactly as read; the
// results are the window's values.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/runoff.h"
#include "text/formula_markup.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {

// The sheet's own words, which reading it back looks for as well.
inline constexpr const char* kSheetTitle = "Расчет расхода дождевых вод";
inline constexpr const char* kInputsSection = "Исходные данные";
inline constexpr const char* kCoefficientsSection = "Коэффициенты";
inline constexpr const char* kCalculationSection = "Расчет";
inline constexpr const char* kResultsSection = "Результаты";
inline constexpr const char* kSurfaceLabel = "Поверхность";
inline constexpr const char* kMixSurface = "несколько видов";
inline constexpr const char* kMixTotalRow = "Итого";
inline constexpr const char* kNoteStart = "Примечание.";

// Zmid = Σ(Zi·Fi) / F, the symbols of a mix's Zmid line.
Markup MixZmidSymbols();

// "label = value unit", or "label: value" for a value that is no number
// (the surface), whose plain form is empty; a line with no value at all (a
// formula in symbols) is its label alone.
struct WrittenLine {
    Markup label;
    std::string value;  // as a document writes it: "671,1526"
    std::string plain;  // as a spreadsheet reads it: "671.1526"
    std::string unit;
};

// A cell of a table: a number as written and as read (plain), or nothing
// (both empty).
struct WrittenCell {
    std::string value;
    std::string plain;
    bool wraps = false;  // a text that may take lines (a note), where a number or a class never does
};

struct WrittenTableRow {
    Markup name;
    std::vector<WrittenCell> cells;
};

// A head over several heads of a table, in a rank above them: heads
// [first, first + count) by their place among the table's heads.
struct HeadGroup {
    Markup head;
    std::size_t first = 0, count = 0;
};

// A table on landscape pages of its own, as a note binds its hydraulic
// table: the page's size and margins (mm) and the letters' size (pt); the
// rows that begin each page after the first, where its heads stand again
// under the words that say the table goes on.
struct LandscapePages {
    int width = 297, height = 210;
    int marginTop = 15, marginRight = 10, marginBottom = 15, marginLeft = 20;
    double fontPoints = 8;
    // A table too wide for a column of notes writes each row's last cell (its
    // note) on a line of its own under it, across the table.
    bool notesBelow = false;
    std::vector<std::size_t> pageStarts;
    std::string continued;  // «Продолжение таблицы 3»
};

// A table after a section's lines: a head for the names' column and one for
// each column of numbers, a row for each kind, the sums last.
struct WrittenTable {
    std::vector<Markup> heads;
    std::vector<WrittenTableRow> rows;
    // Its caption above it, numbered as a note numbers its tables
    // («Таблица 2 — …»); none if empty.
    std::string caption;
    // Heads in two ranks, where there are groups: a head under none stands in both.
    std::vector<HeadGroup> groups;
    // A column «№» before the names, the rows numbered from 1.
    bool numbered = false;
    // Its columns' widths in pt, «№»'s and the names' first, which together
    // take the page's width; none: as the heads and cells take it.
    std::vector<double> widths;
    std::optional<LandscapePages> landscape;
};

struct WrittenSection {
    std::string title;  // none for a table that goes on the section before, under its own caption
    std::vector<WrittenLine> lines;
    std::optional<WrittenTable> table;
};

struct WrittenCalculation {
    std::string title;
    std::string method;
    // Inputs, coefficients, the three formulas, the five results.
    std::vector<WrittenSection> sections;
    // The lines of the three formulas (by Formula 1..3) and of the result
    // rows 1..5; element 0 is unused.
    std::array<WrittenLine, 4> formulas;
    std::array<WrittenLine, kResultRowCount + 1> results;
    // For a drained area of several kinds: Zmid = Σ(Zi·Fi) / F with its numbers.
    std::optional<WrittenLine> mixZmid;
    // Notes after the results: what the calculation leaves to the engineer.
    std::vector<std::string> notes;
    // The last line: the program and version that produced it.
    std::string producedBy;
    // A sheet whose table is wider than a portrait page asks an office
    // program for landscape pages.
    bool landscape = false;
    // A collector's sections with every cell the sheet works out, by
    // section_cell (text/collector/sheet.h), whichever its tables show.
    std::vector<WrittenTableRow> sectionCells;
};

// The calculation that succeeded with these inputs and results; the volume
// row takes the duration of the inputs. With a mix of two kinds or more the
// drained area is that mix (its F the inputs' F, their surface not read):
// the inputs list its kinds in a table, and Zmid is their mean. A mix of one
// kind is written as that surface alone. A mix whose areas break the limit
// of text/mix_area_limit.h raises std::invalid_argument.
WrittenCalculation WriteCalculation(const RunoffInputs& inputs, const RunoffResults& results,
                                    const std::optional<SurfaceMix>& mix = std::nullopt);

// "label = value unit" ("label: value" without a number, "label" without a value).
std::string PlainLine(const WrittenLine& line);

}  // namespace stormflow
