#pragma once

// The calculation sheet: one written calculation for a project's explanatory
// note, with its inputs, coefficients, formulas with numbers and results, as
// plain text and as an HTML table.

#include <string>

#include "text/written_calculation.h"

namespace stormflow {

// UTF-8 text, a line for each value; exponents written with "^".
std::string SheetText(const WrittenCalculation& calculation);
// An HTML document holding the sheet as a table of three columns (quantity,
// value, unit), its formulas typeset with sub- and superscripts; each
// number's cell also carries its plain value, so that a spreadsheet of any
// language takes it as a number.
std::string SheetHtml(const WrittenCalculation& calculation);

// The cell of a number for a spreadsheet, cell the opening of its td: its
// value with a full stop (sdval and sdnum for LibreOffice, x:num for Excel,
// whatever the language the spreadsheet is set to), shown as written.
std::string NumberCellHtml(const std::string& cell, const std::string& shown, const std::string& plain);

}  // namespace stormflow
