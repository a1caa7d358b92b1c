/*
 * Turns the results of a runoff calculation into five labelled lines and passes them to a sink one
 * at a time. WriteResultReport takes a row's label from the text table and its number from
 * ResultRowValue, so table order and switch cases must stay in step. Rows are numbered from 1.
 */
#include "text/result_report.h"

#include <array>
#include <stdexcept>

#include "text/number_text.h"

namespace stormflow {

namespace {

const std::array<ResultRowText, kResultRowCount> kRowTexts{{
    {"Расход дождевых вод, л/с ", "Расход дождевых вод", "л/с"},
    {"при уклоне местности <0.01, л/с ", "при уклоне местности менее 0,01", "л/с"},
    {"при уклоне местности >0.01 и <0.03, л/с ", "при уклоне местности от 0,01 до 0,03", "л/с"},
    {"при уклоне местности >0.03, л/с ", "при уклоне местности более 0,03", "л/с"},
    {"Объем сточных вод max, м3/ливень ", "Максимальный объем сточных вод за дождь", "м³"},
}};

// Only row 5 parses the duration text, so text that cannot be parsed faults after rows 1 to 4 have
// reached the sink.
double RowValue(int row, const RunoffResults& results, const ResultSink& sink) {
    // The volume row reads the duration again, from what the user sees now.
    const double duration = row == kResultRowCount ? ParseInputNumber(sink.ReadDurationText()) : 0.0;
    return ResultRowValue(row, results, duration);
}

}  // namespace

double ResultRowValue(int row, const RunoffResults& results, double duration) {
    switch (row) {
    case 1: return results.qr;
    case 2: return SlopeFlowLow(results);
    case 3: return SlopeFlowMid(results);
    case 4: return SlopeFlowHigh(results);
    case 5: return RunoffVolume(results, duration);
    }
    throw std::out_of_range("result row outside 1..5");
}

const ResultRowText& ResultRowTexts(int row) {
    // Checked before the cast: row 0 would otherwise become a huge unsigned index.
    if (row < 1 || row > kResultRowCount) throw std::out_of_range("result row outside 1..5");
    return kRowTexts[static_cast<std::size_t>(row - 1)];
}

std::string ResultRowLabel(int row) { return ResultRowTexts(row).label; }

void WriteResultReport(const RunoffResults& results, ResultSink& sink) {
    for (int row = 1; row <= kResultRowCount; ++row) {
        std::string line = ResultRowTexts(row).label;
        // The value is computed before the sink is called, so a faulting row leaves its old line
        // untouched.
        line += FormatResultNumber(RowValue(row, results, sink));
        sink.SetResultLine(row, line);
    }
}

}  // namespace stormflow
