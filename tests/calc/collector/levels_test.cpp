// The collector's levels: each node's ground level, the slope proposed from
// them, the inverts from the heads down, joined by the pipes' crowns where
// sections meet, and the depths, each against a hand calculation of the rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "tests/calc/by_hand.h"
#include "tests/calc/collector/pipe_by_hand.h"

namespace stormflow {
namespace {

using by_hand::Towards;
using by_hand::Written;

// The least slope of 0,0001 steps at which this pipe runs full at vmin, by
// trying: v at it is vmin or more, and at one step less it is not.
bool IsLeastSlopeForVelocity(double slope, int d, double n, double vmin) {
    const double steps = std::round(slope * 1e4);
    if (std::fabs(slope * 1e4 - steps) > 1e-6) return false;
    return ByHand(d, slope, n).velocity >= vmin - 1e-12 && ByHand(d, (steps - 1) / 1e4L, n).velocity < vmin;
}

// The slope at which a pipe of d mm runs full at v, i = v² / (C² · R), with
// Pavlovsky's C = R^y / n from the formula's words.
long double SlopeForVelocityByHand(int d, long double n, long double v) {
    const long double R = d / 4000.0L;
    const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L);
    const long double C = std::pow(R, y) / n;
    return v * v / (C * C * R);
}

// The least slope of one diameter for vmin, rounded up.
double LeastSlopeByHand(int d, long double n, long double vmin) { return Written(SlopeForVelocityByHand(d, n, vmin), 4, Towards::Up); }

struct Tree {
    std::vector<Section> rows;
    std::map<std::string, double> ground;  // each node's level, as typed
};

// A random tree of sections "k–down" whose nodes' ground levels are each
// typed once, at the section leaving the node and at the outlet's end; the
// ground falls, lies flat or rises along a section.
Tree RandomTree(std::mt19937_64& rng, int count, bool someUntyped) {
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    Tree tree;
    tree.ground["0"] = Written(uniform(90, 110), 2);
    for (int node = 1; node <= count; ++node) {
        const int down = node == 1 ? 0 : pick(std::max(0, node - 5), node - 1);
        Section row;
        row.name = std::to_string(node) + "–" + std::to_string(down);
        row.length = Written(uniform(20, 300), 1);
        row.velocity = 1;
        row.slope = static_cast<SlopeClass>(pick(0, 2));
        row.area.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), uniform(0.05, pick(0, 3) == 0 ? 30 : 4));
        const int terrain = pick(0, 3);  // rising, flat, gently or steeply falling
        const double fall = terrain == 0 ? -uniform(0, 0.004) : terrain == 1 ? 0.0 : terrain == 2 ? uniform(0, 0.006) : uniform(0.006, 0.04);
        const double level = Written(tree.ground[std::to_string(down)] + fall * row.length, 2);
        tree.ground[std::to_string(node)] = level;
        if (!someUntyped || pick(0, 12) != 0) row.groundStart = level;
        if (pick(0, 5) == 0) row.pipeSlope = Written(uniform(0.001, 0.02), 4);
        if (node == 1) row.groundEnd = tree.ground["0"];
        tree.rows.push_back(row);
    }
    std::shuffle(tree.rows.begin(), tree.rows.end(), rng);
    return tree;
}

