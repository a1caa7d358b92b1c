#pragma once

// The calculation sheet: one calculation written out for a project's
// explanatory note, with its inputs, coefficients, formulas with numbers and
// results, as plain text and as an HTML table.

#include <string>
#include <vector>

#include "calc/runoff.h"

namespace stormflow {

// "label = value unit"; a value that is no number (the surface) has an empty
// plain form.
struct SheetLine {
    std::string label;
    std::string value;   // as a document writes it: "671,15"
    std::string plain;   // as a spreadsheet reads it: "671.15"
    std::string unit;
};

struct SheetSection {
    std::string title;
    std::vector<SheetLine> lines;
};

struct CalculationSheet {
    std::string title;
    std::string method;
    std::vector<SheetSection> sections;
};

// The sheet of a calculation that succeeded: the inputs as they were read,
// and the results ComputeRunoff gave for them.
CalculationSheet MakeCalculationSheet(const RunoffInputs& inputs, const RunoffResults& results);

// UTF-8 text, a line for each value.
std::string SheetText(const CalculationSheet& sheet);
// An HTML document holding the sheet as a table of three columns (quantity,
// value, unit); each number's cell also carries its plain value, so that a
// spreadsheet of any language takes it as a number.
std::string SheetHtml(const CalculationSheet& sheet);

}  // namespace stormflow
