#pragma once

// A section's pipe: the smallest diameter of the series that carries the
// design flow it gives with that pipe's own velocity, or a fixed one
// checked; its slope as typed or proposed from the ground levels.

#include <cstddef>
#include <vector>

#include "calc/collector/collector.h"

namespace stormflow {

// The pipe of a section that has one (a slope typed, or both levels), its
// flows worked out with it (start: the collector's tr at the heads).
PipeResult ChooseSectionPipe(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r,
                             double start);

}  // namespace stormflow
