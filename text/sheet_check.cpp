#include "text/sheet_check.h"

#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {

namespace {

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
        const int decimals = WrittenDecimals(value.written);
        const DocumentNumber written = PlainDocumentNumber(value.written);
        double computed = 0.0;
        bool computable = true;
        try {
            computed = ComputedValue(value, sheet, in, r);
        } catch (const ArithmeticFault&) {
            computable = false;
        }
        ++check.compared;
        if (computable && RoundsToWritten(computed, decimals, written, false)) continue;
        const std::string now = computable ? TableDocumentNumber(computed, decimals).text : "—";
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
    if (check.Agrees()) return "Расчет проверен: все " + std::to_string(check.compared) + " значений совпадают";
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
