#pragma once

// The collector's cells as a hand calculation works them: each from the
// written cells it is made of, written at its column's decimals. Written
// here from the rule's words, apart from the program's own rounding.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "calc/runoff.h"
#include "calc/surface_mix.h"

namespace stormflow::by_hand {

// How a value is written at fewer decimals: to the nearest, a tie (a 5 and
// nothing after) away from zero; or down or up, towards the safe side.
enum class Towards { Nearest, Down, Up };

// A value written down: its first 12 significant digits, as a calculator
// shows them, rounded to so many decimals.
inline double Written(long double x, int decimals, Towards towards = Towards::Nearest) {
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x), std::chars_format::scientific, 11).ptr;
    std::string text(buffer, static_cast<std::size_t>(end - buffer));  // "-d.ddddddddddde±xx"
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    std::string digits = text.substr(0, 1) + text.substr(2, text.find('e') - 2);  // 12 digits, the first of units 10^exponent
    // Units of 10^-decimals: the digits before the cut, and the ones cut.
    const int kept = exponent + 1 + decimals;
    while (static_cast<int>(digits.size()) < kept + 1) digits += '0';
    long double units = 0;
    for (int i = 0; i < kept; ++i) units = units * 10 + (digits[static_cast<std::size_t>(i)] - '0');
    const std::string cut = digits.substr(static_cast<std::size_t>(std::max(kept, 0)));
    const bool anyCut = cut.find_first_not_of('0') != std::string::npos || (kept < 0 && x != 0);
    // Away from zero: up for a positive value, down for a negative one.
    const bool away = towards == Towards::Nearest ? kept >= 0 && cut[0] >= '5' : anyCut && ((towards == Towards::Up) != negative);
    if (away) units += 1;
    const double value = static_cast<double>(units / std::pow(10.0L, decimals));
    return value == 0 ? 0.0 : negative ? -value : value;
}

// Zmid and qr of a drained area as the collector's row writes them, from
// the written A, F and tr.
struct Flow {
    double A, Zmid, qr;
};
inline Flow WrittenFlow(double q20, double P, const SurfaceMix& area, double tr) {
    Flow flow{};
    flow.A = Written(RainParameter(q20, P), 2);
    const long double n = RainExponentForP(P).n;
    const long double F = MixArea(area);
    if (F == 0) return flow;
    flow.Zmid = Written(MixProductSum(area, flow.A) / F, 3);
    flow.qr = Written(flow.Zmid * std::pow(static_cast<long double>(flow.A), 1.2L) * F / std::pow(static_cast<long double>(tr), 1.2L * n - 0.1L), 2);
    return flow;
}

}  // namespace stormflow::by_hand
