#pragma once

// A collector read from text, for the tools that write its sheet and its
// profile for checking in real programs: a line of q20 P tcon lcan vcan
// [Hmin [Hmax]], then a line for each section: its name, l, v, the slope
// class (0: < 0,01, 1: 0,01–0,03, 2: > 0,03) and the areas of its parts
// 1..8 (fewer are 0), and for a head with a time of its own, last,
// t=tcon,lcan,vcan; for a pipe, last, p=i (or p=i,n or p=i,n,d; an empty n
// is the collector's); for its ground levels, last, g=z1 or g=z1,z2 (an
// empty z1 is none).

#include <array>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "text/number_text.h"

namespace stormflow::tools {

struct TypedCollector {
    CollectorInputs in;
    std::vector<Section> rows;
};

inline TypedCollector ReadTypedCollector(std::istream& input) {
    std::string line;
    std::getline(input, line);
    std::istringstream common(line);
    std::string q20, P, tcon, lcan, vcan, least, greatest;
    common >> q20 >> P >> tcon >> lcan >> vcan >> least >> greatest;
    CollectorInputs in{ParseInputNumber(q20), ParseInputNumber(P), ParseInputNumber(tcon), ParseInputNumber(lcan),
                       ParseInputNumber(vcan)};
    if (!least.empty()) in.depths.least = ParseInputNumber(least);
    if (!greatest.empty()) in.depths.greatest = ParseInputNumber(greatest);
    std::vector<Section> rows;
    while (std::getline(input, line)) {
        std::istringstream fields(line);
        Section row;
        std::string l, v, slope, area;
        if (!(fields >> row.name >> l >> v >> slope)) continue;
        row.length = ParseInputNumber(l);
        row.velocity = ParseInputNumber(v);
        row.slope = static_cast<SlopeClass>(ParseInputNumber(slope));
        for (int k = 1; k <= kMixPartCount + 3 && fields >> area; ++k) {
            // "p=…" or "t=…": up to three values apart by commas, empty where not given.
            const auto three = [&area] {
                std::istringstream values(area.substr(2));
                std::array<std::string, 3> parts;
                for (std::string& part : parts) std::getline(values, part, ',');
                return parts;
            };
            if (area.rfind("p=", 0) == 0) {
                const auto [i, n, d] = three();
                row.pipeSlope = ParseInputNumber(i);
                if (!n.empty()) row.roughness = ParseInputNumber(n);
                if (!d.empty()) row.fixedDiameter = static_cast<int>(ParseInputNumber(d));
                continue;
            }
            if (area.rfind("g=", 0) == 0) {
                const auto [z1, z2, unused] = three();
                if (!z1.empty()) row.groundStart = ParseInputNumber(z1);
                if (!z2.empty()) row.groundEnd = ParseInputNumber(z2);
                continue;
            }
            if (area.rfind("t=", 0) == 0) {
                const auto [tcon, lcan, vcan] = three();
                row.headTime = HeadTime{ParseInputNumber(tcon), ParseInputNumber(lcan), ParseInputNumber(vcan)};
                continue;
            }
            if (k <= kMixPartCount) row.area.SetArea(static_cast<MixPart>(k), ParseInputNumber(area));
        }
        rows.push_back(row);
    }
    return {in, rows};
}

}  // namespace stormflow::tools
