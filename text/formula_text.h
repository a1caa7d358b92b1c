#pragma once

// The method's formulas as text: their symbols with what they mean, and the
// same formulas over any operands, so that one structure writes a formula in
// symbols and with a calculation's numbers put in. The calculation sheet, the
// formula pictures' tooltips and what a screen reader hears come from here.

#include <string>
#include <string_view>

#include "calc/coefficients.h"
#include "text/formula_markup.h"
#include "text/number_text.h"

namespace stormflow {

// The three formulas, in the order of the window's pictures.
enum class Formula { DesignFlow = 1, Flow = 2, RainParameter = 3 };

// A quantity: its letter and index (q, 20), its meaning and its unit (empty
// if none).
struct Quantity {
    const char* letter;
    const char* index;
    const char* meaning;
    const char* unit;
};

extern const Quantity kRainIntensity;     // q20, l/s per ha
extern const Quantity kPlacement;         // P, years (its unit after the name: "годы")
extern const Quantity kDuration;          // tr, min
extern const Quantity kArea;              // F, ha
extern const Quantity kRainParameter;     // A
extern const Quantity kFlow;              // qr, l/s
extern const Quantity kDesignFlow;        // qcal, l/s
extern const Quantity kExponent;          // n
extern const Quantity kBeta;              // β
extern const Quantity kGammaExponent;     // γ
extern const Quantity kMrParameter;       // mr
extern const Quantity kSurfaceCoefficient;  // Zmid

// Coefficients as the method's tables write them, every row with the
// table's decimals: n and β by P (0,59 and 0,70), Zmid by A (0,32, 0,30);
// the fixed Zmid of a surface as its option's caption gives it (0,09).
inline constexpr int kRainTableDecimals = 2;
inline constexpr int kBandTableDecimals = 2;
DocumentNumber RainTableNumber(double value);
DocumentNumber ZmidNumber(SurfaceKind surface, double zmid);

// P's unit after a number, as Russian agrees it with the number (given in
// its plain form): 1 год, 21 год, 2 года, 0,5 года, 5 лет, 11 лет.
std::string YearsAfter(std::string_view plain);

Markup SymbolOf(const Quantity& quantity);
// "F — расчетная площадь стока"
Markup QuantityName(const Quantity& quantity);

// Right-hand sides over operands given as markup.
// q20 · 20^n · (1 + lg P / lg mr)^γ
Markup RainParameterSide(const Markup& q20, const Markup& n, const Markup& P, const Markup& mr, const Markup& gamma);
// Zmid · A^1,2 · F / tr^(1,2·n − 0,1)
Markup FlowSide(const Markup& Zmid, const Markup& A, const Markup& F, const Markup& tr, const Markup& n);
// β · qr
Markup DesignFlowSide(const Markup& beta, const Markup& qr);
// How result row 1..5 comes from qr: qr, β · qr, β · qr · 1,15, qr,
// tr · qr · 60 / 1000.
Markup ResultRowSide(int row, const Markup& beta, const Markup& qr, const Markup& tr);

// The condition on P that chose n and β: "P < 1" or "P ≥ 1".
Markup PCondition(double P);
// n or β by P: "0,59 при P < 1, 0,71 при P ≥ 1".
Markup PRule(double belowOne, double fromOne);
// A band of A for roofs and asphalt: "A ≤ 400", "600 < A ≤ 700", "A > 1500".
Markup BandCondition(const ZmidBand& band);

// Which formula it is, as a screen reader names the picture.
std::string FormulaTitle(Formula formula);
// The formula in symbols: "qcal = β · qr".
Markup FormulaSymbols(Formula formula);
// The formula in symbols, then a line for each symbol with its meaning.
std::string FormulaMeaning(Formula formula);
// A result row's formula in symbols: "β · qr".
Markup ResultRowSymbols(int row);

}  // namespace stormflow
