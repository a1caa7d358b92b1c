#pragma once

// The method's formulas as text: what their symbols mean, and each formula
// with a calculation's numbers put in. The calculation sheet, the formula
// pictures' tooltips and what a screen reader hears all come from here.

#include <string>

#include "calc/runoff.h"

namespace stormflow {

// The three formulas, in the order of the window's pictures.
enum class Formula { DesignFlow = 1, Flow = 2, RainParameter = 3 };

// A quantity with its symbol, its meaning and its unit (empty if none).
struct Quantity {
    const char* symbol;
    const char* meaning;
    const char* unit;
};

extern const Quantity kRainIntensity;     // q20
extern const Quantity kPlacement;         // P
extern const Quantity kDuration;          // tr
extern const Quantity kArea;              // F
extern const Quantity kRainParameter;     // A
extern const Quantity kFlow;              // qr
extern const Quantity kDesignFlow;        // qcal
extern const Quantity kExponent;          // n
extern const Quantity kBeta;              // β
extern const Quantity kSurfaceCoefficient;  // Zmid

// "q20 — интенсивность дождя"
std::string QuantityName(const Quantity& quantity);

// Which formula it is, as a screen reader names the picture.
std::string FormulaTitle(Formula formula);
// The formula in symbols: "qcal = β · qr".
std::string FormulaSymbols(Formula formula);
// The formula in symbols, then a line for each symbol with its meaning.
std::string FormulaMeaning(Formula formula);

// One line of a formula with numbers: "A = q20 · … = 80 · … = 671,15".
struct FormulaLine {
    std::string symbols;   // "qcal = β · qr"
    std::string numbers;   // "0,65 · 726,05"
    double value;
    const char* unit;      // "л/с", or empty
};

FormulaLine FormulaWithNumbers(Formula formula, const RunoffInputs& inputs, const RunoffResults& results);

// How result row 1..5 comes from qr, in symbols ("β · qr") and with the
// numbers of a calculation; the volume row takes the duration of the inputs.
std::string ResultRowFormula(int row);
FormulaLine ResultRowWithNumbers(int row, const RunoffInputs& inputs, const RunoffResults& results);

// "symbols = numbers", or the symbols alone where no numbers are put in.
std::string FormulaLabel(const FormulaLine& line);
// "symbols = numbers = value unit", the value rounded as the result lines are.
std::string WriteFormulaLine(const FormulaLine& line);

}  // namespace stormflow
