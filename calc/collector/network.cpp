#include "calc/collector/network.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace stormflow {

std::vector<std::size_t> LayOutNetwork(const std::vector<Section>& rows, CollectorResult& result) {
    std::vector<std::optional<SectionNodes>>& nodes = result.nodes;
    nodes.assign(rows.size(), std::nullopt);

    // The network from the names: a name that is no two nodes, a name
    // repeated, a node left by two sections.
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> byName;
    std::map<std::string, std::vector<std::size_t>> leaving;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        nodes[r] = ParseSectionName(rows[r].name);
        if (!nodes[r]) {
            result.sections[r].network = NetworkFault::NotTwoNodes;
            continue;
        }
        byName[{nodes[r]->from, nodes[r]->to}].push_back(r);
        leaving[nodes[r]->from].push_back(r);
        if (rows[r].incomplete) result.sections[r].network = NetworkFault::Incomplete;
    }
    for (const auto& [name, named] : byName) {
        if (named.size() > 1) {
            for (const std::size_t r : named) result.sections[r].network = NetworkFault::RepeatedName;
        }
    }
    for (const auto& entry : leaving) {
        const std::vector<std::size_t>& from = entry.second;
        // Two names leaving one node; one name twice is a name repeated. The
        // first in the table keeps the node and calculates; a later one,
        // typed after it, is the one that breaks the tree, whatever else it lacks.
        const std::string& first = nodes[from.front()]->to;
        for (const std::size_t r : from) {
            NetworkFault& fault = result.sections[r].network;
            if (nodes[r]->to != first && (fault == NetworkFault::None || fault == NetworkFault::Incomplete)) fault = NetworkFault::TwoLeaving;
        }
    }
    // What flows into each section: every placed section ending at its upstream node.
    std::map<std::string, std::vector<std::size_t>> ending;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (nodes[r]) ending[nodes[r]->to].push_back(r);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r]) continue;
        const auto found = ending.find(nodes[r]->from);
        if (found == ending.end()) continue;
        // By their names, so that the sums come out the same whatever the rows' order.
        std::vector<std::size_t>& incoming = result.sections[r].incoming = found->second;
        std::stable_sort(incoming.begin(), incoming.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(nodes[a]->from, nodes[a]->to) < std::tie(nodes[b]->from, nodes[b]->to);
        });
    }

    // The order of the calculation: a section after all that flow into it.
    // Sections never reached lie on a loop or below one.
    std::vector<int> waiting(rows.size(), 0);
    std::vector<std::size_t> ready;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r]) continue;
        waiting[r] = static_cast<int>(result.sections[r].incoming.size());
        if (waiting[r] == 0) ready.push_back(r);
    }
    std::vector<std::size_t> order;
    while (!ready.empty()) {
        const std::size_t r = ready.back();
        ready.pop_back();
        order.push_back(r);
        // Every section that this one flows into.
        if (const auto down = leaving.find(nodes[r]->to); down != leaving.end()) {
            for (const std::size_t d : down->second) {
                if (--waiting[d] == 0) ready.push_back(d);
            }
        }
    }
    // A section never reached still waits for one that flows into it. It
    // lies on a loop when following the sections downstream from it comes
    // back to it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r] || waiting[r] == 0) continue;
        std::size_t at = r;
        bool onLoop = false;
        for (std::size_t steps = 0; steps <= rows.size(); ++steps) {
            const auto next = leaving.find(nodes[at]->to);
            if (next == leaving.end()) break;
            at = next->second.front();
            if (at == r) {
                onLoop = true;
                break;
            }
        }
        SectionResult& section = result.sections[r];
        if (section.network == NetworkFault::None) section.network = onLoop ? NetworkFault::Loop : NetworkFault::UpstreamFault;
    }
    return order;
}

std::vector<std::size_t> OutletsOf(const std::vector<Section>& rows, const CollectorResult& result) {
    const auto nodeOf = [&](std::size_t r) { return r < result.nodes.size() ? result.nodes[r] : ParseSectionName(rows[r].name); };
    std::map<std::string, bool> left;  // the nodes some section leaves
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (const std::optional<SectionNodes> nodes = nodeOf(r)) left[nodes->from] = true;
    }
    std::vector<std::size_t> outlets;
    for (std::size_t r = 0; r < rows.size() && r < result.sections.size(); ++r) {
        const std::optional<SectionNodes> nodes = nodeOf(r);
        if (nodes && result.sections[r].Calculated() && !left.count(nodes->to)) outlets.push_back(r);
    }
    return outlets;
}

std::vector<std::vector<std::size_t>> OutletWells(const std::vector<Section>& rows, const std::vector<std::size_t>& outlets) {
    std::vector<std::vector<std::size_t>> wells;
    std::map<std::string, std::size_t> byNode;
    for (const std::size_t r : outlets) {
        const std::string node = ParseSectionName(rows[r].name)->to;
        const auto [at, added] = byNode.emplace(node, wells.size());
        if (added) wells.emplace_back();
        wells[at->second].push_back(r);
    }
    return wells;
}

}  // namespace stormflow