TEST(CollectorLevels, InvertsChainFromTheHeadsAndJoinByCrownsOverGeneratedTrees) {
    std::mt19937_64 rng(37);
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    int proposed = 0, byGround = 0, byVelocity = 0, joined = 0, dropped = 0, dropWells = 0, byEnd = 0, deep = 0, unknown = 0,
        grew = 0, wells = 0, byFreezing = 0, outOfGrounds = 0, shortCovers = 0;
    for (int c = 0; c < 60; ++c) {
        const Tree tree = RandomTree(rng, 1 + c % 35, c % 3 == 0);
        CollectorInputs in{uniform(50, 120), 1, 5, 0, 0};
        // Hmin typed, or hпр: Hmin by the pipe's size and cover.
        if (c % 3 == 1) {
            in.depths.freezing = Written(uniform(1.0, 2.8), 2);
            ++byFreezing;
        } else {
            in.depths.least = Written(uniform(1.2, 2.5), 2);
        }
        if (c % 2 == 0) in.depths.greatest = Written(uniform(3, 5), 1);
        if (c % 4 == 0) in.depths.greatestDrop = Written(uniform(0.2, 1.0), 1);
        const CollectorResult result = ComputeCollector(in, tree.rows);
        std::map<std::string, bool> typed;
        for (const Section& row : tree.rows) {
            const SectionNodes nodes = *ParseSectionName(row.name);
            if (row.groundStart) typed[nodes.from] = true;
            if (row.groundEnd) typed[nodes.to] = true;
        }
        for (const std::size_t r : result.order) {
            const Section& row = tree.rows[r];
            const SectionResult& s = result.sections[r];
            const SectionLevels& levels = s.levels;
            ASSERT_TRUE(s.Calculated()) << row.name;
            const SectionNodes nodes = *ParseSectionName(row.name);
            const auto level = [&](const std::string& node) { return typed[node] ? std::optional(tree.ground.at(node)) : std::nullopt; };
            const std::optional<double> z1 = level(nodes.from), z2 = level(nodes.to);
            EXPECT_EQ(levels.groundStart, z1);
            EXPECT_EQ(levels.groundEnd, z2);
            EXPECT_FALSE(levels.groundStartTwice || levels.groundEndTwice);
            // A pipe where a slope is typed, or both levels are known.
            ASSERT_EQ(s.pipe.has_value(), row.pipeSlope || (z1 && z2)) << row.name;
            if (!s.pipe) {
                EXPECT_FALSE(levels.invertStart);
                ++unknown;
                continue;
            }
            const int d = s.pipe->diameter;
            const double n = kConcretePipeRoughness;
            const std::optional<double> groundSlope = z1 && z2 ? std::optional(Written((*z1 - *z2) / row.length, 4, Towards::Up)) : std::nullopt;
            EXPECT_EQ(levels.groundSlope, groundSlope);
            if (!row.pipeSlope) {
                // The larger of the ground's fall and the least slope that keeps vmin, at the diameter taken.
                ++proposed;
                ASSERT_TRUE(levels.slopeProposed && levels.leastSlope);
                EXPECT_TRUE(IsLeastSlopeForVelocity(*levels.leastSlope, d, n, in.pipes.leastVelocity)) << row.name << " " << *levels.leastSlope;
                EXPECT_EQ(s.pipe->slope, std::max(*groundSlope, *levels.leastSlope));
                (*groundSlope > *levels.leastSlope ? byGround : byVelocity) += 1;
                EXPECT_FALSE(s.pipe->tooSlow);
                // Chosen together: the next narrower diameter allowed, at its own slope, would not carry its flow.
                int widest = 0;
                for (const std::size_t up : s.incoming) widest = std::max(widest, result.sections[up].pipe ? result.sections[up].pipe->diameter : 0);
                const auto at = std::find(kPipeDiameters.begin(), kPipeDiameters.end(), d);
                if (!s.pipe->noneEnough && at != kPipeDiameters.begin() && *(at - 1) >= std::max(in.pipes.leastDiameter, widest)) {
                    const double slope = std::max(*groundSlope, LeastSlopeByHand(*(at - 1), n, in.pipes.leastVelocity));
                    const FullFlow narrower = ByHand(*(at - 1), slope, n);
                    EXPECT_LT(WrittenCapacity(narrower), DesignFlowWith(in, row, s, result, Written(narrower.velocity, 2))) << row.name;
                    ++grew;
                }
            } else {
                EXPECT_EQ(s.pipe->slope, *row.pipeSlope);
                EXPECT_FALSE(levels.slopeProposed);
            }
            EXPECT_EQ(s.pipe->full.velocity, Written(ByHand(d, s.pipe->slope, n).velocity, 2));
            // Hmin of its pipe: as typed, for every diameter; else hпр less 0,3 m up to 500 mm and 0,5 m above,
            // never less than 0,7 m of cover above the crown; to 0,01 m.
            const double hmin = in.depths.least ? *in.depths.least
                                                : Written(std::max(*in.depths.freezing - (d <= 500 ? 0.3L : 0.5L), 0.7L + d / 1000.0L), 2);
            EXPECT_EQ(levels.leastDepth, hmin) << row.name;
            // The wells between its ends: ⌈lp / s⌉ − 1, s by its d.
            const double spacing = d <= 450 ? 50 : d <= 600 ? 75 : d <= 900 ? 100 : d <= 1400 ? 150 : 200;
            EXPECT_EQ(levels.wellsNeeded, std::max(0, static_cast<int>(std::ceil(row.length / spacing)) - 1)) << row.name;
            wells += levels.wellsNeeded > 0;
            // The start: the lowest of the incoming crowns less its d, its ground less Hmin, and the ground
            // at its end less Hmin raised by its fall; a head has no crowns.
            std::optional<long double> crowns;
            std::optional<std::size_t> joinedTo;
            bool knownAbove = true;
            for (const std::size_t up : s.incoming) {
                const SectionResult& above = result.sections[up];
                if (!above.levels.invertEnd) {
                    knownAbove = false;
                    continue;
                }
                const long double crown = *above.levels.invertEnd + above.pipe->diameter / 1000.0L - d / 1000.0L;
                if (!crowns || Written(crown, 2, Towards::Down) < Written(*crowns, 2, Towards::Down)) {
                    crowns = crown;
                    joinedTo = up;
                }
            }
            if (!knownAbove || (s.incoming.empty() && !z1)) {
                EXPECT_FALSE(levels.invertStart) << row.name;
                ++unknown;
                continue;
            }
            std::optional<long double> start = crowns;
            // The fall to 0,01 m, as the levels write it.
            const long double fall = by_hand::Written(static_cast<long double>(s.pipe->slope) * row.length, 2);
            // Lower as written, to 0,01 m down.
            const auto lower = [](long double a, long double b) { return Written(a, 2, Towards::Down) < Written(b, 2, Towards::Down); };
            if (z1 && (!start || lower(*z1 - hmin, *start))) start = *z1 - hmin;
            if (z2 && lower(*z2 - hmin + fall, *start)) {
                start = *z2 - hmin + fall;
                ++byEnd;
            }
            ASSERT_TRUE(levels.invertStart) << row.name;
            EXPECT_EQ(*levels.invertStart, Written(*start, 2, Towards::Down)) << row.name;
            // Below the crowns, a drop in its upper well, to 0,01 m; above the greatest drop, a drop well.
            std::optional<double> drop;
            if (crowns && *levels.invertStart < Written(*crowns, 2, Towards::Down)) {
                drop = Written(Written(*crowns, 2, Towards::Down) - static_cast<long double>(*levels.invertStart), 2);
                joinedTo.reset();
                ++dropped;
            }
            EXPECT_EQ(levels.drop, drop) << row.name;
            EXPECT_EQ(levels.dropWell, drop && *drop > in.depths.greatestDrop) << row.name;
            dropWells += levels.dropWell;
            if (joinedTo) ++joined;
            EXPECT_EQ(levels.joinedTo, joinedTo) << row.name;
            EXPECT_EQ(*levels.invertEnd, Written(*levels.invertStart - fall, 2, Towards::Down));
            const auto depth = [](std::optional<double> z, double invert) { return z ? std::optional(Written(*z - invert, 2)) : std::nullopt; };
            EXPECT_EQ(levels.depthStart, depth(z1, *levels.invertStart));
            EXPECT_EQ(levels.depthEnd, depth(z2, *levels.invertEnd));
            bool tooShallow = false, tooDeep = false, outOfGround = false, shortCover = false;
            for (const std::optional<double>& h : {levels.depthStart, levels.depthEnd}) {
                if (!h) continue;
                tooShallow = tooShallow || *h < hmin;
                tooDeep = tooDeep || (in.depths.greatest && *h > *in.depths.greatest);
                outOfGround = outOfGround || *h < Written(d / 1000.0L, 2);
                shortCover = shortCover || Written(*h - d / 1000.0L, 2) < 0.7;
            }
            EXPECT_EQ(levels.tooShallow, tooShallow) << row.name;
            EXPECT_EQ(levels.tooDeep, tooDeep) << row.name;
            EXPECT_EQ(levels.outOfGround, outOfGround) << row.name;
            EXPECT_EQ(levels.shortCover, shortCover) << row.name;
            // Never shallower than Hmin where a level is known (the start is laid so), and so never out of
            // the ground where Hmin is at least its d.
            EXPECT_FALSE(tooShallow) << row.name;
            if (hmin >= Written(d / 1000.0L, 2)) EXPECT_FALSE(outOfGround) << row.name;
            outOfGrounds += outOfGround;
            shortCovers += shortCover;
            // The ground's class from its fall: under 0,01 (rising too), 0,01 to 0,03, over 0,03.
            if (z1 && z2) {
                const long double groundFall = (*z1 - *z2) / row.length;
                const SlopeClass byLevels = groundFall < 0.01L ? SlopeClass::Below001 : groundFall <= 0.03L ? SlopeClass::From001To003 : SlopeClass::Above003;
                EXPECT_EQ(levels.groundClass, byLevels) << row.name;
                EXPECT_EQ(levels.classDiffers, byLevels != row.slope) << row.name;
            }
            deep += tooDeep;
        }
    }
    // The generated trees reach every branch of the rule.
    EXPECT_GT(proposed, 300);
    EXPECT_GT(byGround, 50);
    EXPECT_GT(byVelocity, 50);
    EXPECT_GT(grew, 30);
    EXPECT_GT(joined, 50);
    EXPECT_GT(dropped, 5);
    EXPECT_GT(outOfGrounds, 0);
    EXPECT_GT(shortCovers, 5);
    EXPECT_GT(dropWells, 2);
    EXPECT_GT(byEnd, 10);
    EXPECT_GT(wells, 20);
    EXPECT_GT(byFreezing, 10);
    EXPECT_GT(deep, 10);
    EXPECT_GT(unknown, 10);
}

