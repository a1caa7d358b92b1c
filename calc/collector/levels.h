#pragma once

// A section's levels: each node's ground, the inverts laid from the heads'
// least depth down and joined by the crowns where sections meet, the depths.

#include <cstddef>

#include "calc/collector/collector.h"

namespace stormflow {

// Each section's ground levels, from GroundLevels, set on its result.
void SetGroundLevels(const std::vector<Section>& rows, CollectorResult& result);

// The ground's slope between a section's nodes, rounded up, where both
// levels are known; and whether its pipe's slope is proposed from them.
void SetGroundSlope(const Section& row, SectionLevels& levels);

// The inverts and depths of a section with its pipe, from the sections
// flowing into it; none where a head's ground, the least depth, or an
// incoming invert is not known.
void LayPipe(const CollectorInputs& in, CollectorResult& result, std::size_t r);

}  // namespace stormflow
