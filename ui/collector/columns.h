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
    kLeastDepthOfPipe,
    kDrop,
    kWellsBetween,
    kColumnCount
};

inline bool Typed(int column) { return column < kTp; }

// Tab's route through a row, the same in every row: lp, vp, the slope, the
// kinds, the pipe's i and the ground at both ends. The columns few rows use
// (the name, which is proposed, a head's own times, own n, a fixed d) are
// reached by the arrows, Home or the mouse.
inline constexpr int kTabRoute[] = {kLength,       kVelocity,         kSlope,        kFirstArea,    kFirstArea + 1,
                                    kFirstArea + 2, kFirstArea + 3,   kFirstArea + 4, kFirstArea + 5, kFirstArea + 6,
                                    kFirstArea + 7, kPipeSlope,       kGroundStart,   kGroundEnd};
static_assert(kFirstArea + kMixPartCount == kHeadTcon, "the route takes every kind");

// A column's head as the table shows it, and what it means (its tooltip).
const char* ColumnHead(int column);
const char* ColumnMeaning(int column);
// The cell of a sheet's row that a worked-out column shows; kNotOnSheet for
// one the window works out of the levels itself (Hmin of the pipe, the drop,
// the wells between its ends), which the sheet's note names.
inline constexpr std::size_t kNotOnSheet = static_cast<std::size_t>(-1);
std::size_t WorkedSheetCell(int column);

}  // namespace stormflow::ui
