#pragma once

// The lines that every written calculation shares: a quantity with its
// number, the inputs as read, the rain's coefficients by P, a formula with
// its numbers put in, and the note on large areas.

#include <string>
#include <vector>

#include "calc/runoff.h"
#include "text/formula_markup.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/written_calculation.h"

namespace stormflow {

// A number put into a formula, as written, or as read.
inline Markup Put(const DocumentNumber& number) { return Markup().Number(number); }
inline Markup PutExact(double value) { return Put(ExactDocumentNumber(value)); }

// "label = number unit"
WrittenLine NumberLine(Markup label, const DocumentNumber& number, const char* unit);
// An input as read: "tr — расчетная продолжительность дождя = 20 мин".
WrittenLine InputLine(const Quantity& q, double value);
// P's line, its unit agreeing with its number: 1 год, 0,5 года, 5 лет.
WrittenLine PlacementLine(double P);
// A condition that chose a coefficient, after its name: " (P ≥ 1)".
Markup InParentheses(const Markup& condition);
// "symbols = numbers", or the symbols alone where no numbers are put in.
Markup Equation(const Markup& symbols, const Markup& numbers);
// n and β by P with their tables' decimals, then γ and mr.
std::vector<WrittenLine> RainCoefficientLines(double P, const RunoffResults& results);
// The note on the coefficient for uneven rain, for an area of kUnevenRainArea
// or more; empty for a smaller one.
std::string UnevenRainNote(double F);
// How β is taken, as its line says: by n, as the code's table gives it
// (sheets of 1.4.0 and before wrote the condition of P instead).
inline constexpr const char* kBetaCondition = "по n, как в таблице СНиП";

}  // namespace stormflow
