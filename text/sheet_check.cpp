#include "text/sheet_check.h"

#include <algorithm>
#include <optional>

#include "text/number_text.h"
#include "text/written_mix.h"
#include "text/result_report.h"
#include "text/russian_count.h"

namespace stormflow {

namespace {

constexpr CountedNoun kValues{"значение", "значения", "значений"};

double ComputedValue(const SheetValue& value, const PastedSheet& sheet, const RunoffInputs& in, const RunoffResults& r) {
    using Of = SheetValue::Of;
    switch (value.of) {
    case Of::A: return r.A;
    case Of::Flow: return r.qr;
    case Of::DesignFlow: return ResultRowValue(2, r, in.tr);
    case Of::ResultRow: return ResultRowValue(value.row, r, in.tr);
    case Of::N: return r.n;
    case Of::Beta: return r.beta;
    case Of::Gamma: return kGamma;
    case Of::Mr: return kMr;
    case Of::Zmid: return r.Zmid;
    case Of::KindZ: return ZmidForSurface(value.surface, r.A);
    case Of::KindProduct: return MixProduct(*sheet.mix, value.surface, r.A);
    case Of::AreaSum: return MixArea(*sheet.mix);
    case Of::ProductSum: return MixProductSum(*sheet.mix, r.A);
    }
    return 0.0;
}

std::string WithUnit(const std::string& number, const std::string& unit) {
    return unit.empty() ? number : number + " " + unit;
}

// Whether a written value is the value worked out now, and how the message
// writes the value now. A coefficient is a number of a table and a mix's F
// the sum of its written areas: each is written as it is, not rounded, so it
// agrees only as itself (its zeros at the end aside). A value worked out
// agrees when it rounds to the written digits.
struct Comparison {
    bool agrees;
    std::string now;
};

Comparison Compare(const SheetValue& value, const PastedSheet& sheet, double computed) {
    const int decimals = WrittenDecimals(value.written);
    const DocumentNumber written = PlainDocumentNumber(value.written);
    if (value.kind == SheetValueKind::Coefficient) {
        const int own = WrittenDecimals(ExactDocumentNumber(computed).plain);
        return {ReadDocumentNumber(written) == computed, TableDocumentNumber(computed, std::max(decimals, own)).text};
    }
    if (value.of == SheetValue::Of::AreaSum) {
        const DocumentNumber sum = MixAreaNumber(*sheet.mix);
        return {ReadDocumentNumber(written) == ReadDocumentNumber(sum), sum.text};
    }
    return {RoundsToWritten(computed, decimals, written, false), TableDocumentNumber(computed, decimals).text};
}

}  // namespace

RunoffInputs PastedInputs(const PastedSheet& sheet) {
    RunoffInputs in{ParseInputNumber(sheet.inputTexts[0]), ParseInputNumber(sheet.inputTexts[1]),
                    ParseInputNumber(sheet.inputTexts[2]), 0.0, sheet.surface};
    in.F = sheet.mix ? MixArea(*sheet.mix) : ParseInputNumber(sheet.inputTexts[3]);
    return in;
}

RunoffResults PastedResults(const PastedSheet& sheet, const RunoffInputs& inputs) {
    return sheet.mix ? ComputeRunoff(inputs, *sheet.mix) : ComputeRunoff(inputs);
}

SheetCheck CheckSheet(const PastedSheet& sheet, const RunoffInputs& in, const RunoffResults& r) {
    SheetCheck check;
    for (const SheetValue& value : sheet.values) {
        const DocumentNumber written = PlainDocumentNumber(value.written);
        std::optional<Comparison> comparison;
        try {
            comparison = Compare(value, sheet, ComputedValue(value, sheet, in, r));
        } catch (const ArithmeticFault&) {
        }
        ++check.compared;
        if (comparison && comparison->agrees) continue;
        const std::string now = comparison ? comparison->now : "—";
        if (value.kind == SheetValueKind::Coefficient) {
            check.otherCoefficients.push_back(value.name + ": в расчете " + written.text + ", в программе " + now);
        } else {
            check.differences.push_back(value.name + ": в расчете " + WithUnit(written.text, value.unit) +
                                        ", по исходным данным " + WithUnit(now, value.unit));
        }
    }
    return check;
}

std::string CheckMessage(const SheetCheck& check) {
    if (check.Agrees()) {
        const std::string values = Counted(static_cast<unsigned long long>(check.compared), kValues);
        // "все 22 значения совпадают", but "21 значение совпадает".
        if (CountFormOf(static_cast<unsigned long long>(check.compared)) == CountForm::One) {
            return "Расчет проверен: " + values + " совпадает";
        }
        return "Расчет проверен: все " + values + " совпадают";
    }
    if (!check.otherCoefficients.empty()) {
        std::string text = "Расчет составлен с другими коэффициентами, чем у программы, и с ней не сверяется:";
        for (const std::string& line : check.otherCoefficients) text += "\n" + line;
        if (!check.differences.empty()) {
            text += "\nПо коэффициентам программы иначе получаются:";
            for (const std::string& line : check.differences) text += "\n" + line;
        }
        return text;
    }
    std::string text = "Расчет не совпадает с пересчетом по его исходным данным:";
    for (const std::string& line : check.differences) text += "\n" + line;
    return text;
}

}  // namespace stormflow
