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

// The rows of an area balance: the kinds of surface 1..6, then roofs and
// asphalt apart, for a site's balance lists them apart though the code gives
// them one Z (kind 7).
enum class MixPart : int {
    Lawn = 1,
    GroundSurface = 2,
    GravelPath = 3,
    UntreatedCrushedStone = 4,
    Cobblestone = 5,
    BlockStoneOrBlackCrushedStone = 6,
    Roofs = 7,
    Asphalt = 8,
};

inline constexpr int kMixPartCount = 8;

// The kind whose Zi a part takes.
constexpr SurfaceKind KindOf(MixPart part) noexcept {
    return part == MixPart::Asphalt ? SurfaceKind::RoofOrAsphalt : static_cast<SurfaceKind>(static_cast<int>(part));
}
// The part that holds the area of one kind of surface alone: kind 7's is
// taken as roofs, the first of its two rows.
constexpr MixPart PartOf(SurfaceKind kind) noexcept { return static_cast<MixPart>(static_cast<int>(kind)); }

struct SurfaceMix {
    // Fi in ha by MixPart 1..8 (element 0 is part 1); 0 where the part has
    // no area.
    std::array<double, kMixPartCount> areas{};

    double AreaOf(MixPart part) const { return areas.at(static_cast<std::size_t>(part) - 1); }
    void SetArea(MixPart part, double area) { areas.at(static_cast<std::size_t>(part) - 1) = area; }
    friend bool operator==(const SurfaceMix&, const SurfaceMix&) = default;
};

// The parts with an area.
int MixPartCount(const SurfaceMix& mix) noexcept;
// The one part with an area, when there is exactly one.
std::optional<MixPart> SinglePartOf(const SurfaceMix& mix) noexcept;
// The one kind of surface of every part with an area (roofs and asphalt
// together are one), when there is one.
std::optional<SurfaceKind> SingleKindOf(const SurfaceMix& mix) noexcept;
// Whether a part with an area takes the roofs' Zi, which follows from A.
bool MixHasRoofKind(const SurfaceMix& mix) noexcept;

// F = ((F1 + F2) + F3) + ..., over the parts with an area in the order of
// MixPart. A sum beyond the double range raises ArithmeticFault(Overflow).
double MixArea(const SurfaceMix& mix);
// Zi·Fi of one part, Zi by ZmidForSurface of its kind at this A.
double MixProduct(const SurfaceMix& mix, MixPart part, double A);
// Σ(Zi·Fi), the products added in the order of MixPart.
double MixProductSum(const SurfaceMix& mix, double A);
// Zmid = Σ(Zi·Fi) / F, with both sums as above. A mix of one kind (roofs
// and asphalt, say) gives that kind's Zi itself. An area of 0 raises
// ArithmeticFault.
double MixZmid(const SurfaceMix& mix, double A);

}  // namespace stormflow
