#pragma once

// Arithmetic with the fault rules of the calculation: instead of letting
// infinities and NaNs travel on, each checked step raises ArithmeticFault.
// Inline, so that the checks cost no more than a compare beside the
// library calls.

#include <cmath>

#include "calc/fault.h"

namespace stormflow::checked {

// The value just formed must be a finite double, else Overflow.
inline double Finite(double value) {
    if (!std::isfinite(value)) throw ArithmeticFault(FaultKind::Overflow);
    return value;
}

// Natural logarithm; x <= 0 is an invalid argument.
inline double Log(double x) {
    if (x <= 0.0) throw ArithmeticFault(FaultKind::InvalidArgument);
    return std::log(x);
}

// x^y; a negative base with a non-integral exponent is an invalid argument,
// a result beyond the double range an overflow.
inline double Pow(double x, double y) {
    if (x < 0.0 && std::trunc(y) != y) throw ArithmeticFault(FaultKind::InvalidArgument);
    return Finite(std::pow(x, y));
}

// numerator / denominator: a finite non-zero number over zero is a division
// by zero; 0/0 and results beyond the double range are overflows.
inline double Divide(double numerator, double denominator) {
    if (denominator == 0.0 && numerator != 0.0 && std::isfinite(numerator)) {
        throw ArithmeticFault(FaultKind::DivisionByZero);
    }
    return Finite(numerator / denominator);
}

}  // namespace stormflow::checked
