#pragma once

// The five result lines of a calculation: a fixed label, then the value as
// FormatResultNumber writes it.

#include <string>

#include "calc/runoff.h"

namespace stormflow {

inline constexpr int kResultRowCount = 5;

// Whoever shows the result lines.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Replaces the whole shown text of result row 1..5.
    virtual void SetResultLine(int row, const std::string& text) = 0;
    // The current text the duration tr is read from; the volume row reads it again.
    virtual std::string ReadDurationText() const = 0;
};

// Hands out rows 1 to 5 in order, each before the next one is computed. A
// fault in a row's value leaves the rows before it written and propagates.
void WriteResultReport(const RunoffResults& results, ResultSink& sink);

// The value of row 1..5 for these results; the volume row's for a rain of
// the given duration, which the other rows do not use.
double ResultRowValue(int row, const RunoffResults& results, double duration);

// A result row's texts (UTF-8): the label its line starts with in the
// window, ending in one blank, and its name and unit as a document writes
// them.
struct ResultRowText {
    const char* label;
    const char* name;
    const char* unit;
};

const ResultRowText& ResultRowTexts(int row);
std::string ResultRowLabel(int row);

}  // namespace stormflow
