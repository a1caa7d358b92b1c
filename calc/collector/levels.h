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
// flowing into it: its start the lowest of the crowns joined, its ground
// less Hmin of its pipe, and the ground at its end less Hmin raised by its
// fall; lower than the crowns joined, a drop in its upper well. None where a
// head's ground, Hmin, or an incoming invert is not known. Its marks, and
// the wells it needs between its ends.
void LayPipe(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r);

// What is wrong with a depth at an end of a pipe of d mm whose Hmin is
// least: less than Hmin, beyond Hmax, its crown above the ground, less than
// 0,7 m of cover.
struct DepthMarks {
    bool shallow = false, deep = false, outOfGround = false, shortCover = false;
    bool Any() const { return shallow || deep || outOfGround || shortCover; }
};
DepthMarks DepthMarksOf(const CollectorInputs& in, double least, int diameter, double depth);

// The ground's class of slope from its levels, against the one typed.
void SetGroundClass(const Section& row, SectionLevels& levels);

}  // namespace stormflow
