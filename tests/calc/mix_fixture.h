#pragma once

// Drained areas of several kinds for the tests: a mix from its kinds' areas,
// and the inputs that go with it.

#include <initializer_list>
#include <utility>

#include "calc/runoff.h"

namespace stormflow {

inline SurfaceMix MixOf(std::initializer_list<std::pair<MixPart, double>> parts) {
    SurfaceMix mix;
    for (const auto& [part, area] : parts) mix.SetArea(part, area);
    return mix;
}

// F is the mix's total; the surface is not read.
inline RunoffInputs InputsFor(double q20, double P, double tr, const SurfaceMix& mix) {
    return {q20, P, tr, MixArea(mix), SurfaceKind::Lawn};
}

}  // namespace stormflow