// One section on rising, flat and falling ground: the slope follows the
// ground where it falls enough, and is the least for vmin elsewhere.
TEST(CollectorLevels, TheProposedSlopeFollowsTheGroundOnlyWhereItFallsEnough) {
    struct Case {
        const char* ground;
        double z2;
        bool byGround;
    };
    for (const Case& c : {Case{"rising", 101.30, false}, Case{"flat", 101.00, false}, Case{"barely falling", 100.90, false},
                          Case{"falling", 98.00, true}}) {
        Section row;
        row.name = "1–2";
        row.length = 100;
        row.area.SetArea(MixPart::Asphalt, 0.5);
        row.groundStart = 101.00;
        row.groundEnd = c.z2;
        CollectorInputs in{80, 1, 5, 0, 0};
        in.depths.least = 1.5;
        const SectionResult s = ComputeCollector(in, {row}).sections[0];
        ASSERT_TRUE(s.pipe) << c.ground;
        const double least = LeastSlopeByHand(s.pipe->diameter, kConcretePipeRoughness, 0.7);
        const double ground = Written((101.00L - c.z2) / 100, 4, Towards::Up);
        EXPECT_EQ(s.pipe->slope, c.byGround ? ground : least) << c.ground;
        EXPECT_EQ(*s.levels.invertStart, 99.50) << c.ground;
        EXPECT_EQ(*s.levels.invertEnd, Written(99.50L - static_cast<long double>(s.pipe->slope) * 100, 2, Towards::Down)) << c.ground;
        EXPECT_EQ(*s.levels.depthEnd, Written(c.z2 - *s.levels.invertEnd, 2)) << c.ground;
        EXPECT_FALSE(s.levels.groundStartTwice || s.levels.groundEndTwice || s.levels.tooShallow || s.levels.tooDeep) << c.ground;
    }
}

