#include "calc/runoff.h"

#include "calc/checked_math.h"

namespace stormflow {

RunoffResults ComputeRunoff(const RunoffInputs& in) {
    using namespace checked;

    const RainExponent rain = RainExponentForP(in.P);
    const double lp = Log(in.P);
    const double lm = Log(kMr);
    const double b = Finite(lp / lm + 1.0);
    const double pb = Pow(b, kGamma);
    const double p20 = Pow(kDurationBase, rain.n);
    const double A = Finite((p20 * in.q20) * pb);
    const double zmid = ZmidForSurface(in.surface, A);
    const double pa = Pow(A, kAExponent);
    const double X = Finite((pa * zmid) * in.F);
    const double e = Finite(rain.n * kDurationExpFactor - kDurationExpOffset);
    const double pt = Pow(in.tr, e);
    const double qr = Divide(X, pt);

    return {rain.n, rain.beta, A, zmid, qr};
}

double SlopeFlowLow(const RunoffResults& r) { return checked::Finite(r.beta * r.qr); }

double SlopeFlowMid(const RunoffResults& r) {
    return checked::Finite((r.beta * r.qr) * kMidSlopeFactor);
}

double SlopeFlowHigh(const RunoffResults& r) noexcept { return r.qr; }

double RunoffVolume(const RunoffResults& r, double tr) {
    // Minutes to seconds first, litres to cubic metres last.
    return checked::Finite(((tr * r.qr) * kSecondsPerMinute) / kLitresPerCubicMetre);
}

}  // namespace stormflow
