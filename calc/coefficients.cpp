#include "calc/coefficients.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace stormflow {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// There is no band between 800 and 900: after 800 the next bound is 1000.
constexpr std::array<ZmidBand, 9> kRoofZmidBands{{
    {-kInf, 400.0, 0.32},
    {400.0, 500.0, 0.30},
    {500.0, 600.0, 0.29},
    {600.0, 700.0, 0.28},
    {700.0, 800.0, 0.27},
    {800.0, 1000.0, 0.26},
    {1000.0, 1200.0, 0.25},
    {1200.0, 1500.0, 0.24},
    {1500.0, kInf, 0.23},
}};

constexpr std::array<double, 6> kFixedZmid{0.038, 0.064, 0.09, 0.125, 0.145, 0.224};

}  // namespace

double UnevenRainCoefficient(double F) noexcept {
    double K = 1.0;
    for (const UnevenRainPoint& point : kUnevenRainPoints) {
        if (F >= point.area) K = point.K;
    }
    return K;
}

RainExponent RainExponentForP(double P) noexcept {
    if (P < 1.0) return {0.59, 0.7};
    return {0.71, 0.65};
}

ZmidBand RoofZmidBand(double A) noexcept {
    // Bands are tested from the lowest up, so the first bound not below A
    // wins; a NaN, above no bound, takes the highest band.
    for (const ZmidBand& band : kRoofZmidBands) {
        if (A <= band.upperBound) return band;
    }
    return kRoofZmidBands.back();
}

std::span<const ZmidBand> RoofZmidBands() noexcept { return kRoofZmidBands; }

double ZmidForA(double A) noexcept { return RoofZmidBand(A).zmid; }

double ZmidForSurface(SurfaceKind surface, double A) {
    const int kind = static_cast<int>(surface);
    if (kind >= 1 && kind <= static_cast<int>(kFixedZmid.size())) return kFixedZmid[kind - 1];
    if (surface == SurfaceKind::RoofOrAsphalt) return ZmidForA(A);
    throw std::out_of_range("surface kind outside 1..7");
}

}  // namespace stormflow
