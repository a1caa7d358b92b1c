#include "calc/surface_mix.h"

#include "calc/checked_math.h"

namespace stormflow {

namespace {

MixPart PartAt(int index) { return static_cast<MixPart>(index + 1); }

// Every part with an area, in the order of MixPart: the one order in which
// each sum is formed, so that the same areas give the same doubles in every
// build.
template <class Visit>
void ForEachPart(const SurfaceMix& mix, Visit visit) {
    for (int index = 0; index < kMixPartCount; ++index) {
        if (mix.areas[static_cast<std::size_t>(index)] != 0.0) visit(PartAt(index));
    }
}

}  // namespace

int MixPartCount(const SurfaceMix& mix) noexcept {
    int count = 0;
    ForEachPart(mix, [&count](MixPart) { ++count; });
    return count;
}

std::optional<MixPart> SinglePartOf(const SurfaceMix& mix) noexcept {
    std::optional<MixPart> single;
    if (MixPartCount(mix) != 1) return single;
    ForEachPart(mix, [&single](MixPart part) { single = part; });
    return single;
}

std::optional<SurfaceKind> SingleKindOf(const SurfaceMix& mix) noexcept {
    std::optional<SurfaceKind> single;
    bool several = false;
    ForEachPart(mix, [&](MixPart part) {
        if (single && *single != KindOf(part)) several = true;
        single = KindOf(part);
    });
    if (several) return std::nullopt;
    return single;
}

bool MixHasRoofKind(const SurfaceMix& mix) noexcept {
    return mix.AreaOf(MixPart::Roofs) != 0.0 || mix.AreaOf(MixPart::Asphalt) != 0.0;
}

double MixArea(const SurfaceMix& mix) {
    double F = 0.0;
    ForEachPart(mix, [&](MixPart part) { F = checked::Finite(F + mix.AreaOf(part)); });
    return F;
}

double MixProduct(const SurfaceMix& mix, MixPart part, double A) {
    return checked::Finite(ZmidForSurface(KindOf(part), A) * mix.AreaOf(part));
}

double MixProductSum(const SurfaceMix& mix, double A) {
    double sum = 0.0;
    ForEachPart(mix, [&](MixPart part) { sum = checked::Finite(sum + MixProduct(mix, part, A)); });
    return sum;
}

double MixZmid(const SurfaceMix& mix, double A) {
    // (Z·F)/F need not give Z back in doubles; the mean of one value is that value.
    if (const std::optional<SurfaceKind> single = SingleKindOf(mix)) return ZmidForSurface(*single, A);
    return checked::Divide(MixProductSum(mix, A), MixArea(mix));
}

}  // namespace stormflow
