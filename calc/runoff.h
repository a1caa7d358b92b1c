#pragma once

// Design flow of storm water from a drained area:
//   A  = q20 * 20^n * (1 + lg P / lg mr)^gamma
//   qr = Zmid * A^1.2 * F / tr^(1.2 n - 0.1)
// Every step is plain double arithmetic in the grouping written in
// runoff.cpp; a step that leaves the domain raises ArithmeticFault.

#include "calc/coefficients.h"
#include "calc/fault.h"
#include "calc/surface_mix.h"

namespace stormflow {

struct RunoffInputs {
    double q20;  // rain intensity, l/s per ha
    double P;    // placement conditions parameter
    double tr;   // design rain duration, min
    double F;    // design drained area, ha
    SurfaceKind surface;
};

struct RunoffResults {
    double n;
    double beta;
    double A;
    double Zmid;
    double qr;  // flow, l/s
};

RunoffResults ComputeRunoff(const RunoffInputs& inputs);
// A of these q20 and P, by the same steps as ComputeRunoff.
double RainParameter(double q20, double P);
// qr of this A, Zmid, F and tr at the rain's exponent n, by the same steps.
double RunoffFlow(double A, double Zmid, double F, double tr, double n);
// The same for a drained area of several kinds of surface: Zmid is MixZmid
// of the mix at this A, and the inputs' surface is not read. Their F must be
// MixArea of the mix, else std::invalid_argument: F and the mix never
// disagree.
RunoffResults ComputeRunoff(const RunoffInputs& inputs, const SurfaceMix& mix);

// Flow where the terrain slope is below 0.01, l/s: beta * qr.
double SlopeFlowLow(const RunoffResults& results);
// Flow where the slope is between 0.01 and 0.03, l/s: beta * qr * 1.15.
double SlopeFlowMid(const RunoffResults& results);
// Flow where the slope is above 0.03, l/s: qr itself.
double SlopeFlowHigh(const RunoffResults& results) noexcept;
// Maximum runoff volume per rain, m3, for a rain of tr minutes.
double RunoffVolume(const RunoffResults& results, double tr);

}  // namespace stormflow
