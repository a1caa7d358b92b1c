#pragma once

// The network from the sections' names: which sections flow into each, the
// order in which they are worked out, and why a section cannot be.

#include <cstddef>
#include <vector>

#include "calc/collector/collector.h"

namespace stormflow {

// Sets each section's network fault and the sections flowing into it, and
// gives the order of the calculation: a section after all that flow into
// it. Sections never reached (on a loop, or below one) are not in it.
std::vector<std::size_t> LayOutNetwork(const std::vector<Section>& rows, CollectorResult& result);

// The outlets: the calculated sections whose lower node no section leaves, in the table's order.
std::vector<std::size_t> OutletsOf(const std::vector<Section>& rows, const CollectorResult& result);
// Those sections by the well each ends at: sections that end at one well are one outlet, in the table's order of their first.
std::vector<std::vector<std::size_t>> OutletWells(const std::vector<Section>& rows, const std::vector<std::size_t>& outlets);

}  // namespace stormflow
