#include "text/written_calculation.h"

#include <cmath>

#include "calc/fault.h"
#include "text/captions.h"
#include "text/program_info.h"

namespace stormflow {

namespace {

// The decimals of the result lines, as the window rounds them.
constexpr int kResultDecimals = 2;
// Beyond this many decimals every double is written exactly.
constexpr int kMaxDecimals = 40;

double Read(const DocumentNumber& number) { return ParseInputNumber(number.plain); }

Markup Put(const DocumentNumber& number) { return Markup().Number(number); }
Markup PutExact(double value) { return Put(ExactDocumentNumber(value)); }

// "507.30" is 507.3 written to two decimals; "0.00" is 0.
std::string WithoutTrailingZeros(std::string plain) {
    if (plain.find('.') == std::string::npos) return plain;
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
    return plain;
}

// Whether x rounds to the written value at these decimals. Strictly, x must
// also stand clear of a tie, so that a hand calculation, whose last digits
// differ from a double's, rounds the same way.
bool RoundsTo(double x, int decimals, const DocumentNumber& written, bool strict) {
    if (!std::isfinite(x) || RoundedDocumentNumber(x, decimals).plain != WithoutTrailingZeros(written.plain)) return false;
    if (!strict) return true;
    const double scaled = std::fabs(x) * std::pow(10.0, decimals);
    const double fraction = scaled - std::floor(scaled);
    return std::fabs(fraction - 0.5) > 1e-6 + 1e-13 * scaled;
}

struct Written {
    DocumentNumber A, qr;
};

// Chooses the digits of A and qr: the fewest with which every line checks out.
class DigitChooser {
public:
    DigitChooser(const RunoffInputs& in, const RunoffResults& r) : in_(in), r_(r) {
        for (int row = 1; row <= kResultRowCount; ++row) {
            // Every result with two decimals, as a table of flows writes them: 507,30.
            shown_[row] = TableDocumentNumber(ResultRowValue(row, r, in.tr), kResultDecimals);
        }
        if (in.surface == SurfaceKind::RoofOrAsphalt) band_ = RoofZmidBand(r.A);
    }

    const DocumentNumber& Shown(int row) const { return shown_[row]; }

    Written Choose() const {
        for (bool strict : {true, false}) {
            for (int dq = 2; dq <= kMaxDecimals; ++dq) {
                const DocumentNumber qr = RoundedDocumentNumber(r_.qr, dq);
                if (ResultsCheckOut(qr, strict)) {
                    for (int dA = 2; dA <= kMaxDecimals; ++dA) {
                        const DocumentNumber A = RoundedDocumentNumber(r_.A, dA);
                        // A written qr drops its zeros at the end: a reviewer takes
                        // "99495,9" to one decimal, and so does this check.
                        if (RoundsTo(r_.A, dA, A, strict) && InBand(A) &&
                            RoundsTo(FlowFrom(A), WrittenDecimals(qr.plain), qr, strict)) {
                            return {A, qr};
                        }
                        if (Read(A) == r_.A) break;
                    }
                }
                if (Read(qr) == r_.qr) break;
            }
        }
        // Not reached: written exactly, every line repeats the calculation.
        return {RoundedDocumentNumber(r_.A, kMaxDecimals), RoundedDocumentNumber(r_.qr, kMaxDecimals)};
    }

private:
    // The flow line worked from the written A, in the calculation's grouping.
    double FlowFrom(const DocumentNumber& A) const {
        const double exponent = r_.n * kDurationExpFactor - kDurationExpOffset;
        return std::pow(Read(A), kAExponent) * r_.Zmid * in_.F / std::pow(in_.tr, exponent);
    }

    bool InBand(const DocumentNumber& A) const {
        const double written = Read(A);
        return written > band_.lowerBound && written <= band_.upperBound;
    }

    // The result lines and the design flow worked from the written qr.
    bool ResultsCheckOut(const DocumentNumber& qr, bool strict) const {
        RunoffResults written = r_;
        written.qr = Read(qr);
        for (int row = 1; row <= kResultRowCount; ++row) {
            try {
                if (!RoundsTo(ResultRowValue(row, written, in_.tr), kResultDecimals, shown_[row], strict && row != 1 && row != 4)) {
                    return false;
                }
            } catch (const ArithmeticFault&) {
                return false;
            }
        }
        return true;
    }