// Two heads of different diameters meet; the outgoing pipe starts at the
// lower crown less its d, or lower where its ground or its end needs it.
TEST(CollectorLevels, AJunctionOfTwoDiametersIsJoinedByTheCrowns) {
    const auto row = [](const char* name, double roofs, double z1, std::optional<double> i, std::optional<double> z2 = std::nullopt) {
        Section s;
        s.name = name;
        s.length = 150;
        s.area.SetArea(MixPart::Roofs, roofs);
        s.groundStart = z1;
        s.groundEnd = z2;
        s.pipeSlope = i;
        return s;
    };
    // The heads end at 99,60 − 1,50 = 98,10 and 99,30 − 1,50 = 97,80.
    for (const double groundAtJunction : {100.00, 98.80}) {
        CollectorInputs in{90, 1, 5, 0, 0};
        in.depths.least = 1.6;
        const std::vector<Section> rows = {row("1–3", 0.3, 101.20, 0.01), row("2–3", 6, 100.90, 0.01),
                                           row("3–4", 0.5, groundAtJunction, std::nullopt, 96.00)};
        const CollectorResult result = ComputeCollector(in, rows);
        const SectionResult &small = result.sections[0], &large = result.sections[1], &out = result.sections[2];
        ASSERT_TRUE(small.pipe && large.pipe && out.pipe);
        ASSERT_LT(small.pipe->diameter, large.pipe->diameter);
        EXPECT_GE(out.pipe->diameter, large.pipe->diameter);
        const long double d = out.pipe->diameter / 1000.0L;
        const long double smallCrown = *small.levels.invertEnd + small.pipe->diameter / 1000.0L - d;
        const long double largeCrown = *large.levels.invertEnd + large.pipe->diameter / 1000.0L - d;
        const long double crowns = std::min(smallCrown, largeCrown);
        const long double byGround = groundAtJunction - 1.6L, byEnd = 96.00L - 1.6L + static_cast<long double>(out.pipe->slope) * 150;
        const long double start = std::min({crowns, byGround, byEnd});
        EXPECT_EQ(*out.levels.invertStart, Written(start, 2, Towards::Down)) << groundAtJunction;
        const bool dropped = Written(start, 2, Towards::Down) < Written(crowns, 2, Towards::Down);
        const std::optional<std::size_t> joinedTo = dropped ? std::nullopt : std::optional<std::size_t>(smallCrown < largeCrown ? 0 : 1);
        EXPECT_EQ(out.levels.joinedTo, joinedTo) << groundAtJunction;
        // The crowns govern: on the low ground the heads are laid deeper, to reach well 3 Hmin deep.
        EXPECT_TRUE(joinedTo.has_value());
        if (groundAtJunction < 100) EXPECT_EQ(*large.levels.depthEnd, 1.6);
        EXPECT_EQ(out.levels.drop.has_value(), dropped);
        if (dropped) EXPECT_EQ(*out.levels.drop, Written(Written(crowns, 2, Towards::Down) - static_cast<long double>(*out.levels.invertStart), 2));
    }
}

