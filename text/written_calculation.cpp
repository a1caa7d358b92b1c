#include "text/written_calculation.h"

#include <cmath>
#include <stdexcept>

#include "calc/fault.h"
#include "text/captions.h"
#include "text/program_info.h"
#include "text/mix_area_limit.h"
#include "text/written_lines.h"
#include "text/written_mix.h"

namespace stormflow {

namespace {

// The decimals of the result lines, as the window rounds them.
constexpr int kResultDecimals = 2;
// Beyond this many decimals every double is written exactly.
constexpr int kMaxDecimals = kMaxRoundedDecimals;

double Read(const DocumentNumber& number) { return ReadDocumentNumber(number); }


struct Written {
    DocumentNumber A, qr, zmid, F;
    std::optional<WrittenMixNumbers> mix;
};

// The checks of a choice, strictest first.
constexpr RoundingCheck kChecks[] = {RoundingCheck::ClearOfTie, RoundingCheck::Rounds};

// Chooses the digits of A and qr, and of a mix's Zmid: the fewest with which
// every line checks out, Zmid's first.
class DigitChooser {
public:
    DigitChooser(const RunoffInputs& in, const RunoffResults& r, const SurfaceMix* mix) : in_(in), r_(r), mix_(mix) {
        for (int row = 1; row <= kResultRowCount; ++row) {
            // Every result with two decimals, as a table of flows writes them: 507,30.
            shown_[row] = TableDocumentNumber(ResultRowValue(row, r, in.tr), kResultDecimals);
        }
        const bool roofs = mix ? MixHasRoofKind(*mix) : in.surface == SurfaceKind::RoofOrAsphalt;
        if (roofs) band_ = RoofZmidBand(r.A);
    }

    const DocumentNumber& Shown(int row) const { return shown_[row]; }

    Written Choose() const {
        for (RoundingCheck check : kChecks) {
            const bool strict = check == RoundingCheck::ClearOfTie;
            if (!mix_) {
                const Written single{{}, {}, ZmidNumber(in_.surface, r_.Zmid), ExactDocumentNumber(in_.F), std::nullopt};
                if (std::optional<Written> flow = ChooseFlow(single, strict)) return *flow;
                continue;
            }
            for (int dz = 2; dz <= kMaxDecimals; ++dz) {
                if (std::optional<WrittenMixNumbers> numbers = WriteMixNumbers(*mix_, r_.A, r_.Zmid, dz, check)) {
                    const Written mixed{{}, {}, numbers->zmid, numbers->area, std::move(numbers)};
                    if (std::optional<Written> flow = ChooseFlow(mixed, strict)) return *flow;
                }
                if (Read(RoundedDocumentNumber(r_.Zmid, dz)) == r_.Zmid) break;
            }
        }
        // Not reached: written exactly, every line repeats the calculation.
        Written exact{RoundedDocumentNumber(r_.A, kMaxDecimals), RoundedDocumentNumber(r_.qr, kMaxDecimals),
                      ZmidNumber(in_.surface, r_.Zmid), ExactDocumentNumber(in_.F), std::nullopt};
        if (mix_) {
            // Areas within the mix's limit are written exactly with far fewer decimals than kMaxDecimals.
            exact.mix = WriteMixNumbers(*mix_, r_.A, r_.Zmid, kMaxDecimals, RoundingCheck::None);
            if (!exact.mix) throw std::logic_error("a mix within its limit is written exactly");
            exact.zmid = exact.mix->zmid;
            exact.F = exact.mix->area;
        }
        return exact;
    }

private:
    // A and qr for the written Zmid and F.
    std::optional<Written> ChooseFlow(Written written, bool strict) const {
        for (int dq = 2; dq <= kMaxDecimals; ++dq) {
            written.qr = RoundedDocumentNumber(r_.qr, dq);
            if (ResultsCheckOut(written.qr)) {
                for (int dA = 2; dA <= kMaxDecimals; ++dA) {
                    written.A = RoundedDocumentNumber(r_.A, dA);
                    // A written qr drops its zeros at the end: a reviewer takes
                    // "99495,9" to one decimal, and so does this check.
                    if (RoundsToWritten(r_.A, dA, written.A, strict) && InBand(written.A) &&
                        RoundsToWritten(FlowFrom(written), WrittenDecimals(written.qr.plain), written.qr, strict)) {
                        return written;
                    }
                    if (Read(written.A) == r_.A) break;
                }
            }
            if (Read(written.qr) == r_.qr) break;
        }
        return std::nullopt;
    }

    // The flow line worked from its written numbers, in the calculation's grouping.
    double FlowFrom(const Written& written) const {
        const double exponent = r_.n * kDurationExpFactor - kDurationExpOffset;
        return std::pow(Read(written.A), kAExponent) * Read(written.zmid) * Read(written.F) / std::pow(in_.tr, exponent);
    }

    bool InBand(const DocumentNumber& A) const {
        const double written = Read(A);
        return written > band_.lowerBound && written <= band_.upperBound;
    }

