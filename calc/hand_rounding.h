#pragma once

// A value as a hand calculation writes it down: rounded to so many
// decimals, a tie away from zero. A double within a calculator's last digits
// of a tie is taken as the tie: 0,017 · 125 comes out as 2,1249999999999996
// or 2,1250000000000004, and by hand it is 2,125, written 2,13.

#include <array>
#include <cmath>

namespace stormflow {

inline constexpr int kMostHandDecimals = 9;

// 10 to the decimals, those beyond kMostHandDecimals taken as kMostHandDecimals.
inline double HandScale(int decimals) {
    static constexpr std::array<double, kMostHandDecimals + 1> kScale = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return kScale[static_cast<std::size_t>(decimals < 0 ? 0 : decimals > kMostHandDecimals ? kMostHandDecimals : decimals)];
}

// The result is the double nearest to the rounded decimal, so that writing
// it with these decimals gives that decimal exactly.
inline double RoundedAsWritten(double value, int decimals) {
    const double scale = HandScale(decimals);
    const double scaled = std::fabs(value) * scale;
    // Beyond 2^52 units a double holds no fraction to round.
    if (!(scaled < 4503599627370496.0)) return value;
    const double whole = std::floor(scaled);
    const double tolerance = 1e-12 * (scaled > 1.0 ? scaled : 1.0);
    const double units = scaled - whole >= 0.5 - tolerance ? whole + 1.0 : whole;
    if (units == 0.0) return 0.0;
    return std::copysign(units / scale, value);
}

// Rounded to so many decimals towards a side, as a designer rounds where one
// side is safe: a value within a calculator's last digits of a step is that
// step (0,35 / 70 is 0,005, though a double gives 0,004999…).
inline double RoundedDown(double value, int decimals) {
    const double scale = HandScale(decimals);
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < 4503599627370496.0)) return value;
    const double tolerance = 1e-12 * (std::fabs(scaled) > 1.0 ? std::fabs(scaled) : 1.0);
    const double units = std::floor(scaled + tolerance);
    return units == 0.0 ? 0.0 : units / scale;
}
inline double RoundedUp(double value, int decimals) { return 0.0 - RoundedDown(-value, decimals); }

}  // namespace stormflow