// A node's level typed twice: alike it stands, differently both rows are
// marked and neither level is taken; no least depth: slopes, no inverts;
// a typed slope too flat for rising ground comes out shallow; too deep.
TEST(CollectorLevels, LevelsTypedTwiceNoLeastDepthAndTheDepthMarks) {
    const auto row = [](const char* name, std::optional<double> z1, std::optional<double> z2, std::optional<double> i = std::nullopt) {
        Section s;
        s.name = name;
        s.length = 200;
        s.area.SetArea(MixPart::Asphalt, 1);
        s.groundStart = z1;
        s.groundEnd = z2;
        s.pipeSlope = i;
        return s;
    };
    CollectorInputs in{80, 1, 5, 0, 0};
    in.depths.least = 1.5;
    in.depths.greatest = 3.0;
    const CollectorResult alike = ComputeCollector(in, {row("1–2", 101, 100.5), row("2–3", 100.5, 99)});
    for (const SectionResult& s : alike.sections) EXPECT_FALSE(s.levels.groundStartTwice || s.levels.groundEndTwice || s.levels.tooShallow || s.levels.tooDeep);
    EXPECT_EQ(alike.sections[1].levels.groundStart, 100.5);

    const CollectorResult twice = ComputeCollector(in, {row("1–2", 101, 100.5), row("2–3", 100.6, 99)});
    EXPECT_TRUE(twice.sections[0].levels.groundEndTwice);
    EXPECT_TRUE(twice.sections[1].levels.groundStartTwice);
    EXPECT_FALSE(twice.sections[0].levels.groundEnd || twice.sections[1].levels.groundStart);
    EXPECT_FALSE(twice.sections[0].pipe || twice.sections[1].pipe);

    CollectorInputs noDepth = in;
    noDepth.depths.least.reset();
    const CollectorResult unset = ComputeCollector(noDepth, {row("1–2", 101, 100)});
    EXPECT_TRUE(unset.sections[0].pipe && unset.sections[0].levels.slopeProposed);
    EXPECT_FALSE(unset.sections[0].levels.invertStart);

    // Falling 1 m over 200 m at a typed 0,002: the pipe falls 0,4 m; started at 101 − 1,5, its end would
    // lie 0,9 m deep, so it starts deeper, at 100 − 1,5 + 0,4 = 98,90, and ends Hmin deep.
    const SectionResult flat = ComputeCollector(in, {row("1–2", 101, 100, 0.002)}).sections[0];
    EXPECT_EQ(*flat.levels.invertStart, 98.90);
    EXPECT_EQ(*flat.levels.depthStart, 2.1);
    EXPECT_EQ(*flat.levels.depthEnd, 1.5);
    EXPECT_FALSE(flat.levels.tooShallow || flat.levels.tooDeep || flat.levels.drop);
    // Below a head, a typed 0,03 on ground falling 13,07 m over 200 m: it starts at 86,93 − 1,5 + 6 = 91,43,
    // far below the crown of 1–2 it would join: a drop well at node 2, named by its height.
    const CollectorResult dropped = ComputeCollector(in, {row("1–2", 101, 100), row("2–3", 100, 86.93, 0.03)});
    const SectionLevels& below = dropped.sections[1].levels;
    ASSERT_TRUE(below.invertStart && dropped.sections[0].levels.invertEnd);
    EXPECT_EQ(*below.invertStart, 91.43);
    const long double crown = *dropped.sections[0].levels.invertEnd + dropped.sections[0].pipe->diameter / 1000.0L -
                              dropped.sections[1].pipe->diameter / 1000.0L;
    EXPECT_EQ(below.drop, Written(Written(crown, 2, Towards::Down) - 91.43L, 2));
    EXPECT_TRUE(below.dropWell);
    EXPECT_FALSE(below.joinedTo);
    EXPECT_EQ(*below.depthEnd, 1.5);
    // A head at a typed 0,03 on ground falling 26,14 m over 200 m: started at the ground less Hmin it would
    // end far above the ground; it starts deep enough that its end lies Hmin deep, never out of the ground.
    const SectionResult typedSteep = ComputeCollector(in, {row("1–2", 126.14, 100, 0.03)}).sections[0];
    EXPECT_EQ(*typedSteep.levels.invertEnd, Written(100 - 1.5L, 2, Towards::Down));
    EXPECT_EQ(*typedSteep.levels.depthEnd, 1.5);
    EXPECT_FALSE(typedSteep.levels.outOfGround || typedSteep.levels.tooShallow);
    // Falling 1 m at a typed 0,02: the end lies 4 m below, 1,5 + 3 = 4,5 m deep.
    const SectionResult steep = ComputeCollector(in, {row("1–2", 101, 100, 0.02)}).sections[0];
    EXPECT_EQ(*steep.levels.depthEnd, 4.5);
    EXPECT_TRUE(steep.levels.tooDeep);
    EXPECT_FALSE(steep.levels.tooShallow);
}