    // The result lines and the design flow worked from the written qr. Those
    // worked from it stand clear of a tie in every choice, strict or not: a
    // product of a few written decimals is judged surely in doubles, and by
    // hand a tie rounds away, where the window's value may not.
    bool ResultsCheckOut(const DocumentNumber& qr) const {
        RunoffResults written = r_;
        written.qr = Read(qr);
        for (int row = 1; row <= kResultRowCount; ++row) {
            try {
                if (!RoundsToWritten(ResultRowValue(row, written, in_.tr), kResultDecimals, shown_[row], row != 1 && row != 4)) {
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
    const SurfaceMix* mix_;
    std::array<DocumentNumber, kResultRowCount + 1> shown_;
    ZmidBand band_{-INFINITY, INFINITY, 0.0};
};





Markup ZmidLabel(const RunoffInputs& in, const RunoffResults& r) {
    Markup label = QuantityName(kSurfaceCoefficient);
    if (in.surface == SurfaceKind::RoofOrAsphalt) return label.Append(InParentheses(BandCondition(RoofZmidBand(r.A))));
    return label.Text(" (по виду поверхности)");
}


// The mix's kinds in a table: Fi, Zi and Zi·Fi, then the sums.
WrittenTable MixTable(const WrittenMixNumbers& numbers, const RunoffResults& r) {
    const auto cell = [](const DocumentNumber& number) { return WrittenCell{number.text, number.plain}; };
    const Markup Zi = Markup().Symbol("Z", "i"), Fi = Markup().Symbol("F", "i");
    WrittenTable table{{Markup("Вид поверхности"), Markup(Fi).Text(", га"), Zi, Markup(Zi).Text("·").Append(Fi)}, {}};
    for (const WrittenMixPart& part : numbers.parts) {
        Markup name(PartName(part.part));
        if (KindOf(part.part) == SurfaceKind::RoofOrAsphalt) name.Append(InParentheses(BandCondition(RoofZmidBand(r.A))));
        table.rows.push_back({std::move(name), {cell(part.area), cell(part.zmid), cell(part.product)}});
    }
    table.rows.push_back({Markup(kMixTotalRow), {cell(numbers.area), {}, cell(numbers.productSum)}});
    return table;
}

// Zmid = Σ(Zi·Fi) / F = 1,884 / 10 = 0,1884
WrittenLine MixZmidLine(const WrittenMixNumbers& numbers) {
    return NumberLine(Equation(MixZmidSymbols(), Put(numbers.productSum).Text(" / ").Append(Put(numbers.area))),
                      numbers.zmid, "");
}


}  // namespace

Markup MixZmidSymbols() {
    return SymbolOf(kSurfaceCoefficient).Text(" = Σ(").Symbol("Z", "i").Text("·").Symbol("F", "i").Text(") / ").Append(SymbolOf(kArea));
}

std::string PlainLine(const WrittenLine& line) {
    if (line.value.empty()) return line.label.Plain();
    std::string text = line.label.Plain() + (line.plain.empty() ? ": " : " = ") + line.value;
    if (!line.unit.empty()) text += " " + line.unit;
    return text;
}

WrittenCalculation WriteCalculation(const RunoffInputs& inputs, const RunoffResults& r,
                                    const std::optional<SurfaceMix>& mixOfKinds) {
    RunoffInputs in = inputs;
    // Roofs and asphalt apart are a table too: their rows are the site's balance.
    const SurfaceMix* mix = mixOfKinds && MixPartCount(*mixOfKinds) >= 2 ? &*mixOfKinds : nullptr;
    // Its lines could not check out; the dialog and the reader never take such a mix.
    if (mix && MixAreaRefusal(*mix)) throw std::invalid_argument("a mix whose areas the sheet cannot write");
    if (mixOfKinds) {
        if (const std::optional<SurfaceKind> single = SingleKindOf(*mixOfKinds)) in.surface = *single;
    }
    const DigitChooser chooser(in, r, mix);
    const Written written = chooser.Choose();

    WrittenCalculation calc;
    calc.title = kSheetTitle;
    calc.method = kMethodLine;

    const std::string surface = mix ? kMixSurface : SurfaceName(in.surface);
    calc.sections.push_back({kInputsSection,
                             {InputLine(kRainIntensity, in.q20), PlacementLine(in.P), InputLine(kDuration, in.tr),
                              NumberLine(QuantityName(kArea), written.F, kArea.unit),
                              {Markup(kSurfaceLabel), surface, "", ""}},
                             std::nullopt});
    if (written.mix) calc.sections.back().table = MixTable(*written.mix, r);

    // Coefficients with the decimals of the tables they come from.
    const DocumentNumber n = RainTableNumber(r.n), beta = RainTableNumber(r.beta), zmid = written.zmid;
    if (written.mix) calc.mixZmid = MixZmidLine(*written.mix);
    calc.sections.push_back(
        {kCoefficientsSection, RainCoefficientLines(in.P, r), std::nullopt});
    calc.sections.back().lines.push_back(calc.mixZmid ? *calc.mixZmid : NumberLine(ZmidLabel(in, r), zmid, ""));

    const Markup qr = Put(written.qr);
    const Markup numbersOfA =
        RainParameterSide(PutExact(in.q20), Put(n), PutExact(in.P), PutExact(kMr), PutExact(kGamma));
    const Markup numbersOfQr = FlowSide(Put(zmid), Put(written.A), Put(written.F), PutExact(in.tr), Put(n));
    calc.formulas[static_cast<int>(Formula::RainParameter)] =
        NumberLine(Equation(FormulaSymbols(Formula::RainParameter), numbersOfA), written.A, kRainParameter.unit);
    calc.formulas[static_cast<int>(Formula::Flow)] =
        NumberLine(Equation(FormulaSymbols(Formula::Flow), numbersOfQr), written.qr, kFlow.unit);
    calc.formulas[static_cast<int>(Formula::DesignFlow)] =
        NumberLine(Equation(FormulaSymbols(Formula::DesignFlow), DesignFlowSide(Put(beta), qr)),
                   chooser.Shown(2), kDesignFlow.unit);
    calc.sections.push_back({kCalculationSection,
                             {calc.formulas[static_cast<int>(Formula::RainParameter)],
                              calc.formulas[static_cast<int>(Formula::Flow)],
                              calc.formulas[static_cast<int>(Formula::DesignFlow)]},
                             std::nullopt});

    WrittenSection results{kResultsSection, {}, std::nullopt};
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
