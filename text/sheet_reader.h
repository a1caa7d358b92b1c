#pragma once

// Reads a calculation sheet back: the inputs, the surface or the kinds with
// their areas, and every value the sheet writes, with the digits it writes
// them with. It finds each line by the names and labels the sheet is
// written with, so that what it reads is what the program writes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/runoff.h"

namespace stormflow {

// What the sheet writes a value as, and what it is.
enum class SheetValueKind {
    Coefficient,  // n, β, γ, mr, Zmid or a kind's Zi: the program's own, or another's
    Result,       // worked out from the inputs
};

struct SheetValue {
    std::string name;     // as a message names it: "qr", "Zi·Fi (Газоны)"
    std::string written;  // as written, with a full stop: "726.054"
    std::string unit;     // "л/с", or empty
    SheetValueKind kind;
    // Which value it is: a formula line, a result row, a coefficient, a
    // cell of the kinds' table.
    enum class Of { A, Flow, DesignFlow, ResultRow, N, Beta, Gamma, Mr, Zmid, KindZ, KindProduct, AreaSum, ProductSum };
    Of of;
    int row = 0;                             // the result row 1..5
    MixPart part = MixPart::Lawn;  // the part of a table cell
};

struct PastedSheet {
    // The inputs as a user types them, with full stops: q20, P, tr, F.
    std::array<std::string, 4> inputTexts;
    // The one surface, when the sheet has no mix.
    SurfaceKind surface = SurfaceKind::RoofOrAsphalt;
    // The kinds' areas as written, for a drained area of several kinds.
    std::optional<SurfaceMix> mix;
    // Whether its table writes roofs and asphalt in one row, as sheets of
    // 1.3.0 and before do: that row's area is read as the roofs'.
    bool roofsWithAsphalt = false;
    std::vector<SheetValue> values;
};

struct SheetReading {
    std::optional<PastedSheet> sheet;
    // Why there is none: no sheet at all, or the line that is missing or
    // holds no number.
    std::string reason;
};

inline constexpr const char* kNoSheetReason = "В буфере обмена нет расчета";

// From the clipboard's text, or its HTML.
SheetReading ReadSheet(std::string_view pasted, bool html);

}  // namespace stormflow
