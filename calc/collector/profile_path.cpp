/*
 * Follows the collector's network in both directions, with a section known throughout by its table
 * row, the same index in the rows and in the result's sections. Downwards, node names are matched
 * once into a link from each calculated section to the one below, and a path is read off by
 * following these links from a head. Upwards, the main collector's head is found from an outlet
 * through the sections' incoming lists, comparing tr.
 */
#include "calc/collector/profile_path.h"

#include <algorithm>
#include <map>
#include <string>

#include "calc/collector/network.h"

namespace stormflow {

WayDown WayDownOf(const std::vector<Section>& rows, const CollectorResult& result) {
    // The first in the table that leaves a node (a second one leaving it is a fault, not calculated).
    std::map<std::string, std::size_t> leaving;
    // A row left empty here is not calculated or has no nodes to read, so it neither receives a
    // link nor is linked to.
    std::vector<std::optional<SectionNodes>> nodes(rows.size());
    for (std::size_t r = 0; r < rows.size() && r < result.sections.size(); ++r) {
        if (!result.sections[r].Calculated()) continue;
        nodes[r] = r < result.nodes.size() ? result.nodes[r] : ParseSectionName(rows[r].name);
        if (nodes[r]) leaving.emplace(nodes[r]->from, r);
    }
    WayDown way;
    way.next.resize(rows.size());
    // A second pass, since the section below may stand higher in the table. With 1 to 2 in row 0
    // and 2 to 3 in row 1, next[0] is 1 and next[1] stays empty.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r]) continue;
        if (const auto down = leaving.find(nodes[r]->to); down != leaving.end()) way.next[r] = down->second;
    }
    return way;
}

std::vector<std::size_t> ProfileHeads(const std::vector<Section>& rows, const CollectorResult& result) {
    std::vector<std::size_t> heads;
    for (std::size_t r = 0; r < rows.size() && r < result.sections.size(); ++r) {
        if (result.sections[r].Calculated() && result.sections[r].incoming.empty()) heads.push_back(r);
    }
    return heads;
}

std::optional<std::size_t> MainHead(const std::vector<Section>& rows, const CollectorResult& result) {
    const std::vector<std::size_t> outlets = OutletsOf(rows, result);
    if (outlets.empty()) return std::nullopt;
    // Of outlets with equal tr the first is kept; length settles ties only further up.
    std::size_t at = *std::max_element(outlets.begin(), outlets.end(),
                                       [&](std::size_t a, std::size_t b) { return result.sections[a].tr < result.sections[b].tr; });
    // The length of each section's longest path up, to settle a tie of tr.
    std::map<std::size_t, double> upLength;
    const auto lengthUp = [&](auto&& self, std::size_t r) -> double {
        if (const auto known = upLength.find(r); known != upLength.end()) return known->second;
        double longest = 0;
        for (const std::size_t up : result.sections[r].incoming) {
            if (result.sections[up].Calculated()) longest = std::max(longest, self(self, up));
        }
        // Kept for later ties: a length of 30 below branches of 50 and 20 gives 80.
        return upLength[r] = rows[r].length + longest;
    };
    // The bound ends the climb even if the incoming lists formed a loop.
    for (std::size_t steps = 0; steps <= rows.size(); ++steps) {
        std::optional<std::size_t> next;
        for (const std::size_t up : result.sections[at].incoming) {
            if (!result.sections[up].Calculated()) continue;
            const double tr = result.sections[up].tr;
            if (!next || tr > result.sections[*next].tr ||
                (tr == result.sections[*next].tr && lengthUp(lengthUp, up) > lengthUp(lengthUp, *next))) {
                next = up;
            }
        }
        if (!next) return at;
        at = *next;
    }
    return at;
}

std::vector<std::size_t> PathDown(const std::vector<Section>& rows, const CollectorResult& result, std::size_t head,
                                  const std::vector<std::size_t>& until) {
    return PathDown(rows, result, WayDownOf(rows, result), head, until);
}

std::vector<std::size_t> PathDown(const std::vector<Section>& rows, const CollectorResult& result, const WayDown& way, std::size_t head,
                                  const std::vector<std::size_t>& until) {
    std::vector<std::size_t> path;
    std::optional<std::size_t> at = head;
    // Tested before the section is added, so a head that is itself in until gives an empty path;
    // the size limit stops a loop of links.
    while (at && *at < result.sections.size() && result.sections[*at].Calculated() &&
           std::find(until.begin(), until.end(), *at) == until.end() && path.size() < rows.size()) {
        path.push_back(*at);
        at = *at < way.next.size() ? way.next[*at] : std::nullopt;
    }
    return path;
}

}  // namespace stormflow
