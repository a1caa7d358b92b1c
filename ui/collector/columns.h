#pragma once

// The columns of the collector's table, as data: typed first, then worked
// out; each with its head and what it means, for the heads' tooltips.

#include <cstddef>
#include <optional>

#include "text/collector/blocks.h"

namespace stormflow::ui {

enum Column : int {
    kName = kNameColumn,
    kLength = kLengthColumn,
    kVelocity = kVelocityColumn,
    kSlope = kSlopeColumn,
    kFirstArea = kFirstAreaColumn,
    kHeadTcon = kHeadTconColumn,
    kHeadLcan = kHeadLcanColumn,
    kHeadVcan = kHeadVcanColumn,
    kPipeSlope = kPipeSlopeColumn,
    kRoughness = kRoughnessColumn,
    kDiameter = kDiameterColumn,
    kGroundStart = kGroundStartColumn,
    kGroundEnd = kGroundEndColumn,
    kTp = kTypedColumnCount,
    kTr,
    kF,
    kZmid,
    kQr,
    kQcal,
    kPipeD,
    kPipeV,
    kPipeQ,
    kFall,
    kTakenSlope,
    kInvertStart,
    kInvertEnd,
    kDepthStart,
    kDepthEnd,
    kColumnCount
};

inline bool Typed(int column) { return column < kTp; }

// A column's head as the table shows it, and what it means (its tooltip).
const char* ColumnHead(int column);
const char* ColumnMeaning(int column);
// The cell of a sheet's row that a worked-out column shows.
std::size_t WorkedSheetCell(int column);

}  // namespace stormflow::ui
