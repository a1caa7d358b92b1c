#pragma once

// Rows of the collector's table as a test types them.

#include <string>

#include "text/collector/table.h"

namespace stormflow::typed {

// A row of lawns and roofs (the kinds the tests use most), its slope below 0,01.
inline SectionTexts Row(std::string name, std::string l, std::string v, std::string lawns = "", std::string roofs = "") {
    SectionTexts row{std::move(name), std::move(l), std::move(v), SlopeClass::Below001, {}};
    row.areas[0] = std::move(lawns);
    row.areas[6] = std::move(roofs);
    return row;
}

// The help's rain: q20 80, P 1, tcon 5, lcan 100, vcan 0,8.
inline const CollectorTexts kRain{"80", "1", "5", "100", "0.8"};

}  // namespace stormflow::typed