// The wells a section needs between its ends, at each bound of the code's
// distances (d in mm: 200–450 → 50 m, 500–600 → 75, 700–900 → 100,
// 1000–1400 → 150, 1500–2000 → 200); and the class of the ground's slope from
// the levels at its bounds, 0,01 and 0,03 in the middle class, rising ground
// in the lowest.
TEST(CollectorLevels, WellsBetweenTheEndsAndTheClassOfTheGroundAtTheirBounds) {
    const struct {
        int d;
        double spacing;
    } bands[] = {{250, 50}, {450, 50}, {500, 75}, {600, 75}, {700, 100}, {900, 100}, {1000, 150}, {1400, 150}, {1500, 200}, {2000, 200}};
    CollectorInputs in{80, 1, 5, 0, 0};
    in.depths.least = 2.5;
    for (const auto& [d, spacing] : bands) {
        for (const auto& [length, wells] : {std::pair{spacing, 0}, std::pair{spacing + 0.1, 1}, std::pair{2 * spacing, 1}, std::pair{2 * spacing + 1, 2}}) {
            Section row;
            row.name = "1–2";
            row.length = length;
            row.area.SetArea(MixPart::Lawn, 0.1);
            row.pipeSlope = 0.005;
            row.fixedDiameter = d;
            row.groundStart = 100;
            row.groundEnd = 99;
            const SectionLevels levels = ComputeCollector(in, {row}).sections[0].levels;
            EXPECT_EQ(levels.wellsNeeded, wells) << d << " mm, " << length << " m";
        }
    }
    const struct {
        double z2;
        SlopeClass expected;
    } grounds[] = {{100.5, SlopeClass::Below001}, {100, SlopeClass::Below001}, {99.01, SlopeClass::Below001}, {99, SlopeClass::From001To003},
                   {97, SlopeClass::From001To003}, {96.99, SlopeClass::Above003}, {90, SlopeClass::Above003}};
    for (const auto& [z2, expected] : grounds) {
        for (const SlopeClass typed : {SlopeClass::Below001, SlopeClass::From001To003, SlopeClass::Above003}) {
            Section row;
            row.name = "1–2";
            row.length = 100;
            row.slope = typed;
            row.area.SetArea(MixPart::Lawn, 0.1);
            row.groundStart = 100;
            row.groundEnd = z2;
            const SectionResult s = ComputeCollector(in, {row}).sections[0];
            EXPECT_EQ(s.levels.groundClass, expected) << z2;
            EXPECT_EQ(s.levels.classDiffers, typed != expected) << z2;
            // The typed class is taken: the flow is that of the typed slope.
            EXPECT_EQ(s.designFlow, ComputeCollector(in, {[&] { Section same = row; same.groundStart.reset(); same.groundEnd.reset(); same.velocity = s.pipe->full.velocity; same.pipeSlope = s.pipe->slope; return same; }()}).sections[0].designFlow) << z2;
        }
    }
}

