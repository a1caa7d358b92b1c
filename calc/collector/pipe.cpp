/*
 * Works a round pipe running full in both directions: velocity and capacity from its slope, or the
 * slope from a velocity. Both take Chézy's C from the same helper, so they agree up to rounding.
 * The diameter choice hands the header's template a fixed slope and a capacity test.
 */
#include "calc/collector/pipe.h"

#include <algorithm>
#include <cmath>

#include "calc/checked_math.h"

namespace stormflow {

namespace {

// Pavlovsky's exponent and coefficients, as the formula writes them.
constexpr double kExponentOfRoughness = 2.5;
constexpr double kExponentOffset = 0.13;
constexpr double kExponentOfRadius = 0.75;
constexpr double kRoughnessOffset = 0.10;
constexpr double kPi = 3.14159265358979323846;

// Pavlovsky's exponent y of a pipe running full.
double PavlovskyExponent(double R, double roughness) {
    // For d = 1 m and n = 0.014, R is 0.25 and y comes to about 0.159.
    const double rootN = std::sqrt(roughness), rootR = std::sqrt(R);
    return kExponentOfRoughness * rootN - kExponentOffset - kExponentOfRadius * rootR * (rootN - kRoughnessOffset);
}

// Chézy's C of a pipe running full, with Pavlovsky's exponent.
double ChezyFull(double R, double roughness) { return checked::Divide(checked::Pow(R, PavlovskyExponent(R, roughness)), roughness); }

}  // namespace

FullFlow FullPipeFlow(const Pipe& pipe) {
    // Negated comparisons refuse NaN too, before any root or division.
    if (!(pipe.diameter > 0.0) || !(pipe.slope > 0.0) || !(pipe.roughness > 0.0)) throw ArithmeticFault(FaultKind::InvalidArgument);
    const double R = pipe.diameter / 4.0;
    const double C = ChezyFull(R, pipe.roughness);
    const double v = checked::Finite(C * std::sqrt(R * pipe.slope));
    const double area = kPi * pipe.diameter * pipe.diameter / 4.0;
    return {v, checked::Finite(area * v), R, PavlovskyExponent(R, pipe.roughness), C};
}

double LeastSlopeFor(double diameter, double roughness, double velocity) {
    if (!(diameter > 0.0) || !(roughness > 0.0) || !(velocity > 0.0)) throw ArithmeticFault(FaultKind::InvalidArgument);
    const double R = diameter / 4.0;
    // C depends on R and roughness but not on slope, so the slope follows directly, without
    // iteration.
    const double C = ChezyFull(R, roughness);
    return checked::Divide(velocity * velocity, checked::Finite(C * C * R));
}

PipeChoice ChoosePipe(double flow, double slope, double roughness, int leastDiameter, int widestUpstream) {
    // With a least of 200 and 450 upstream, trials start at 450; a capacity equal to the flow
    // carries it.
    return ChoosePipeAndSlope([slope](int) { return slope; }, roughness, std::max(leastDiameter, widestUpstream),
                              [flow](const PipeChoice& choice) { return choice.full.capacity >= flow; });
}

}  // namespace stormflow
