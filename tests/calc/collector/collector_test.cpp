// A collector, section by section: the network from the names, its faults,
// and each section's times, areas and flows against a calculation written
// here from the rule's words.
#include "calc/collector/collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/calc/by_hand.h"
#include "tests/calc/mix_fixture.h"

namespace stormflow {
namespace {

using K = MixPart;

Section SectionOf(std::string name, double l, double v, SurfaceMix area, SlopeClass slope = SlopeClass::Below001) {
    return {std::move(name), l, v, slope, area};
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(CollectorNames, TwoNodesWithADashBetween) {
    const struct {
        const char* name;
        std::optional<SectionNodes> nodes;
    } cases[] = {
        {"1–2", SectionNodes{"1", "2"}},    {"1-2", SectionNodes{"1", "2"}},     {"1—2", SectionNodes{"1", "2"}},
        {" 12 – 3а ", SectionNodes{"12", "3а"}}, {"К1-К2", SectionNodes{"К1", "К2"}}, {"ab12-CD3", SectionNodes{"ab12", "CD3"}},
        {"1-2-3", std::nullopt},            {"1–2—3", std::nullopt},             {"12", std::nullopt},
        {"-2", std::nullopt},               {"1-", std::nullopt},                {"1-1", std::nullopt},
        {"1 2-3", std::nullopt},            {"1.2-3", SectionNodes{"1.2", "3"}}, {"", std::nullopt},
        {"1234567890123-1", std::nullopt},  {"123456789012-1", SectionNodes{"123456789012", "1"}},
        // Node names as drawings write them: full stops inside, and hyphens inside where a dash splits the nodes.
        {"5.1–5.2", SectionNodes{"5.1", "5.2"}}, {"К-1–К-2", SectionNodes{"К-1", "К-2"}},
        {"кол.5–кол.6", SectionNodes{"кол.5", "кол.6"}}, {"К-1 — К-2", SectionNodes{"К-1", "К-2"}},
        {"10−11", SectionNodes{"10", "11"}}, {"1-2–3", SectionNodes{"1-2", "3"}},
        {"К-1-К-2", std::nullopt},          {".1–2", std::nullopt},              {"1.–2", std::nullopt},
        {"1–-2", std::nullopt},             {"1−2−3", std::nullopt},             {"10–10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSectionName(c.name), c.nodes) << c.name;
}

const CollectorInputs kRain{80, 1, 5, 100, 0.8};

// K for rain that falls unevenly, as the table gives it: 0,95 for
// 500 ha, 0,90 for 1000, 0,85 for 2000, 0,80 for 4000, 0,70 for 6000, 0,60
// for 8000 and 0,55 for 10 000; between two points the one below; 1 below 500.
double KByHand(double F) {
    const std::pair<double, double> table[] = {{500, 0.95}, {1000, 0.90}, {2000, 0.85}, {4000, 0.80}, {6000, 0.70}, {8000, 0.60}, {10000, 0.55}};
    double K = 1;
    for (const auto& [area, k] : table) {
        if (F >= area) K = k;
    }
    return K;
}

// At, between and beyond the points of K's table, and turned off.
TEST(Collector, ALargeAreasFlowIsTakenTimesK) {
    const struct {
        double F, K;
    } cases[] = {{499.99, 1}, {500, 0.95}, {750, 0.95}, {999.9, 0.95}, {1000, 0.90}, {1999, 0.90}, {2000, 0.85},
                 {4000, 0.80}, {5999, 0.80}, {6000, 0.70}, {8000, 0.60}, {9999, 0.60}, {10000, 0.55}, {25000, 0.55}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnevenRainCoefficient(c.F), c.K) << c.F;
        CollectorInputs rain = kRain;
        for (const bool on : {true, false}) {
            rain.unevenRain = on;
            const CollectorResult result = ComputeCollector(rain, {SectionOf("1–2", 300, 1.2, MixOf({{K::Lawn, c.F}}))});
            const SectionResult& s = result.sections[0];
            ASSERT_TRUE(s.Calculated());
            const double K = on ? c.K : 1.0;
            EXPECT_EQ(s.K, K) << c.F;
            const double flow = K == 1 ? s.runoff.qr : by_hand::Written(static_cast<long double>(K) * s.runoff.qr, 2);
            EXPECT_EQ(s.unevenQr, flow) << c.F;
            EXPECT_EQ(s.designFlow, by_hand::Written(static_cast<long double>(s.runoff.beta) * flow, 2)) << c.F;
        }
    }
}

// Worked exactly, one section is the main window's calculation of the same
// inputs with tr = tcon + tcan + tp, to the last bit. Worked as written
// (the collector's way), each value is worked from the written ones before
// it, at its column's decimals.
TEST(Collector, OneSectionIsTheWindowsCalculationOrItsWrittenCells) {
    const SurfaceMix mixes[] = {MixOf({{K::Roofs, 10}}), MixOf({{K::Lawn, 0.1}, {K::GroundSurface, 0.2}}),
                                MixOf({{K::Lawn, 3}, {K::GravelPath, 1.25}, {K::Roofs, 6}})};
    const CollectorInputs rains[] = {kRain, {80, 0.5, 10, 0, 0}, {120, 5, 3, 250, 1.1}};
    for (CollectorInputs rain : rains) {
        for (const SurfaceMix& mix : mixes) {
            for (const SlopeClass slope : {SlopeClass::Below001, SlopeClass::From001To003, SlopeClass::Above003}) {
                const auto qcalOf = [slope](const RunoffResults& r) {
                    return slope == SlopeClass::Below001 ? SlopeFlowLow(r) : slope == SlopeClass::From001To003 ? SlopeFlowMid(r) : SlopeFlowHigh(r);
                };
                rain.working = CellWorking::Exact;
                const CollectorResult exact = ComputeCollector(rain, {SectionOf("1–2", 120, 0.9, mix, slope)});
                ASSERT_EQ(exact.sections.size(), 1u);
                const SectionResult& s = exact.sections[0];
                ASSERT_TRUE(s.Calculated());
                const double tcan = rain.lcan == 0 ? 0 : 0.021 * (rain.lcan / rain.vcan);
                const double tr = (rain.tcon + tcan) + 0.017 * (120 / 0.9);
                EXPECT_EQ(Bits(s.tr), Bits(tr));
                const RunoffInputs in{rain.q20, rain.P, tr, MixArea(mix), SurfaceKind::Lawn};
                const RunoffResults window = ComputeRunoff(in, mix);
                EXPECT_EQ(Bits(s.runoff.qr), Bits(window.qr));
                EXPECT_EQ(Bits(s.runoff.Zmid), Bits(window.Zmid));
                EXPECT_EQ(Bits(s.qcal), Bits(qcalOf(window)));
                EXPECT_EQ(Bits(s.designFlow), Bits(qcalOf(window)));
                EXPECT_FALSE(s.takenFrom);

                rain.working = CellWorking::AsWritten;
                const CollectorResult written = ComputeCollector(rain, {SectionOf("1–2", 120, 0.9, mix, slope)});
                const SectionResult& w = written.sections[0];
                const double writtenTcan = rain.lcan == 0 ? 0 : by_hand::Written(0.021L * rain.lcan / rain.vcan, 2);
                const double tp = by_hand::Written(0.017L * 120 / 0.9L, 2);
                EXPECT_EQ(w.tcan, writtenTcan);
                EXPECT_EQ(w.tp, tp);
                EXPECT_EQ(w.tr, by_hand::Written(static_cast<long double>(rain.tcon) + writtenTcan + tp, 2));
                const by_hand::Flow flow = by_hand::WrittenFlow(rain.q20, rain.P, mix, w.tr);
                EXPECT_EQ(written.A, flow.A);
                EXPECT_EQ(w.runoff.Zmid, flow.Zmid);
                EXPECT_EQ(w.runoff.qr, flow.qr);
                const long double byBeta = slope == SlopeClass::Above003 ? 1.0L : slope == SlopeClass::From001To003 ? 1.15L * w.runoff.beta : w.runoff.beta;
                EXPECT_EQ(w.designFlow, by_hand::Written(byBeta * flow.qr, 2));
            }
        }
    }
}

// Where the flow would fall downstream, the larger qr from upstream is
// taken, and the section says whose it is.
TEST(Collector, AJunctionWhereTheFlowWouldFallTakesTheUpstreamFlow) {
    // A big block of roofs drains into a long, slow section with hardly any
    // area of its own: its longer rain gives a smaller flow.
    const std::vector<Section> rows{
        SectionOf("2–3", 2000, 0.4, MixOf({{K::Lawn, 0.01}})),
        SectionOf("1–2", 50, 1.2, MixOf({{K::Roofs, 20}})),
    };
    const CollectorResult result = ComputeCollector(kRain, rows);
    const SectionResult &down = result.sections[0], &up = result.sections[1];
    ASSERT_TRUE(down.Calculated() && up.Calculated());
    EXPECT_EQ(down.incoming, std::vector<std::size_t>{1});
    EXPECT_LT(down.qcal, up.qcal);
    EXPECT_EQ(down.designFlow, up.qcal);
    // On the same slope, the upstream qr taken gives the same flow as its design flow.
    EXPECT_EQ(down.qrFrom, 1u);
    EXPECT_FALSE(down.takenFrom);
    EXPECT_FALSE(up.takenFrom || up.qrFrom);
    // The calculation went upstream first, whatever the rows' order.
    EXPECT_EQ(result.order, (std::vector<std::size_t>{1, 0}));
}

// Where the terrain steepens downstream, the part of the area that gives
// the largest qr is taken on the steeper ground: its slope's flow of that qr,
// not the flatter design flow that flows in. Where it flattens, the larger
// design flow from above holds.
TEST(Collector, TheLargestQrAboveIsTakenOnASteeperSlope) {
    const CollectorInputs rain{80, 1, 5, 0, 0};
    const auto rows = [](SlopeClass head, SlopeClass outlet) {
        return std::vector<Section>{
            SectionOf("1–2", 400, 0.8, MixOf({{K::Lawn, 4}, {K::Roofs, 12}, {K::Asphalt, 6}}), head),
            SectionOf("2–3", 1800, 0.6, MixOf({{K::Lawn, 0.3}}), SlopeClass::Below001),
            SectionOf("3–4", 150, 1, MixOf({{K::GravelPath, 0.2}}), outlet),
        };
    };
    const CollectorResult steeper = ComputeCollector(rain, rows(SlopeClass::Below001, SlopeClass::Above003));
    const SectionResult &head = steeper.sections[0], &outlet = steeper.sections[2];
    ASSERT_TRUE(head.Calculated() && outlet.Calculated());
    EXPECT_NEAR(head.runoff.qr, 1809.29, 0.005);
    EXPECT_NEAR(head.designFlow, 1176.04, 0.005);
    EXPECT_LT(outlet.runoff.qr, head.runoff.qr);
    EXPECT_EQ(outlet.largestQr, head.runoff.qr);
    EXPECT_EQ(outlet.qrFrom, 0u);
    // On ground steeper than 0,03 the design flow is qr itself.
    EXPECT_EQ(outlet.designFlow, head.runoff.qr);
    EXPECT_FALSE(outlet.takenFrom);
    EXPECT_EQ(steeper.sections[1].qrFrom, 0u);

    const CollectorResult flatter = ComputeCollector(rain, rows(SlopeClass::Above003, SlopeClass::Below001));
    const SectionResult &steepHead = flatter.sections[0], &flatOutlet = flatter.sections[2];
    EXPECT_EQ(steepHead.designFlow, steepHead.runoff.qr);
    EXPECT_EQ(flatOutlet.qrFrom, 0u);
    EXPECT_NEAR(flatOutlet.slopeFlow, steepHead.runoff.beta * steepHead.runoff.qr, 0.005);
    EXPECT_EQ(flatOutlet.designFlow, steepHead.runoff.qr);
    EXPECT_EQ(flatOutlet.takenFrom, 0u);
}

// Each fault of the network marks its rows with its reason; the rest
// calculates, and whatever flows from a faulty row says so.
TEST(Collector, NetworkFaultsMarkTheirRowsAndTheRestCalculates) {
    const SurfaceMix block = MixOf({{K::Roofs, 2}});
    const std::vector<Section> rows{
        SectionOf("1–2", 100, 1, block),   // 0: sound
        SectionOf("2–3", 100, 1, block),   // 1: sound, below 0
        SectionOf("5–6", 100, 1, block),   // 2: repeated
        SectionOf("5-6", 100, 1, block),   // 3: repeated (another dash)
        SectionOf("6–7", 100, 1, block),   // 4: below the repeated name
        SectionOf("8–9", 100, 1, block),   // 5: the first to leave 8
        SectionOf("8–10", 100, 1, block),  // 6: a second leaving 8
        SectionOf("11–12", 100, 1, block), // 7: a loop
        SectionOf("12–11", 100, 1, block), // 8: a loop
        SectionOf("11 12", 100, 1, block), // 9: no two nodes
        SectionOf("3–4", 100, 1, block),   // 10: sound, below 1
    };
    const CollectorResult result = ComputeCollector(kRain, rows);
    const NetworkFault expected[] = {
        NetworkFault::None,       NetworkFault::None,       NetworkFault::RepeatedName, NetworkFault::RepeatedName,
        NetworkFault::UpstreamFault, NetworkFault::None, NetworkFault::TwoLeaving, NetworkFault::Loop,
        NetworkFault::Loop,       NetworkFault::NotTwoNodes, NetworkFault::None,
    };
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(result.sections[r].network, expected[r]) << rows[r].name;
    for (const std::size_t r : {0, 1, 5, 10}) EXPECT_TRUE(result.sections[r].Calculated()) << rows[r].name;
    // 3–4 holds the area of all three sound sections.
    EXPECT_DOUBLE_EQ(result.sections[10].F, 6);
    // A section below one that cannot be calculated cannot be either.
    const CollectorResult broken = ComputeCollector(kRain, {SectionOf("1–2", 100, 0, block), SectionOf("2–3", 100, 1, block)});
    EXPECT_EQ(broken.sections[0].fault, FaultKind::DivisionByZero);
    EXPECT_EQ(broken.sections[1].network, NetworkFault::UpstreamFault);
    // A section with a value not known stands in the network: the sections below it do not calculate without it.
    Section unknown = SectionOf("1–2", 100, 1, block);
    unknown.incomplete = true;
    const CollectorResult partly = ComputeCollector(kRain, {unknown, SectionOf("2–3", 100, 1, block), SectionOf("5–6", 100, 1, block)});
    EXPECT_EQ(partly.sections[0].network, NetworkFault::Incomplete);
    EXPECT_EQ(partly.sections[1].network, NetworkFault::UpstreamFault);
    EXPECT_TRUE(partly.sections[2].Calculated());
    // Gutters with a length and no velocity: nothing calculates.
    const CollectorResult noGutters = ComputeCollector({80, 1, 5, 100, 0}, {SectionOf("1–2", 100, 1, block)});
    EXPECT_EQ(noGutters.tcanFault, FaultKind::DivisionByZero);
    EXPECT_FALSE(noGutters.sections[0].Calculated());
    // Without gutters their velocity is not read.
    EXPECT_TRUE(ComputeCollector({80, 1, 5, 0, 0}, {SectionOf("1–2", 100, 1, block)}).sections[0].Calculated());
}

// Small networks whose every row has the same fault, or whose faults lie
// side by side: each row says its own.
TEST(Collector, EachRowOfASmallFaultyNetworkSaysItsOwnFault) {
    const SurfaceMix lawn = MixOf({{K::Lawn, 1}});
    const struct {
        std::vector<const char*> names;
        std::vector<NetworkFault> faults;
    } cases[] = {
        // A loop that takes in every row: nothing flows into it from outside.
        {{"1–2", "2–3", "3–1"}, {NetworkFault::Loop, NetworkFault::Loop, NetworkFault::Loop}},
        {{"1–2", "2–1"}, {NetworkFault::Loop, NetworkFault::Loop}},
        // A loop with a section flowing in and one flowing out.
        {{"0–1", "1–2", "2–1", "2–5"}, {NetworkFault::None, NetworkFault::Loop, NetworkFault::Loop, NetworkFault::TwoLeaving}},
        // A name repeated beside a second section leaving the same node.
        {{"1–2", "1–2", "1–3"}, {NetworkFault::RepeatedName, NetworkFault::RepeatedName, NetworkFault::TwoLeaving}},
        // Sections below a loop do not lie on it: they say that what flows into them does not calculate.
        {{"1–2", "2–3", "3–1", "3–4", "4–5", "6–4"},
         {NetworkFault::Loop, NetworkFault::Loop, NetworkFault::Loop, NetworkFault::TwoLeaving, NetworkFault::UpstreamFault,
          NetworkFault::None}},
        {{"7–8", "8–7", "8–9", "9–10"}, {NetworkFault::Loop, NetworkFault::Loop, NetworkFault::TwoLeaving, NetworkFault::UpstreamFault}},
        // The later of two leaving one node is the one marked, even while it lacks a value; the first still calculates.
        {{"2–3", "3–4", "3–5"}, {NetworkFault::None, NetworkFault::None, NetworkFault::TwoLeaving}},
    };
    for (const auto& c : cases) {
        std::vector<Section> rows;
        for (const char* name : c.names) rows.push_back(SectionOf(name, 100, 1, lawn));
        const CollectorResult result = ComputeCollector(kRain, rows);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(result.sections[r].network, c.faults[r]) << rows[r].name << " among " << c.names.size();
        }
    }
}

// Generated collectors: trees of up to 200 sections with branches, areas of
// random kinds, rows in random order. Every section's values are worked out
// again here from the rule's words: its area is its own and that of every
// section upstream of it; its tr is the longest time from a head to its
// end: the head's tcon + tcan (its own, where it has them, else the
// collector's) and 0,017 · Σ(l / v) along the way; its flow is
// the one-point flow of that area and tr; its qr taken is the largest at or
// above it, turned into a flow by its own slope, and its design flow the
// larger of that and the design flows flowing into it.
TEST(Collector, EverySectionAgreesWithTheRuleWorkedByHand) {
    std::mt19937_64 rng(28);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals); };
    int checked = 0, taken = 0, dry = 0, largerQr = 0, ownHeads = 0, ownIgnored = 0;
    for (int collector = 0; collector < 60; ++collector) {
        const int count = pick(1, 200);
        // Node i + 1 drains into a node below it: a tree whose outlet is node 0.
        std::vector<Section> rows;
        std::vector<int> into(static_cast<std::size_t>(count) + 1, -1);
        for (int node = 1; node <= count; ++node) {
            const int down = node == 1 ? 0 : pick(std::max(0, node - 8), node - 1);
            into[static_cast<std::size_t>(node)] = down;
            SurfaceMix area;
            for (int kinds = pick(1, 3); kinds > 0; --kinds) {
                area.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), typed(uniform(0.01, 30), pick(0, 3)));
            }
            const char* dashes[] = {"–", "-", "—"};
            rows.push_back(SectionOf(std::to_string(node) + dashes[pick(0, 2)] + std::to_string(down), typed(uniform(20, 400), pick(0, 1)),
                                     typed(uniform(0.6, 3), 2), area, static_cast<SlopeClass>(pick(0, 2))));
        }
        std::shuffle(rows.begin(), rows.end(), rng);
        const CollectorInputs rain{typed(uniform(40, 200), pick(0, 2)), pick(0, 1) ? 0.5 : typed(uniform(1, 3), 1), typed(uniform(3, 10), 0),
                                   pick(0, 1) ? 0.0 : typed(uniform(20, 300), 0), typed(uniform(0.5, 2), 1)};
        // By hand: the row of each node's section, and the sections draining into each node.
        std::map<int, std::size_t> rowOf;
        std::map<int, std::vector<int>> above;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int node = std::stoi(rows[r].name);
            rowOf[node] = r;
            above[into[static_cast<std::size_t>(node)]].push_back(node);
        }
        // Some heads with a time of their own; now and then a section below
        // given one too, which it cannot take: its start is its inflow's.
        for (Section& row : rows) {
            const bool head = above[std::stoi(row.name)].empty();
            if (pick(0, head ? 2 : 20) == 0) row.headTime = HeadTime{typed(uniform(3, 15), 0), pick(0, 1) ? 0.0 : typed(uniform(20, 400), 0), typed(uniform(0.4, 2), 1)};
            if (row.headTime) head ? ++ownHeads : ++ownIgnored;
        }
        const CollectorResult result = ComputeCollector(rain, rows);
        // Every time as written: to 0,01 min, each from the written ones before it.
        const auto time = [](long double t) { return by_hand::Written(t, 2); };
        const double tcan = rain.lcan == 0 ? 0 : time(0.021L * rain.lcan / rain.vcan);
        const auto startOf = [&](const Section& head) -> long double {
            if (!head.headTime) return time(static_cast<long double>(rain.tcon) + tcan);
            const double own = head.headTime->lcan == 0 ? 0 : time(0.021L * head.headTime->lcan / head.headTime->vcan);
            return time(static_cast<long double>(head.headTime->tcon) + own);
        };
        std::function<void(int, std::vector<int>&)> upstream = [&](int node, std::vector<int>& all) {
            all.push_back(node);
            for (const int up : above[node]) upstream(up, all);
        };
        std::map<int, double> designFlowOf;  // filled from the heads down: nodes drain to lower ones
        std::function<long double(int)> longestPipes = [&](int node) -> long double {
            const Section& row = rows[rowOf[node]];
            long double longest = above[node].empty() ? startOf(row) : 0;
            for (const int up : above[node]) longest = std::max(longest, longestPipes(up));
            return time(longest + time(0.017L * row.length / row.velocity));
        };
        for (int node = count; node >= 1; --node) {
            const SectionResult& s = result.sections[rowOf[node]];
            ASSERT_TRUE(s.Calculated()) << rows[rowOf[node]].name << " network " << static_cast<int>(s.network) << " fault " << (s.fault ? static_cast<int>(*s.fault) : -1);
            std::vector<int> all;
            upstream(node, all);
            SurfaceMix area;
            for (const int n : all) {
                for (int k = 1; k <= kMixPartCount; ++k) {
                    const auto part = static_cast<MixPart>(k);
                    area.SetArea(part, area.AreaOf(part) + rows[rowOf[n]].area.AreaOf(part));
                }
            }
            const double tr = static_cast<double>(longestPipes(node));
            EXPECT_EQ(s.headTimeNotTaken, rows[rowOf[node]].headTime && !above[node].empty());
            for (int k = 1; k <= kMixPartCount; ++k) {
                const auto part = static_cast<MixPart>(k);
                EXPECT_NEAR(s.mix.AreaOf(part), area.AreaOf(part), 1e-12 * std::max(1.0, area.AreaOf(part)));
            }
            EXPECT_EQ(s.tr, tr);
            if (MixArea(area) == 0) {
                // No area drains to it yet: no flow.
                EXPECT_EQ(s.runoff.qr, 0.0);
                ++dry;
            } else {
                const by_hand::Flow hand = by_hand::WrittenFlow(rain.q20, rain.P, area, tr);
                EXPECT_EQ(s.runoff.Zmid, hand.Zmid);
                EXPECT_EQ(s.runoff.qr, hand.qr);
            }
            // For 500 ha and more, its qr times K of its F, as written.
            const auto unevenQr = [&](int n, double qr) {
                const double K = KByHand(result.sections[rowOf[n]].F);
                return K == 1 ? qr : by_hand::Written(static_cast<long double>(K) * qr, 2);
            };
            EXPECT_EQ(s.unevenQr, unevenQr(node, s.runoff.qr));
            // Its qr is the largest K·qr at or above it; its own slope turns
            // that into its flow; its design flow is the larger of that and
            // the design flows of the sections flowing into it.
            double largestQr = -1;
            std::size_t qrWhose = 0;
            for (const int n : all) {
                const SectionResult& other = result.sections[rowOf[n]];
                const double flow = unevenQr(n, other.runoff.qr);
                if (flow > largestQr || (flow == largestQr && n == node)) {
                    largestQr = flow;
                    qrWhose = rowOf[n];
                }
            }
            EXPECT_EQ(s.largestQr, largestQr);
            const double beta = s.runoff.beta;
            const SlopeClass slope = rows[rowOf[node]].slope;
            const double slopeFlow = by_hand::Written(slope == SlopeClass::Below001       ? static_cast<long double>(beta) * largestQr
                                                      : slope == SlopeClass::From001To003 ? static_cast<long double>(beta) * largestQr * 1.15L
                                                                                          : largestQr, 2);
            double fromAbove = -1;
            for (const int up : above[node]) fromAbove = std::max(fromAbove, designFlowOf[up]);
            const double design = std::max(slopeFlow, fromAbove);
            designFlowOf[node] = design;
            EXPECT_EQ(s.designFlow, design);
            if (largestQr > s.unevenQr) {
                ASSERT_TRUE(s.qrFrom);
                EXPECT_EQ(*s.qrFrom, qrWhose);
            } else {
                EXPECT_FALSE(s.qrFrom);
            }
            if (fromAbove > slopeFlow) {
                ++taken;
                ASSERT_TRUE(s.takenFrom);
                EXPECT_EQ(result.sections[*s.takenFrom].slopeFlow, design);
                EXPECT_FALSE(result.sections[*s.takenFrom].takenFrom);
            } else {
                EXPECT_FALSE(s.takenFrom);
            }
            if (s.qrFrom && slopeFlow >= fromAbove) ++largerQr;
            ++checked;
        }
        // The order: every section after all that flow into it.
        std::vector<std::size_t> at(rows.size());
        for (std::size_t i = 0; i < result.order.size(); ++i) at[result.order[i]] = i;
        ASSERT_EQ(result.order.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (const std::size_t up : result.sections[r].incoming) EXPECT_LT(at[up], at[r]);
        }
    }
    EXPECT_GT(checked, 3000);
    EXPECT_GT(taken, 50);
    EXPECT_GT(largerQr, 50);
    EXPECT_GT(dry, 0);
    EXPECT_GT(ownHeads, 100);
    EXPECT_GT(ownIgnored, 10);
}

