#pragma once

// How the parts of the collector's calculation work a cell: rounded as
// written, or exact; shared by the flows, the pipe's choice and the levels.

#include "calc/collector/collector.h"
#include "calc/hand_rounding.h"

namespace stormflow {

// A value as the collector's cells take it: rounded as written, or exact.
inline double Worked(const CollectorInputs& in, double value, int decimals) {
    return in.working == CellWorking::AsWritten ? RoundedAsWritten(value, decimals) : value;
}

// A pipe's fall i · lp as the levels take it: to 0,01 m, as the levels are
// written, so that each invert is the one above it less the written fall.
inline double PipeFall(const CollectorInputs& in, double fall) { return Worked(in, fall, kLevelDecimals); }

}  // namespace stormflow
