/*
 * Writes the rain runoff formulas, their symbols and the meanings of their quantities. The
 * functions ending in Side take each operand as a Markup, so one builder serves for symbols as
 * well as for numbers put in their place. FormulaSymbols and ResultRowSymbols call them with the
 * symbols of the quantities defined first, and FormulaMeaning adds a line for each quantity. The
 * constants come from the named values of the calculation's headers, not from digits typed into
 * the texts.
 */
#include "text/formula_text.h"

#include <cmath>
#include <stdexcept>

#include "calc/coefficients.h"
#include "text/number_text.h"
#include "text/russian_count.h"

namespace stormflow {

// Each quantity has its letter, index, meaning and unit. An empty unit marks one without
// dimension, and MeaningLine then leaves out the comma and unit.
const Quantity kRainIntensity{"q", "20",
                               "интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного превышения 1 год)",
                               "л/(с·га)"};
const Quantity kPlacement{"P", "", "период однократного превышения расчетной интенсивности дождя", "годы"};
const Quantity kDuration{"t", "r", "расчетная продолжительность дождя", "мин"};
const Quantity kArea{"F", "", "расчетная площадь стока", "га"};
const Quantity kRainParameter{"A", "", "параметр дождя", ""};
const Quantity kFlow{"q", "r", "расход дождевых вод", "л/с"};
const Quantity kDesignFlow{"q", "cal", "расчетный расход дождевых вод", "л/с"};
const Quantity kExponent{"n", "", "показатель степени", ""};
const Quantity kBeta{"β", "",
                     "коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима",
                     ""};
const Quantity kGammaExponent{"γ", "", "показатель степени", ""};
const Quantity kMrParameter{"m", "r", "среднее количество дождей за год", ""};
const Quantity kSurfaceCoefficient{"Z", "mid",
                                   "среднее значение коэффициента, характеризующего поверхность бассейна стока", ""};

namespace {

Markup Constant(double value) { return Markup().Number(ExactDocumentNumber(value)); }

const char* const kTimes = " · ";

struct FormulaTexts {
    const char* title;
    const Quantity* result;
};

// By Formula 1..3.
const FormulaTexts kFormulaTexts[] = {
    {"Формула расчетного расхода qcal", &kDesignFlow},
    {"Формула расхода дождевых вод qr", &kFlow},
    {"Формула параметра дождя A", &kRainParameter},
};

// The table is indexed by the enumerator's number less one, so its rows must keep the order of
// Formula. The range is checked before the array is read.
const FormulaTexts& Texts(Formula formula) {
    const int n = static_cast<int>(formula);
    if (n < 1 || n > 3) throw std::out_of_range("formula outside 1..3");
    return kFormulaTexts[n - 1];
}

// Gives "F — расчетная площадь стока, га", or for a quantity without a unit "A — параметр дождя".
std::string MeaningLine(const Quantity& q) {
    std::string line = QuantityName(q).Plain();
    if (*q.unit) line += std::string(", ") + q.unit;
    return line;
}

}  // namespace

// The number must come with a full stop: a decimal comma would not be seen as a fraction here.
std::string YearsAfter(std::string_view plain) {
    // A fraction takes the genitive singular: 0,5 года, 1,5 года.
    if (plain.find('.') != std::string_view::npos) return "года";
    switch (CountFormOf(plain)) {
    case CountForm::One: return "год";
    case CountForm::Few: return "года";
    case CountForm::Many: return "лет";
    }
    return "лет";
}

DocumentNumber RainTableNumber(double value) { return TableDocumentNumber(value, kRainTableDecimals); }

DocumentNumber ZmidNumber(SurfaceKind surface, double zmid) {
    // The table's decimals are used for roofs and asphalt alone; the other surfaces show the value
    // through ExactDocumentNumber.
    if (surface == SurfaceKind::RoofOrAsphalt) return TableDocumentNumber(zmid, kBandTableDecimals);
    return ExactDocumentNumber(zmid);
}

Markup SymbolOf(const Quantity& q) { return Markup().Symbol(q.letter, q.index); }

// P of exactly 1 belongs to the upper side, "≥ 1".
Markup PCondition(double P) { return Markup().Symbol("P").Text(P < 1.0 ? " < 1" : " ≥ 1"); }

Markup PRule(double belowOne, double fromOne) {
    return Markup()
        .Text(RainTableNumber(belowOne).text + " при ")
        .Append(PCondition(0.0))
        .Text(", " + RainTableNumber(fromOne).text + " при ")
        .Append(PCondition(1.0));
}

// A band leaves out its lower bound and includes its upper one, so bounds of 300 and 400 read "300
// < A ≤ 400". An infinite bound is not written: without an upper one it is "A > 300", without a
// lower one "A ≤ 400". At least one bound must be finite.
Markup BandCondition(const ZmidBand& band) {
    const Markup A = SymbolOf(kRainParameter);
    if (std::isinf(band.upperBound)) return Markup(A).Text(" > " + ExactDocumentNumber(band.lowerBound).text);
    Markup text;
    if (!std::isinf(band.lowerBound)) text.Text(ExactDocumentNumber(band.lowerBound).text + " < ");
    return text.Append(A).Text(" ≤ " + ExactDocumentNumber(band.upperBound).text);
}

Markup QuantityName(const Quantity& q) { return SymbolOf(q).Text(std::string(" — ") + q.meaning); }

// Builds q20 · base^n · (1 + lg P / lg mr)^γ. Power raises an exponent after the piece before it,
// so γ has to follow the closing parenthesis to apply to the whole bracket.
Markup RainParameterSide(const Markup& q20, const Markup& n, const Markup& P, const Markup& mr, const Markup& gamma) {
    return Markup()
        .Append(q20)
        .Text(kTimes)
        .Append(Constant(kDurationBase))
        .Power(n)
        .Text(kTimes)
        .Text("(1 + lg ")
        .Append(P)
        .Text(" / lg ")
        .Append(mr)
        .Text(")")
        .Power(gamma);
}

Markup FlowSide(const Markup& Zmid, const Markup& A, const Markup& F, const Markup& tr, const Markup& n) {
    // The exponent of tr is a product and a difference, so it is built as a Markup of its own.
    // Plain then finds the operation in it and sets it in parentheses.
    const Markup durationExponent =
        Markup().Append(Constant(kDurationExpFactor)).Text("·").Append(n).Text(" − ").Append(Constant(kDurationExpOffset));
    // The order of calls binds the exponents: the first Power stands right after A, the second
    // right after tr, and F has none.
    return Markup()
        .Append(Zmid)
        .Text(kTimes)
        .Append(A)
        .Power(Constant(kAExponent))
        .Text(kTimes)
        .Append(F)
        .Text(" / ")
        .Append(tr)
        .Power(durationExponent);
}

Markup DesignFlowSide(const Markup& beta, const Markup& qr) { return Markup().Append(beta).Text(kTimes).Append(qr); }

// Rows 1 and 4 are qr alone and ignore the other operands; row 3 is row 2 with one more factor.
Markup ResultRowSide(int row, const Markup& beta, const Markup& qr, const Markup& tr) {
    switch (row) {
    case 1:
    case 4: return qr;
    case 2: return DesignFlowSide(beta, qr);
    case 3: return DesignFlowSide(beta, qr).Text(kTimes).Append(Constant(kMidSlopeFactor));
    case 5:
        // A volume from minutes and litres per second: the constants turn minutes into seconds and
        // litres into cubic metres. With tr of 20 and qr of 100 it is 20 · 100 · 60 / 1000 = 120
        // m³.
        return Markup()
            .Append(tr)
            .Text(kTimes)
            .Append(qr)
            .Text(kTimes)
            .Append(Constant(kSecondsPerMinute))
            .Text(" / ")
            .Append(Constant(kLitresPerCubicMetre));
    }
    throw std::out_of_range("result row outside 1..5");
}

std::string FormulaTitle(Formula formula) { return Texts(formula).title; }

Markup FormulaSymbols(Formula formula) {
    Markup side;
    switch (formula) {
    case Formula::DesignFlow: side = DesignFlowSide(SymbolOf(kBeta), SymbolOf(kFlow)); break;
    case Formula::Flow:
        side = FlowSide(SymbolOf(kSurfaceCoefficient), SymbolOf(kRainParameter), SymbolOf(kArea), SymbolOf(kDuration),
                        SymbolOf(kExponent));
        break;
    case Formula::RainParameter:
        side = RainParameterSide(SymbolOf(kRainIntensity), SymbolOf(kExponent), SymbolOf(kPlacement),
                                 SymbolOf(kMrParameter), SymbolOf(kGammaExponent));
        break;
    }
    // A value outside Formula leaves the side empty above and is stopped here, where Texts throws
    // std::out_of_range.
    return SymbolOf(*Texts(formula).result).Text(" = ").Append(side);
}

Markup ResultRowSymbols(int row) { return ResultRowSide(row, SymbolOf(kBeta), SymbolOf(kFlow), SymbolOf(kDuration)); }

std::string FormulaMeaning(Formula formula) {
    // The formula itself is the first line; it also throws for an unknown Formula before any
    // meaning is written.
    std::string text = FormulaSymbols(formula).Plain();
    // The line break goes before each added line, so the text does not end with one.
    auto add = [&text](const std::string& line) {
        text += '\n';
        text += line;
    };
    // One P from each side of the limit at 1 fetches the values to show; they must match the order
    // of PRule, below 1 first.
    const RainExponent low = RainExponentForP(0.5), high = RainExponentForP(1.0);
    switch (formula) {
    case Formula::DesignFlow:
        add(MeaningLine(kDesignFlow));
        add(MeaningLine(kBeta) + ": " + PRule(low.beta, high.beta).Plain());
        add(MeaningLine(kFlow));
        break;
    case Formula::Flow:
        add(MeaningLine(kFlow)), add(MeaningLine(kSurfaceCoefficient)), add(MeaningLine(kRainParameter));
        add(MeaningLine(kArea)), add(MeaningLine(kDuration));
        add(MeaningLine(kExponent) + ": " + PRule(low.n, high.n).Plain());
        break;
    case Formula::RainParameter:
        add(MeaningLine(kRainParameter)), add(MeaningLine(kRainIntensity));
        add(MeaningLine(kExponent) + ": " + PRule(low.n, high.n).Plain());
        add(MeaningLine(kPlacement));
        // These two parameters are single constants, so they are written with "=" and a value,
        // while n and β get a rule that depends on P.
        add(MeaningLine(kMrParameter) + " = " + ExactDocumentNumber(kMr).text);
        add(MeaningLine(kGammaExponent) + " = " + ExactDocumentNumber(kGamma).text);
        break;
    }
    return text;
}

}  // namespace stormflow
