#pragma once

// The paths a longitudinal profile is drawn along: from a head down the
// network, section by section, to the outlet or to the well where it joins
// another path.

#include <cstddef>
#include <optional>
#include <vector>

#include "calc/collector/collector.h"

namespace stormflow {

// The heads a profile may start from: the calculated sections nothing flows into, in the table's order.
std::vector<std::size_t> ProfileHeads(const std::vector<Section>& rows, const CollectorResult& result);

// The head of the main collector: the path the outlet's tr follows, up
// from the outlet (of several, the one of the largest tr) through the
// section flowing in whose tr is the largest; of two alike, the one whose
// path up is the longer. None where nothing is calculated.
std::optional<std::size_t> MainHead(const std::vector<Section>& rows, const CollectorResult& result);

// The sections from a head down, each the one leaving the lower node of the
// one before, as far as the outlet; with `until`, only down to the well
// where the path joins it (its sections are not taken). Stops before a
// section not calculated.
std::vector<std::size_t> PathDown(const std::vector<Section>& rows, const CollectorResult& result, std::size_t head,
                                  const std::vector<std::size_t>& until = {});

// The way down the network, found once for many paths: the section below each calculated one.
struct WayDown {
    std::vector<std::optional<std::size_t>> next;  // by table row
};
WayDown WayDownOf(const std::vector<Section>& rows, const CollectorResult& result);
std::vector<std::size_t> PathDown(const std::vector<Section>& rows, const CollectorResult& result, const WayDown& way, std::size_t head,
                                  const std::vector<std::size_t>& until = {});

}  // namespace stormflow
