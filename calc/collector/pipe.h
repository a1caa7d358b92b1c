#pragma once

// A round pipe of a rain network, designed to run full: its velocity and
// capacity by Chézy's formula with Pavlovsky's coefficient, the basis of the
// usual hydraulic tables of sewers, and the diameter a section takes.
//   v = C · √(R · i),  Q = ω · v,  ω = π · d² / 4,  R = d / 4 (full)
//   C = R^y / n,  y = 2,5 · √n − 0,13 − 0,75 · √R · (√n − 0,10)
// with d in m, i the pipe's slope, n its roughness; v in m/s, Q in m³/s.

#include <algorithm>
#include <array>
#include <optional>

namespace stormflow {

// The roughness of concrete, reinforced concrete and ceramic pipes, as the
// common tables take it.
inline constexpr double kConcretePipeRoughness = 0.014;

// The diameters a section's pipe is chosen from, in mm.
inline constexpr std::array<int, 17> kPipeDiameters = {200, 250, 300, 350, 400, 450, 500, 600, 700,
                                                       800, 900, 1000, 1200, 1400, 1500, 1600, 2000};

struct Pipe {
    double diameter = 0;  // d, m
    double slope = 0;     // i, the pipe's (not the terrain's)
    double roughness = kConcretePipeRoughness;  // n
};

struct FullFlow {
    double velocity = 0;  // v, m/s
    double capacity = 0;  // Q, m³/s
    // What they are worked from: R (m), Pavlovsky's y and Chézy's C.
    double radius = 0, exponent = 0, chezy = 0;
};

// The pipe running full. A diameter, slope or roughness of 0 or less
// raises ArithmeticFault(InvalidArgument); a result beyond the double range,
// Overflow.
FullFlow FullPipeFlow(const Pipe& pipe);

// The least slope at which a pipe of this diameter (m) and roughness runs
// full at this velocity: v = C · √(R · i) solved for i, i = v² / (C² · R).
// Raises as FullPipeFlow does.
double LeastSlopeFor(double diameter, double roughness, double velocity);

// The diameter a section takes: the smallest of the series, not below the
// least (the collector's) nor below the widest pipe flowing into it, that
// carries the flow full. Where none does, the largest of the series, marked
// as not enough.
struct PipeChoice {
    int diameter = 0;  // mm
    double slope = 0;  // the slope it is laid at
    FullFlow full;
    bool carries = false;
};
// What carrying is may depend on the pipe tried (a faster pipe gives the
// section a larger flow): carries(choice) is asked of each diameter in turn,
// from the narrowest allowed, and may set down how the section takes it
// (choice.full as written). Where none is allowed, it is asked of the largest,
// which is then not enough whatever it answers. The slope may depend on the
// diameter too (the least slope that keeps a pipe's velocity): slopeOf(d in
// mm) gives it.
template <class SlopeOf, class Carries>
PipeChoice ChoosePipeAndSlope(SlopeOf slopeOf, double roughness, int least, Carries carries) {
    const auto tried = [&](int d) {
        const double slope = slopeOf(d);
        return PipeChoice{d, slope, FullPipeFlow({d / 1000.0, slope, roughness}), false};
    };
    PipeChoice choice;
    for (const int d : kPipeDiameters) {
        if (d < least) continue;
        choice = tried(d);
        if ((choice.carries = carries(choice))) return choice;
    }
    if (choice.diameter == 0) {
        choice = tried(kPipeDiameters.back());
        carries(choice);
    }
    choice.carries = false;
    return choice;
}
// For a flow (m³/s) that is the same whatever the pipe.
PipeChoice ChoosePipe(double flow, double slope, double roughness, int leastDiameter, int widestUpstream);

}  // namespace stormflow