// The rows may stand in any order: the same names give the same values, to the last bit.
TEST(Collector, TheRowsOrderChangesNoValue) {
    // Lawns of 0,1 + 0,2 + 0,7 ha are 1 ha added in this order, 0,9999999999999999 in the other.
    std::vector<Section> rows{
        SectionOf("1–3", 120, 1.1, MixOf({{K::Lawn, 0.1}, {K::Roofs, 2.3}})),
        SectionOf("2–3", 90, 0.9, MixOf({{K::Lawn, 0.2}, {K::Roofs, 1.7}})),
        SectionOf("4–3", 60, 0.8, MixOf({{K::Lawn, 0.7}, {K::Cobblestone, 0.7}})),
        SectionOf("3–5", 200, 1.4, MixOf({{K::BlockStoneOrBlackCrushedStone, 1.1}})),
    };
    const CollectorResult first = ComputeCollector(kRain, rows);
    std::reverse(rows.begin(), rows.end());
    const CollectorResult second = ComputeCollector(kRain, rows);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SectionResult &a = first.sections[r], &b = second.sections[rows.size() - 1 - r];
        for (std::size_t k = 0; k < a.mix.areas.size(); ++k) EXPECT_EQ(Bits(a.mix.areas[k]), Bits(b.mix.areas[k]));
        EXPECT_EQ(Bits(a.F), Bits(b.F));
        EXPECT_EQ(Bits(a.tr), Bits(b.tr));
        EXPECT_EQ(Bits(a.runoff.qr), Bits(b.runoff.qr));
        EXPECT_EQ(Bits(a.designFlow), Bits(b.designFlow));
    }
}

}  // namespace
}  // namespace stormflow
