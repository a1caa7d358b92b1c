#pragma once

#include <array>

// Fixed coefficients of the storm-water method: the constants of the rain
// formula, n and beta chosen by P, and the surface coefficient Zmid.

#include <span>

namespace stormflow {

// Kinds of drained surface, in the order the window offers them.
enum class SurfaceKind : int {
    Lawn = 1,
    GroundSurface = 2,
    GravelPath = 3,
    UntreatedCrushedStone = 4,
    Cobblestone = 5,
    BlockStoneOrBlackCrushedStone = 6,
    RoofOrAsphalt = 7,
};

inline constexpr int kSurfaceKindCount = 7;

inline constexpr double kGamma = 1.54;              // exponent of the bracket in A
inline constexpr double kMr = 150.0;                // lg P / lg mr in the bracket of A
inline constexpr double kDurationBase = 20.0;       // 20^n in A
inline constexpr double kAExponent = 1.2;           // A^1.2 in qr
inline constexpr double kDurationExpFactor = 1.2;   // tr^(1.2 n - 0.1) in qr
inline constexpr double kDurationExpOffset = 0.1;
inline constexpr double kMidSlopeFactor = 1.15;     // slope between 0.01 and 0.03
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kLitresPerCubicMetre = 1000.0;
// From this drained area on (ha) the code multiplies qr by a coefficient K
// for rain that falls unevenly over the area. The single calculation does
// not apply it, and says so; the collector does.
inline constexpr double kUnevenRainArea = 500.0;

// K by the drained area, as a regional code that repeats the text of
// SNiP 2.04.03-85 gives it: at 500 ha and more, the points of its table.
struct UnevenRainPoint {
    double area;  // ha
    double K;
};
inline constexpr std::array<UnevenRainPoint, 7> kUnevenRainPoints{{
    {500, 0.95}, {1000, 0.90}, {2000, 0.85}, {4000, 0.80}, {6000, 0.70}, {8000, 0.60}, {10000, 0.55}}};
// K of a drained area: 1 below 500 ha; between two points of the table, the
// value at the point below (the larger K, on the safe side); from 10 000 ha
// on, the last point's.
double UnevenRainCoefficient(double F) noexcept;

struct RainExponent {
    double n;
    double beta;
};

// n and beta by P: P < 1 gives 0.59 and 0.7, otherwise 0.71 and 0.65.
RainExponent RainExponentForP(double P) noexcept;

// A band of A for roofs and asphalt: above lowerBound, up to and including
// upperBound; the lowest band has no lower bound, the highest no upper one
// (they are -inf and +inf).
struct ZmidBand {
    double lowerBound;
    double upperBound;
    double zmid;
};

// The band that holds A.
ZmidBand RoofZmidBand(double A) noexcept;
// All bands, from the lowest up.
std::span<const ZmidBand> RoofZmidBands() noexcept;

// Zmid of roofs and asphalt as a step function of A; each band includes its
// upper bound (A = 400 gives 0.32).
double ZmidForA(double A) noexcept;

// Zmid of a surface kind; A matters only for roofs and asphalt.
// Throws std::out_of_range for a value outside 1..7.
double ZmidForSurface(SurfaceKind surface, double A);

}  // namespace stormflow
