#include "calc/surface_mix.h"

#include "calc/checked_math.h"

namespace stormflow {

namespace {

SurfaceKind KindAt(int index) { return static_cast<SurfaceKind>(index + 1); }

// Every kind with an area, in the order of SurfaceKind: the one order in
// which each sum is formed, so that the same areas give the same doubles in
// every build.
template <class Visit>
void ForEachPart(const SurfaceMix& mix, Visit visit) {
    for (int index = 0; index < kSurfaceKindCount; ++index) {
        if (mix.areas[static_cast<std::size_t>(index)] != 0.0) visit(KindAt(index));
    }
}

}  // namespace

int MixKindCount(const SurfaceMix& mix) noexcept {
    int count = 0;
    ForEachPart(mix, [&count](SurfaceKind) { ++count; });
    return count;
}

std::optional<SurfaceKind> SingleKindOf(const SurfaceMix& mix) noexcept {
    std::optional<SurfaceKind> single;
    if (MixKindCount(mix) != 1) return single;
    ForEachPart(mix, [&single](SurfaceKind kind) { single = kind; });
    return single;
}

double MixArea(const SurfaceMix& mix) {
    double F = 0.0;
    ForEachPart(mix, [&](SurfaceKind kind) { F = checked::Finite(F + mix.AreaOf(kind)); });
    return F;
}

double MixProduct(const SurfaceMix& mix, SurfaceKind kind, double A) {
    return checked::Finite(ZmidForSurface(kind, A) * mix.AreaOf(kind));
}

double MixProductSum(const SurfaceMix& mix, double A) {
    double sum = 0.0;
    ForEachPart(mix, [&](SurfaceKind kind) { sum = checked::Finite(sum + MixProduct(mix, kind, A)); });
    return sum;
}

double MixZmid(const SurfaceMix& mix, double A) {
    // (Z·F)/F need not give Z back in doubles; the mean of one value is that value.
    if (const std::optional<SurfaceKind> single = SingleKindOf(mix)) return ZmidForSurface(*single, A);
    return checked::Divide(MixProductSum(mix, A), MixArea(mix));
}

}  // namespace stormflow