// Hmin by the freezing depth hпр: less 0,3 m up to 500 mm, 0,5 m above, and
// never less than 0,7 m of cover over the crown; Hmin typed holds for every d.
TEST(CollectorLevels, TheLeastDepthByThePipesSizeAndCover) {
    const struct {
        std::optional<double> least, freezing;
        int d;
        double expected;
    } cases[] = {{std::nullopt, 1.8, 500, 1.5}, {std::nullopt, 1.8, 600, 1.3}, {std::nullopt, 1.8, 800, 1.5}, {std::nullopt, 2.6, 1400, 2.1},
                 {std::nullopt, 1.2, 1400, 2.1}, {std::nullopt, 1.0, 250, 0.95}, {1.7, 1.8, 1400, 1.7}, {1.7, std::nullopt, 250, 1.7}};
    for (const auto& c : cases) {
        DepthRules rules;
        rules.least = c.least;
        rules.freezing = c.freezing;
        EXPECT_EQ(rules.LeastFor(c.d), c.expected) << c.d << " mm, hпр " << c.freezing.value_or(0);
    }
    EXPECT_FALSE(DepthRules{}.LeastFor(500));
    // A head of 1400 mm laid by a typed Hmin of 1,7 m has 0,3 m of cover: marked, as the cover rule says.
    Section row;
    row.name = "1–2";
    row.length = 100;
    row.area.SetArea(MixPart::Lawn, 0.1);
    row.pipeSlope = 0.001;
    row.fixedDiameter = 1400;
    row.groundStart = 100;
    row.groundEnd = 99.9;
    CollectorInputs in{80, 1, 5, 0, 0};
    in.depths.least = 1.7;
    const SectionLevels typed = ComputeCollector(in, {row}).sections[0].levels;
    EXPECT_TRUE(typed.shortCover);
    EXPECT_FALSE(typed.leastByFreezing);
    // By hпр 1,2 m, its Hmin is 0,7 + 1,4 = 2,1 m: 0,7 m of cover, nothing marked.
    in.depths.least.reset();
    in.depths.freezing = 1.2;
    const SectionLevels byFreezing = ComputeCollector(in, {row}).sections[0].levels;
    EXPECT_EQ(byFreezing.leastDepth, 2.1);
    EXPECT_TRUE(byFreezing.leastByFreezing);
    EXPECT_EQ(byFreezing.depthStart, 2.1);
    EXPECT_FALSE(byFreezing.shortCover || byFreezing.tooShallow || byFreezing.outOfGround);
}

// The slope at which a pipe of d mm runs full at v, rounded down to 0,0001:
// the steepest within vmax.
double GreatestSlopeByHand(int d, long double n, long double v) { return Written(SlopeForVelocityByHand(d, n, v), 4, Towards::Down); }

// Slopes within Hmax, over generated trees: each proposed slope lies between
// vmin's and vmax's, its pipe carries the flow it gives, it is the ground's
// fall where that is allowed and else the nearest allowed, one step flatter
// it would not carry; its pipe ends within Hmax, or the row says none could.
TEST(CollectorLevels, SlopesWithinHmaxDeepenTheSmallestPipeOverGeneratedTrees) {
    std::mt19937_64 rng(45);
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    int checked = 0, byGround = 0, byVmin = 0, byFlow = 0, byVmax = 0, fallback = 0, smaller = 0, notCarrying = 0, beyondHmax = 0;
    for (int c = 0; c < 60; ++c) {
        const Tree tree = RandomTree(rng, 1 + c % 30, false);
        CollectorInputs in{uniform(50, 120), 1, 5, 0, 0};
        in.depths.least = Written(uniform(1.2, 2.0), 2);
        in.depths.greatest = Written(uniform(2.5, 5), 1);
        in.slopes = SlopeRule::SmallestWithinHmax;
        const CollectorResult result = ComputeCollector(in, tree.rows);
        CollectorInputs shallow = in;
        shallow.slopes = SlopeRule::LeastDepth;
        const CollectorResult first = ComputeCollector(shallow, tree.rows);
        for (const std::size_t r : result.order) {
            const Section& row = tree.rows[r];
            const SectionResult& s = result.sections[r];
            if (!s.pipe || !s.levels.slopeProposed) continue;
            const SectionLevels& levels = s.levels;
            const int d = s.pipe->diameter;
            const double n = kConcretePipeRoughness, i = s.pipe->slope;
            if (levels.hmaxLeastSlope) {
                ++fallback;
                continue;
            }
            ++checked;
            const double slowest = LeastSlopeByHand(d, n, in.pipes.leastVelocity), fastest = GreatestSlopeByHand(d, n, in.pipes.greatestVelocity);
            EXPECT_EQ(levels.greatestSlope, fastest) << row.name;
            EXPECT_GE(i, slowest) << row.name;
            EXPECT_LE(i, fastest) << row.name;
            EXPECT_FALSE(s.pipe->tooFast || s.pipe->tooSlow) << row.name;
            EXPECT_GE(WrittenCapacity(ByHand(d, i, n)), s.designFlow) << row.name;
            if (i == *levels.groundSlope) {
                ++byGround;
            } else if (i == slowest) {
                EXPECT_LT(*levels.groundSlope, slowest) << row.name;
                ++byVmin;
            } else if (i == fastest) {
                EXPECT_GT(*levels.groundSlope, fastest) << row.name;
                ++byVmax;
            } else {
                // Steeper than the ground, and than vmin needs: one step flatter, it would not carry its flow.
                ASSERT_GT(i, std::max(*levels.groundSlope, slowest)) << row.name;
                const FullFlow flatter = ByHand(d, i - 1e-4L, n);
                EXPECT_LT(WrittenCapacity(flatter), DesignFlowWith(in, row, s, result, Written(flatter.velocity, 2))) << row.name << " " << i;
                ++byFlow;
            }
            if (levels.depthEnd) EXPECT_LE(*levels.depthEnd, *in.depths.greatest) << row.name;
            // Often a smaller pipe than the least depth's rule takes for the same row.
            if (first.sections[r].pipe) smaller += d < first.sections[r].pipe->diameter;
            // The next smaller one allowed, and why it is not taken: at vmax's slope its Q is less than the flow
            // it gives (worked here), or it ends deeper than Hmax, or no slope lies between vmin's and vmax's.
            const auto at = std::find(kPipeDiameters.begin(), kPipeDiameters.end(), d);
            if (const std::optional<SmallerPipe>& next = s.pipe->smaller; next && at != kPipeDiameters.begin()) {
                EXPECT_EQ(next->diameter, *(at - 1)) << row.name;
                if (next->why == SmallerPipe::Why::DoesNotCarry) {
                    const double steepest = GreatestSlopeByHand(next->diameter, n, in.pipes.greatestVelocity);
                    const FullFlow full = ByHand(next->diameter, steepest, n);
                    EXPECT_EQ(next->slope, steepest) << row.name;
                    EXPECT_EQ(next->capacity, WrittenCapacity(full)) << row.name;
                    EXPECT_EQ(next->flow, DesignFlowWith(in, row, s, result, Written(full.velocity, 2))) << row.name;
                    EXPECT_LT(next->capacity, next->flow) << row.name;
                    ++notCarrying;
                } else if (next->why == SmallerPipe::Why::BeyondHmax) {
                    ++beyondHmax;
                }
            }
        }
    }
    EXPECT_GT(notCarrying + beyondHmax, 20);
    EXPECT_GT(checked, 200);
    EXPECT_GT(byGround, 30);
    EXPECT_GT(byVmin, 10);
    EXPECT_GT(byFlow, 10);
    EXPECT_GT(byVmax, 3);
    EXPECT_GT(smaller, 10);
    EXPECT_GE(fallback, 0);
}

