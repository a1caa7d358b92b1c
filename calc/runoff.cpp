/*
 * Carries out the runoff method in a fixed order: rain exponent, A, Zmid, then the flow qr. Both
 * ComputeRunoff overloads run the same Compute and differ in how Zmid is found from A. The slope
 * flows and the volume are derived afterwards from the finished results.
 */
#include "calc/runoff.h"

#include <stdexcept>

#include "calc/checked_math.h"

namespace stormflow {

double RainParameter(double q20, double P) {
    using namespace checked;
    const RainExponent rain = RainExponentForP(P);
    const double lp = Log(P);
    const double lm = Log(kMr);
    // P = 1 gives b = 1 and leaves A at p20 * q20; P = kMr gives b = 2.
    const double b = Finite(lp / lm + 1.0);
    const double pb = Pow(b, kGamma);
    const double p20 = Pow(kDurationBase, rain.n);
    return Finite((p20 * q20) * pb);
}

double RunoffFlow(double A, double zmid, double F, double tr, double n) {
    using namespace checked;
    const double pa = Pow(A, kAExponent);
    const double X = Finite((pa * zmid) * F);
    const double e = Finite(n * kDurationExpFactor - kDurationExpOffset);
    const double pt = Pow(tr, e);
    return Divide(X, pt);
}

namespace {

// The steps of the method; ZmidOfA gives Zmid for the A just formed.
template <class ZmidOfA>
RunoffResults Compute(const RunoffInputs& in, ZmidOfA zmidOfA) {
    using namespace checked;

    const RainExponent rain = RainExponentForP(in.P);
    const double A = RainParameter(in.q20, in.P);
    const double zmid = zmidOfA(A);
    const double qr = RunoffFlow(A, zmid, in.F, in.tr, rain.n);

    return {rain.n, rain.beta, A, zmid, qr};
}

}  // namespace

RunoffResults ComputeRunoff(const RunoffInputs& in) {
    return Compute(in, [&in](double A) { return ZmidForSurface(in.surface, A); });
}

RunoffResults ComputeRunoff(const RunoffInputs& in, const SurfaceMix& mix) {
    // The comparison is exact, so F must come from MixArea itself: 0.1 + 0.2 + 0.3 added in order
    // is not the double 0.6.
    if (in.F != MixArea(mix)) throw std::invalid_argument("F is not the area of the mix");
    return Compute(in, [&mix](double A) { return MixZmid(mix, A); });
}

double SlopeFlowLow(const RunoffResults& r) { return checked::Finite(r.beta * r.qr); }

double SlopeFlowMid(const RunoffResults& r) {
    return checked::Finite((r.beta * r.qr) * kMidSlopeFactor);
}

double SlopeFlowHigh(const RunoffResults& r) noexcept { return r.qr; }

// The results do not hold tr, so pass the one they were computed with: 20 min at 100 l/s gives 120
// m3.
double RunoffVolume(const RunoffResults& r, double tr) {
    // Minutes to seconds first, litres to cubic metres last.
    return checked::Finite(((tr * r.qr) * kSecondsPerMinute) / kLitresPerCubicMetre);
}

}  // namespace stormflow
