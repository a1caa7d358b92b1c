#pragma once

// Which areas a drained area of several kinds of surface can hold so that
// its sheet checks out by hand. The reviewer adds the written Fi and the
// written Zi·Fi exactly; the program adds doubles, which hold about 15
// significant digits. So every Fi must end no finer than the total's
// fourteenth significant digit, where the double sums still give the
// written sums. An area below a square metre is no real surface at all,
// and the total has a largest value (below).
//
// One rule for every place an area of a kind is taken: the kinds' dialog,
// a pasted sheet's table, and the writer of the sheet, which is never given
// a mix that breaks it.

#include <optional>
#include <string>

#include "calc/surface_mix.h"

namespace stormflow {

// 1 m², in ha.
inline constexpr double kSmallestKindArea = 0.0001;
// The largest total the kinds' areas are taken for, 1 000 km², of one kind
// or several. No rain sewer drains more to one point, and above it the
// flows of a city's rain reach tens of millions of l/s, whose two decimals
// doubles no longer certify through the lines that give them. (The F box of
// the window reads any area, as it always has.)
inline constexpr double kLargestMixArea = 100000;
// The significant digits of the total down to the finest digit of any Fi.
inline constexpr int kMixAreaDigits = 14;

// Why this part's area cannot stand beside the others' ("Меньше 1 м²: не
// меньше 0,0001 га", "Рядом с другими видами — кратно 0,000000001 га");
// none where it can, where it is the only part with an area, or has none.
std::optional<std::string> KindAreaRefusal(const SurfaceMix& mix, MixPart part);

// Why the kinds' total cannot be taken: "Сумма площадей видов — не больше
// 100000 га"; none where it can, or where no kind has an area.
std::optional<std::string> MixTotalRefusal(const SurfaceMix& mix);

// The first part whose area cannot, named ("Газоны: площадь меньше 1 м², а
// нужно не меньше 0,0001 га"), or else why the total cannot.
std::optional<std::string> MixAreaRefusal(const SurfaceMix& mix);

}  // namespace stormflow
