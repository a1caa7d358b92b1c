#pragma once

// A drained area of several kinds of surface: the area of each kind, and
// the surface coefficient of the whole area as the code takes it, the mean
// of the kinds' coefficients weighted by their areas:
//   F = ΣFi,  Zmid = Σ(Zi·Fi) / F
// over the kinds with an area, in the order of SurfaceKind.

#include <array>
#include <optional>

#include "calc/coefficients.h"

namespace stormflow {

struct SurfaceMix {
    // Fi in ha by SurfaceKind 1..7 (element 0 is kind 1); 0 where the kind
    // takes no part.
    std::array<double, kSurfaceKindCount> areas{};

    double AreaOf(SurfaceKind kind) const { return areas.at(static_cast<std::size_t>(kind) - 1); }
    void SetArea(SurfaceKind kind, double area) { areas.at(static_cast<std::size_t>(kind) - 1) = area; }
    friend bool operator==(const SurfaceMix&, const SurfaceMix&) = default;
};

// The kinds with an area, in the order of SurfaceKind.
int MixKindCount(const SurfaceMix& mix) noexcept;
// The one kind with an area, when there is exactly one.
std::optional<SurfaceKind> SingleKindOf(const SurfaceMix& mix) noexcept;

// F = ((F1 + F2) + F3) + ..., over the kinds with an area in the order of
// SurfaceKind. A sum beyond the double range raises ArithmeticFault(Overflow).
double MixArea(const SurfaceMix& mix);
// Zi·Fi of one kind, Zi by ZmidForSurface at this A.
double MixProduct(const SurfaceMix& mix, SurfaceKind kind, double A);
// Σ(Zi·Fi), the products added in the order of SurfaceKind.
double MixProductSum(const SurfaceMix& mix, double A);
// Zmid = Σ(Zi·Fi) / F, with both sums as above. A mix of one kind gives that
// kind's Zi itself. An area of 0 raises ArithmeticFault.
double MixZmid(const SurfaceMix& mix, double A);

}  // namespace stormflow
