/*
 * Recalculates a pasted sheet from its own inputs and reports where its written values disagree.
 * PastedInputs parses the inputs and PastedResults calculates from them; if either faults,
 * PastedFaultMessage explains which input is to blame. CheckSheet then needs both the inputs and
 * the results, and sorts mismatches into coefficients and worked-out values. CheckMessage words
 * the outcome, and CheckMessageWithin shortens it to a number of lines.
 */
#include "text/sheet_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calc/coefficients.h"
#include "text/fault_text.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/written_mix.h"
#include "text/result_report.h"
#include "text/captions.h"
#include "text/russian_count.h"

namespace stormflow {

namespace {

constexpr CountedNoun kValues{"значение", "значения", "значений"};

// The product and both sums dereference the sheet's mix, so these values may stand only in a sheet
// that has one. The design flow is the same number as result row 2.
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
    case Of::KindZ: return ZmidForSurface(KindOf(value.part), r.A);
    case Of::KindProduct: return MixProduct(*sheet.mix, value.part, r.A);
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

// An input as the sheet writes it, cut short where a hand-edited one runs to hundreds of digits.
std::string WrittenInput(const std::string& plain) {
    constexpr std::size_t kLongest = 24;
    const std::string text = PlainDocumentNumber(plain).text;
    // Up to 24 bytes stay whole; a longer number keeps its first 20 and gets an ellipsis.
    return text.size() > kLongest ? text.substr(0, kLongest - 4) + "…" : text;
}

// The decimals of the written number set the precision of the comparison, except for coefficients
// and the sum of areas.
Comparison Compare(const SheetValue& value, const PastedSheet& sheet, double computed) {
    const int decimals = WrittenDecimals(value.written);
    const DocumentNumber written = PlainDocumentNumber(value.written);
    if (value.kind == SheetValueKind::Coefficient) {
        // The program's coefficient is shown with at least its own decimals: against a written 0,6
        // the value 0.65 appears as 0,65, not rounded to one decimal, which would hide the
        // difference.
        const int own = WrittenDecimals(ExactDocumentNumber(computed).plain);
        return {ReadDocumentNumber(written) == computed, TableDocumentNumber(computed, std::max(decimals, own)).text};
    }
    // The sum is compared through its document form, both sides read back by the same function, so
    // the computed double is not used here.
    if (value.of == SheetValue::Of::AreaSum) {
        const DocumentNumber sum = MixAreaNumber(*sheet.mix);
        return {ReadDocumentNumber(written) == ReadDocumentNumber(sum), sum.text};
    }
    // A computed 726.0512 agrees with a written 726,05 and also with 726,1.
    return {RoundsToWritten(computed, decimals, written, false), TableDocumentNumber(computed, decimals).text};
}

// Whether the sheet agrees, and where not, how.
std::string VerdictOf(const SheetCheck& check) {
    if (check.Agrees()) {
        const std::string values = Counted(static_cast<unsigned long long>(check.compared), kValues);
        // "все 22 значения совпадают", but "21 значение совпадает".
        if (CountFormOf(static_cast<unsigned long long>(check.compared)) == CountForm::One) {
            return "Расчет проверен: " + values + " совпадает";
        }
        return "Расчет проверен: все " + values + " совпадают";
    }
    // One differing coefficient is enough to change the verdict: the other differences are then
    // listed as what follows from the program's coefficients, not as errors of the sheet.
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

}  // namespace

RunoffInputs PastedInputs(const PastedSheet& sheet) {
    RunoffInputs in{ParseInputNumber(sheet.inputTexts[0]), ParseInputNumber(sheet.inputTexts[1]),
                    ParseInputNumber(sheet.inputTexts[2]), 0.0, sheet.surface};
    // With a mix the text of F is not parsed here; CheckSheet compares it with the sum as one of
    // the sheet's values.
    in.F = sheet.mix ? MixArea(*sheet.mix) : ParseInputNumber(sheet.inputTexts[3]);
    return in;
}

RunoffResults PastedResults(const PastedSheet& sheet, const RunoffInputs& inputs) {
    return sheet.mix ? ComputeRunoff(inputs, *sheet.mix) : ComputeRunoff(inputs);
}

std::string PastedFaultMessage(const PastedSheet& sheet, FaultKind kind) {
    // The order must match inputTexts, since one index picks the quantity, its text and its parsed
    // value.
    const Quantity* quantities[] = {&kRainIntensity, &kPlacement, &kDuration, &kArea};
    // The inputs as the window reads them; one beyond the double range is the line at fault.
    std::array<double, 4> value{};
    int culprit = -1;
    for (int i = 0; i < 4; ++i) {
        try {
            value[static_cast<std::size_t>(i)] = ParseInputNumber(sheet.inputTexts[static_cast<std::size_t>(i)]);
        } catch (const ArithmeticFault&) {
            // The first unreadable input in sheet order is the one named. Its value stays 0, which
            // does no harm below, because both later tests run only while no culprit is known.
            if (culprit < 0) culprit = i;
        }
    }
    const double q20 = value[0], P = value[1], tr = value[2];
    // P is tested first, so P = 0 together with a negative tr is reported as P. The negated
    // comparison also catches a NaN, and P below 1 / kMr is refused too.
    if (culprit < 0 && kind == FaultKind::InvalidArgument) {
        // The inputs that leave the method's domain, in the order the calculation meets them.
        culprit = !(P > 0.0) || P < 1.0 / kMr ? 1 : q20 < 0.0 ? 0 : tr < 0.0 ? 2 : -1;
    }
    // Applies to any kind of fault: a zero duration is blamed once nothing earlier was found. If
    // tr is not zero either, the message lists the inputs instead of naming one.
    if (culprit < 0 && tr == 0.0) culprit = 2;
    std::string text = "Расчет из буфера обмена не выполнить по его исходным данным";
    if (culprit >= 0) {
        const Quantity& q = *quantities[culprit];
        text += ": в строке «" + QuantityName(q).Plain() + "» " + SymbolOf(q).Plain() + " = " +
                WrittenInput(sheet.inputTexts[static_cast<std::size_t>(culprit)]) + ".";
    } else {
        std::string inputs;
        for (int i = 0; i < 4; ++i) {
            if (i == 3 && sheet.mix) continue;  // a mix's F is the sum of its table
            inputs += (inputs.empty() ? "" : ", ") + SymbolOf(*quantities[i]).Plain() + " = " +
                      WrittenInput(sheet.inputTexts[static_cast<std::size_t>(i)]);
        }
        text += " (" + inputs + ").";
    }
    return text + "\n\n" + FaultMessage(kind);
}

SheetCheck CheckSheet(const PastedSheet& sheet, const RunoffInputs& in, const RunoffResults& r) {
    SheetCheck check;
    if (sheet.roofsWithAsphalt) {
        check.notes.push_back(std::string("Кровля и асфальтобетонные покрытия записаны в расчете одной строкой: их "
                                          "площадь взята как площадь строки «") + kRoofsName + "».");
    }
    for (const SheetValue& value : sheet.values) {
        const DocumentNumber written = PlainDocumentNumber(value.written);
        std::optional<Comparison> comparison;
        // A fault while working out one value must not end the check. The comparison then stays
        // empty, and the value is still counted and reported as a mismatch, with a dash for the
        // program's number.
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

// Notes follow the verdict even when everything agrees, each after a blank line.
std::string CheckMessage(const SheetCheck& check) {
    std::string notes;
    for (const std::string& note : check.notes) notes += "\n\n" + note;
    return VerdictOf(check) + notes;
}

ShortCheckMessage CheckMessageWithin(const SheetCheck& check, std::size_t lines) {
    const std::string whole = CheckMessage(check);
    // Starts with one empty line so that back() is valid from the first character. The blank lines
    // before notes count towards the limit as well.
    std::vector<std::string> split{""};
    for (const char c : whole) {
        if (c == '\n') {
            split.emplace_back();
        } else {
            split.back() += c;
        }
    }
    // Below two lines there is no room for both text and the closing count, and a limit of 0 would
    // wrap around in the subtraction below, so the whole message is returned.
    if (split.size() <= lines || lines < 2) return {whole, ""};
    std::string shown;
    for (std::size_t i = 0; i + 1 < lines; ++i) shown += split[i] + "\n";
    constexpr CountedNoun kLines{"строка", "строки", "строк"};
    // One line of the limit goes to the count itself: 14 lines within 10 show 9 and report 5 more.
    // The remainder is at least 2, so a cut never replaces just a single line.
    const std::size_t rest = split.size() - (lines - 1);
    shown += "… и еще " + Counted(rest, kLines) + ": все сообщение — в подробностях.";
    return {shown, whole};
}

}  // namespace stormflow
