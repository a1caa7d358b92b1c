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
#include <string>
#include <vector>

#include "calc/runoff.h"
#include "text/formula_markup.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {

// "label = value unit", or "label: value" for a value that is no number
// (the surface), whose plain form is empty.
struct WrittenLine {
    Markup label;
    std::string value;  // as a document writes it: "671,1526"
    std::string plain;  // as a spreadsheet reads it: "671.1526"
    std::string unit;
};

struct WrittenSection {
    std::string title;
    std::vector<WrittenLine> lines;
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
    // Notes after the results: what the calculation leaves to the engineer.
    std::vector<std::string> notes;
    // The last line: the program and version that produced it.
    std::string producedBy;
};

// The calculation that succeeded with these inputs and results; the volume
// row takes the duration of the inputs.
WrittenCalculation WriteCalculation(const RunoffInputs& inputs, const RunoffResults& results);

// "label = value unit" ("label: value" without a number).
std::string PlainLine(const WrittenLine& line);

}  // namespace stormflow
