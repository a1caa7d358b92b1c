#include "text/formula_text.h"

#include <stdexcept>

#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {

const Quantity kRainIntensity{"q20", "интенсивность дождя", "л/с"};
const Quantity kPlacement{"P", "параметр условий размещения", ""};
const Quantity kDuration{"tr", "расчетная продолжительность дождя", "мин"};
const Quantity kArea{"F", "расчетная площадь стока", "га"};
const Quantity kRainParameter{"A", "параметр дождя", ""};
const Quantity kFlow{"qr", "расход дождевых вод", "л/с"};
const Quantity kDesignFlow{"qcal", "расчетный расход дождевых вод", "л/с"};
const Quantity kExponent{"n", "показатель степени: 0,59 при P < 1, 0,71 при P ≥ 1", ""};
const Quantity kBeta{"β", "коэффициент: 0,7 при P < 1, 0,65 при P ≥ 1", ""};
const Quantity kSurfaceCoefficient{"Zmid", "коэффициент поверхности стока", ""};

namespace {

const char* const kFixedRainConstants = "mr = 150, γ = 1,54 — постоянные формулы";

std::string Rounded(double value) { return RoundedDocumentNumber(value).text; }

// A number put into a formula; a negative one in parentheses, so that it
// never reads as a subtraction.
std::string Put(const DocumentNumber& number) {
    return number.text.front() == '-' ? "(" + number.text + ")" : number.text;
}
std::string PutExact(double value) { return Put(ExactDocumentNumber(value)); }
std::string PutRounded(double value) { return Put(RoundedDocumentNumber(value)); }

std::string MeaningLine(const Quantity& q) {
    std::string line = QuantityName(q);
    if (*q.unit) line += std::string(", ") + q.unit;
    return line;
}

struct FormulaTexts {
    const char* title;
    const char* symbols;
};

// By Formula 1..3.
constexpr FormulaTexts kFormulaTexts[] = {
    {"Формула расчетного расхода qcal", "qcal = β · qr"},
    {"Формула расхода дождевых вод qr", "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1)"},
    {"Формула параметра дождя A", "A = q20 · 20^n · (1 + lg P / lg mr)^γ"},
};

const FormulaTexts& Texts(Formula formula) {
    const int n = static_cast<int>(formula);
    if (n < 1 || n > 3) throw std::out_of_range("formula outside 1..3");
    return kFormulaTexts[n - 1];
}

}  // namespace

std::string QuantityName(const Quantity& q) { return std::string(q.symbol) + " — " + q.meaning; }

std::string FormulaTitle(Formula formula) { return Texts(formula).title; }

std::string FormulaSymbols(Formula formula) { return Texts(formula).symbols; }

std::string FormulaMeaning(Formula formula) {
    std::string text = FormulaSymbols(formula);
    auto add = [&text](const Quantity& q) {
        text += '\n';
        text += MeaningLine(q);
    };
    switch (formula) {
    case Formula::DesignFlow:
        add(kDesignFlow), add(kBeta), add(kFlow);
        break;
    case Formula::Flow:
        add(kFlow), add(kSurfaceCoefficient), add(kRainParameter), add(kArea), add(kDuration), add(kExponent);
        break;
    case Formula::RainParameter:
        add(kRainParameter), add(kRainIntensity), add(kExponent), add(kPlacement);
        text += "\n";
        text += kFixedRainConstants;
        break;
    }
    return text;
}

FormulaLine FormulaWithNumbers(Formula formula, const RunoffInputs& in, const RunoffResults& r) {
    switch (formula) {
    case Formula::DesignFlow:
        return {FormulaSymbols(formula), PutExact(r.beta) + " · " + PutRounded(r.qr), SlopeFlowLow(r), kDesignFlow.unit};
    case Formula::Flow:
        return {FormulaSymbols(formula),
                PutExact(r.Zmid) + " · " + PutRounded(r.A) + "^1,2 · " + PutExact(in.F) + " / " + PutExact(in.tr) +
                    "^(1,2·" + PutExact(r.n) + " − 0,1)",
                r.qr, kFlow.unit};
    case Formula::RainParameter:
        return {FormulaSymbols(formula),
                PutExact(in.q20) + " · 20^" + PutExact(r.n) + " · (1 + lg " + PutExact(in.P) + " / lg 150)^1,54", r.A,
                kRainParameter.unit};
    }
    throw std::out_of_range("formula outside 1..3");
}

std::string ResultRowFormula(int row) {
    switch (row) {
    case 1: return FormulaSymbols(Formula::Flow);
    case 2: return "β · qr";
    case 3: return "β · qr · 1,15";
    case 4: return "qr";
    case 5: return "tr · qr · 60 / 1000";
    }
    throw std::out_of_range("result row outside 1..5");
}

FormulaLine ResultRowWithNumbers(int row, const RunoffInputs& in, const RunoffResults& r) {
    const std::string qr = PutRounded(r.qr);
    const double value = ResultRowValue(row, r, in.tr);
    switch (row) {
    case 1: return FormulaWithNumbers(Formula::Flow, in, r);
    case 2: return {ResultRowFormula(row), PutExact(r.beta) + " · " + qr, value, "л/с"};
    case 3: return {ResultRowFormula(row), PutExact(r.beta) + " · " + qr + " · 1,15", value, "л/с"};
    case 4: return {ResultRowFormula(row), "", value, "л/с"};
    case 5: return {ResultRowFormula(row), PutExact(in.tr) + " · " + qr + " · 60 / 1000", value, "м3/ливень"};
    }
    throw std::out_of_range("result row outside 1..5");
}

std::string FormulaLabel(const FormulaLine& line) {
    std::string text = line.symbols;
    if (!line.numbers.empty()) text += " = " + line.numbers;
    return text;
}

std::string WriteFormulaLine(const FormulaLine& line) {
    std::string text = FormulaLabel(line);
    text += " = " + Rounded(line.value);
    if (*line.unit) text += std::string(" ") + line.unit;
    return text;
}

}  // namespace stormflow
