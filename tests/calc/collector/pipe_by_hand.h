#pragma once

// A pipe and the flow it gives its section, worked from the formulas' words
// as a hand calculation writes them, apart from the program's own.

#include <algorithm>
#include <cmath>

#include "calc/collector/collector.h"
#include "tests/calc/by_hand.h"

namespace stormflow {

// The full velocity and capacity from the formulas' words, in long double.
inline FullFlow ByHand(int mm, long double i, long double n) {
    const long double d = mm / 1000.0L, R = d / 4;
    const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L);
    const long double v = std::pow(R, y) / n * std::sqrt(R * i);
    return {static_cast<double>(v), static_cast<double>(3.14159265358979323846L * d * d / 4 * v)};
}

// The design flow a section would give with a pipe of this velocity, each
// value as written: its tp, tr from its start, the flow of its area, the
// largest qr at or above it by its slope, never less than a design flow
// flowing in.
inline double DesignFlowWith(const CollectorInputs& in, const Section& row, const SectionResult& s, const CollectorResult& all, double v) {
    const double tr = by_hand::Written(s.trStart + by_hand::Written(0.017L * row.length / v, 2), 2);
    double largest = by_hand::WrittenFlow(in.q20, in.P, s.mix, tr).qr;
    for (const std::size_t up : s.incoming) largest = std::max(largest, all.sections[up].largestQr);
    const long double beta = RainExponentForP(in.P).beta;
    const long double bySlope = row.slope == SlopeClass::Above003 ? 1.0L : row.slope == SlopeClass::From001To003 ? 1.15L * beta : beta;
    double design = by_hand::Written(bySlope * largest, 2);
    for (const std::size_t up : s.incoming) design = std::max(design, all.sections[up].designFlow);
    return design;
}

// Q full as written, in l/s.
inline double WrittenCapacity(const FullFlow& full) { return by_hand::Written(full.capacity * 1000.0L, 2); }

}  // namespace stormflow