// One flat section: within Hmax the smallest pipe is deepened as far as Hmax
// allows; a shallower Hmax stops it and the next diameter is taken; without
// Hmax, and by the least depth's rule, the flattest larger pipe, as 1.6.0.
TEST(CollectorLevels, OnFlatGroundTheSmallestPipeIsDeepenedWithinHmax) {
    Section row;
    row.name = "1–2";
    row.length = 150;
    row.area.SetArea(MixPart::Roofs, 6);
    row.groundStart = 100;
    row.groundEnd = 100;
    CollectorInputs in{80, 1, 5, 0, 0};
    in.pipes.leastDiameter = 300;
    in.depths.least = 1.6;
    const SectionResult shallowest = ComputeCollector(in, {row}).sections[0];
    in.slopes = SlopeRule::SmallestWithinHmax;
    EXPECT_EQ(ComputeCollector(in, {row}).sections[0].pipe->diameter, shallowest.pipe->diameter);  // no Hmax: the least depth's rule
    in.depths.greatest = 6;
    const SectionResult deep = ComputeCollector(in, {row}).sections[0];
    ASSERT_TRUE(deep.pipe && shallowest.pipe);
    EXPECT_LT(deep.pipe->diameter, shallowest.pipe->diameter);
    EXPECT_GT(deep.pipe->slope, shallowest.pipe->slope);
    EXPECT_LE(*deep.levels.depthEnd, 6.0);
    // Hmax just shallower than that pipe's end: the next diameter, at a flatter slope.
    in.depths.greatest = Written(*deep.levels.depthEnd - 0.01L, 2);
    const SectionResult stopped = ComputeCollector(in, {row}).sections[0];
    EXPECT_GT(stopped.pipe->diameter, deep.pipe->diameter);
    EXPECT_LE(*stopped.levels.depthEnd, *in.depths.greatest);
    EXPECT_FALSE(stopped.levels.hmaxLeastSlope);
    // An Hmax no pipe can end within (even the widest needs 0,045 m of fall): the least depth's pipe, marked.
    in.depths.greatest = 1.62;
    const SectionResult none = ComputeCollector(in, {row}).sections[0];
    EXPECT_TRUE(none.levels.hmaxLeastSlope);
    EXPECT_EQ(none.pipe->diameter, shallowest.pipe->diameter);
    EXPECT_EQ(none.pipe->slope, shallowest.pipe->slope);
}

}  // namespace
}  // namespace stormflow
