#pragma once

// A section's times and flows: its tp with the velocity in its pipe, its tr
// from the sections above, the area drained to its end, its qr and the
// design flow it takes.

#include <cstddef>
#include <vector>

#include "calc/collector/collector.h"

namespace stormflow {

// tcan = 0,021 · lcan / vcan; none without gutters.
double GutterTime(const CollectorInputs& in, double lcan, double vcan);

// A section worked out with this velocity in its pipe (m/s), from the
// collector's tr at the heads (start): tp, tr, its area, its flows and the
// design flow it takes.
void WorkSection(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r, double velocity,
                 double start);

}  // namespace stormflow