    const RunoffInputs& in_;
    const RunoffResults& r_;
    std::array<DocumentNumber, kResultRowCount + 1> shown_;
    ZmidBand band_{-INFINITY, INFINITY, 0.0};
};

WrittenLine NumberLine(Markup label, const DocumentNumber& number, const char* unit) {
    return {std::move(label), number.text, number.plain, unit};
}

WrittenLine InputLine(const Quantity& q, double value) {
    return NumberLine(QuantityName(q), ExactDocumentNumber(value), q.unit);
}

// P's unit agrees with its number: 1 год, 0,5 года, 5 лет.
WrittenLine PlacementLine(double P) {
    WrittenLine line = InputLine(kPlacement, P);
    line.unit = YearsAfter(line.plain);
    return line;
}

// A condition that chose a coefficient, after its name: " (P ≥ 1)".
Markup InParentheses(const Markup& condition) { return Markup(" (").Append(condition).Text(")"); }

Markup ZmidLabel(const RunoffInputs& in, const RunoffResults& r) {
    Markup label = QuantityName(kSurfaceCoefficient);
    if (in.surface == SurfaceKind::RoofOrAsphalt) return label.Append(InParentheses(BandCondition(RoofZmidBand(r.A))));
    return label.Text(" (по виду поверхности)");
}

// "symbols = numbers", or the symbols alone where no numbers are put in.
Markup Equation(const Markup& symbols, const Markup& numbers) {
    Markup label = symbols;
    if (!numbers.Empty()) label.Text(" = ").Append(numbers);
    return label;
}

// The note on the coefficient for uneven rain, for an area of kUnevenRainArea
// or more; empty for a smaller one.
std::string UnevenRainNote(double F) {
    if (!(F >= kUnevenRainArea)) return {};
    return "Примечание. Для площади стока " + ExactDocumentNumber(kUnevenRainArea).text +
           " га и более СНиП 2.04.03-85 вводит поправочный коэффициент, учитывающий неравномерность выпадения "
           "дождя по площади; в этом расчете он не применен: примите его по СНиП и умножьте на него расходы.";
}

}  // namespace

std::string PlainLine(const WrittenLine& line) {
    std::string text = line.label.Plain() + (line.plain.empty() ? ": " : " = ") + line.value;
    if (!line.unit.empty()) text += " " + line.unit;
    return text;
}

WrittenCalculation WriteCalculation(const RunoffInputs& in, const RunoffResults& r) {
    const DigitChooser chooser(in, r);
    const Written written = chooser.Choose();

    WrittenCalculation calc;
    calc.title = "Расчет расхода дождевых вод";
    calc.method = kMethodLine;

    calc.sections.push_back({"Исходные данные",
                             {InputLine(kRainIntensity, in.q20), PlacementLine(in.P),
                              InputLine(kDuration, in.tr), InputLine(kArea, in.F),
                              {Markup("Поверхность"), SurfaceName(in.surface), "", ""}}});

    // Coefficients with the decimals of the tables they come from.
    const DocumentNumber n = RainTableNumber(r.n), beta = RainTableNumber(r.beta), zmid = ZmidNumber(in.surface, r.Zmid);
    calc.sections.push_back(
        {"Коэффициенты",
         {NumberLine(QuantityName(kExponent).Append(InParentheses(PCondition(in.P))), n, ""),
          NumberLine(QuantityName(kBeta).Append(InParentheses(PCondition(in.P))), beta, ""),
          NumberLine(QuantityName(kGammaExponent), ExactDocumentNumber(kGamma), ""),
          NumberLine(QuantityName(kMrParameter), ExactDocumentNumber(kMr), ""),
          NumberLine(ZmidLabel(in, r), zmid, "")}});

    const Markup qr = Put(written.qr);
    const Markup numbersOfA =
        RainParameterSide(PutExact(in.q20), Put(n), PutExact(in.P), PutExact(kMr), PutExact(kGamma));
    const Markup numbersOfQr = FlowSide(Put(zmid), Put(written.A), PutExact(in.F), PutExact(in.tr), Put(n));
    calc.formulas[static_cast<int>(Formula::RainParameter)] =
        NumberLine(Equation(FormulaSymbols(Formula::RainParameter), numbersOfA), written.A, kRainParameter.unit);
    calc.formulas[static_cast<int>(Formula::Flow)] =
        NumberLine(Equation(FormulaSymbols(Formula::Flow), numbersOfQr), written.qr, kFlow.unit);
    calc.formulas[static_cast<int>(Formula::DesignFlow)] =
        NumberLine(Equation(FormulaSymbols(Formula::DesignFlow), DesignFlowSide(Put(beta), qr)),
                   chooser.Shown(2), kDesignFlow.unit);
    calc.sections.push_back({"Расчет",
                             {calc.formulas[static_cast<int>(Formula::RainParameter)],
                              calc.formulas[static_cast<int>(Formula::Flow)],
                              calc.formulas[static_cast<int>(Formula::DesignFlow)]}});

    WrittenSection results{"Результаты", {}};
    for (int row = 1; row <= kResultRowCount; ++row) {
        const ResultRowText& text = ResultRowTexts(row);
        const bool isQr = row == 1 || row == 4;
        const Markup numbers = isQr ? Markup() : ResultRowSide(row, Put(beta), qr, PutExact(in.tr));
        calc.results[row] = NumberLine(Equation(ResultRowSymbols(row), numbers), chooser.Shown(row), text.unit);
        WrittenLine named = calc.results[row];
        named.label = Markup(std::string(text.name) + ": ").Append(named.label);
        results.lines.push_back(std::move(named));
    }
    calc.sections.push_back(std::move(results));
    if (std::string note = UnevenRainNote(in.F); !note.empty()) calc.notes.push_back(std::move(note));
    calc.producedBy = ProducedByLine();
    return calc;
}

}  // namespace stormflow
