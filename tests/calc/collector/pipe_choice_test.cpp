// A collector whose sections have pipes: each takes the smallest diameter
// that carries the design flow it gives with that pipe's velocity.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "tests/calc/by_hand.h"
#include "tests/calc/collector/pipe_by_hand.h"

namespace stormflow {
namespace {

TEST(CollectorPipes, EachSectionTakesTheSmallestPipeThatCarriesTheFlowItGives) {
    std::mt19937_64 rng(36);
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    int checked = 0, grew = 0, none = 0, slow = 0, byUpstream = 0;
    for (int c = 0; c < 80; ++c) {
        const int count = pick(1, 40);
        std::vector<Section> rows;
        for (int node = 1; node <= count; ++node) {
            const int down = node == 1 ? 0 : pick(std::max(0, node - 5), node - 1);
            Section row;
            row.name = std::to_string(node) + "–" + std::to_string(down);
            row.length = uniform(30, 400);
            row.velocity = 1;  // typed, and not taken where there is a pipe
            row.slope = static_cast<SlopeClass>(pick(0, 2));
            row.area.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), uniform(0.05, pick(0, 3) == 0 ? 60 : 6));
            row.pipeSlope = std::exp(uniform(std::log(0.0008), std::log(0.03)));
            if (pick(0, 4) == 0) row.roughness = uniform(0.012, 0.015);
            rows.push_back(row);
        }
        std::shuffle(rows.begin(), rows.end(), rng);
        const CollectorInputs in{uniform(50, 120), 1, 5, 0, 0};
        const CollectorResult result = ComputeCollector(in, rows);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Section& row = rows[r];
            const SectionResult& s = result.sections[r];
            ASSERT_TRUE(s.Calculated()) << row.name;
            ASSERT_TRUE(s.pipe);
            const double n = row.roughness.value_or(kConcretePipeRoughness);
            int widest = 0;
            for (const std::size_t up : s.incoming) widest = std::max(widest, result.sections[up].pipe->diameter);
            const int least = std::max(in.pipes.leastDiameter, widest);
            const FullFlow full = ByHand(s.pipe->diameter, *row.pipeSlope, n);
            // Its velocity is the pipe's, full, as written; tp follows from that; the fall is i · l to 0,01 m.
            const double v = by_hand::Written(full.velocity, 2);
            EXPECT_EQ(s.pipe->full.velocity, v);
            EXPECT_EQ(s.tp, by_hand::Written(0.017L * row.length / v, 2));
            EXPECT_EQ(s.pipe->fall, by_hand::Written(static_cast<long double>(*row.pipeSlope) * row.length, 2));
            EXPECT_EQ(s.pipe->tooSlow, v < in.pipes.leastVelocity);
            EXPECT_EQ(s.pipe->tooFast, v > in.pipes.greatestVelocity);
            // Never narrower than the least nor than a pipe flowing in.
            EXPECT_GE(s.pipe->diameter, least == 2000 ? 2000 : least);
            if (s.pipe->noneEnough) {
                EXPECT_EQ(s.pipe->diameter, kPipeDiameters.back());
                ++none;
            } else {
                // It carries the flow it gives; the next narrower one allowed would not carry its own.
                EXPECT_GE(WrittenCapacity(full), s.designFlow);
                const auto at = std::find(kPipeDiameters.begin(), kPipeDiameters.end(), s.pipe->diameter);
                ASSERT_NE(at, kPipeDiameters.end());
                if (at != kPipeDiameters.begin() && *(at - 1) >= least) {
                    const FullFlow narrower = ByHand(*(at - 1), *row.pipeSlope, n);
                    const double flowWithIt = DesignFlowWith(in, row, s, result, by_hand::Written(narrower.velocity, 2));
                    EXPECT_LT(WrittenCapacity(narrower), flowWithIt) << row.name;
                    // And the sheet's note says so with these numbers: the next smaller, its Q and the flow with it.
                    ASSERT_TRUE(s.pipe->smaller) << row.name;
                    EXPECT_EQ(s.pipe->smaller->why, SmallerPipe::Why::DoesNotCarry);
                    EXPECT_EQ(s.pipe->smaller->diameter, *(at - 1));
                    EXPECT_EQ(s.pipe->smaller->slope, *row.pipeSlope);
                    EXPECT_EQ(s.pipe->smaller->capacity, WrittenCapacity(narrower)) << row.name;
                    EXPECT_EQ(s.pipe->smaller->flow, flowWithIt) << row.name;
                    ++grew;
                } else if (at != kPipeDiameters.begin()) {
                    // Narrower than allowed: the note says which bound.
                    ASSERT_TRUE(s.pipe->smaller) << row.name;
                    EXPECT_EQ(s.pipe->smaller->why, *(at - 1) < widest ? SmallerPipe::Why::NarrowerThanAbove : SmallerPipe::Why::BelowLeast);
                } else {
                    EXPECT_FALSE(s.pipe->smaller);
                }
                if (*at == widest && widest > in.pipes.leastDiameter) ++byUpstream;
            }
            slow += s.pipe->tooSlow ? 1 : 0;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(grew, 300);
    EXPECT_GT(byUpstream, 20);
    EXPECT_GT(slow, 20);
}

// A pipe whose Q as written equals the flow taken carries it: the section
// takes that pipe, not the next one. For several pipes, the area is found at
// which the flow, with that pipe's velocity, is written as its Q.
TEST(CollectorPipes, APipeWhoseQEqualsTheFlowCarriesIt) {
    const struct {
        int d;
        double i;
    } pipes[] = {{250, 0.004}, {300, 0.005}, {500, 0.002}, {800, 0.001}};
    const CollectorInputs in{80, 1, 5, 0, 0};
    for (const auto& [d, i] : pipes) {
        const double capacity = WrittenCapacity(ByHand(d, i, kConcretePipeRoughness));
        const auto section = [&, d = d, i = i](double roofs, std::optional<int> fixed) {
            Section row;
            row.name = "1–2";
            row.length = 150;
            row.area.SetArea(MixPart::Roofs, roofs);
            row.pipeSlope = i;
            row.fixedDiameter = fixed;
            return ComputeCollector(CollectorInputs{in.q20, in.P, in.tcon, in.lcan, in.vcan, PipeRules{kConcretePipeRoughness, d}}, {row});
        };
        // The flow this pipe gives grows with the area: the least area whose flow reaches its Q.
        double below = 0.001, above = 1e4;
        for (int step = 0; step < 200; ++step) {
            const double middle = (below + above) / 2;
            (section(middle, d).sections[0].designFlow >= capacity ? above : below) = middle;
        }
        ASSERT_EQ(section(above, d).sections[0].designFlow, capacity) << d << " mm: no area gives its Q as the flow";
        const CollectorResult chosen = section(above, std::nullopt);
        ASSERT_TRUE(chosen.sections[0].pipe);
        EXPECT_EQ(chosen.sections[0].designFlow, capacity) << d;
        EXPECT_EQ(chosen.sections[0].pipe->diameter, d) << "Q " << capacity << " l/s for a flow of " << chosen.sections[0].designFlow;
        EXPECT_FALSE(chosen.sections[0].pipe->noneEnough);
        EXPECT_FALSE(section(above, d).sections[0].pipe->fixedTooSmall) << d;
    }
}

// A fixed diameter is checked, not chosen; a row without a pipe slope keeps
// its typed velocity; no diameter enough shows the largest, marked.
TEST(CollectorPipes, AFixedPipeIsCheckedAndAPipelessRowKeepsItsVelocity) {
    const auto row = [](std::string name, double lawns, std::optional<double> i, std::optional<int> fixed = std::nullopt) {
        Section s;
        s.name = std::move(name);
        s.length = 100;
        s.velocity = 0.9;
        s.area.SetArea(MixPart::Roofs, lawns);
        s.pipeSlope = i;
        s.fixedDiameter = fixed;
        return s;
    };
    const CollectorInputs in{80, 1, 5, 0, 0};
    const CollectorResult result = ComputeCollector(in, {row("1–2", 2, 0.005), row("2–3", 2, 0.005, 250), row("3–4", 1, std::nullopt),
                                                         row("5–6", 4000, 0.001), row("7–8", 0.1, 0.0005, 300)});
    const auto& chosen = *result.sections[0].pipe;
    EXPECT_FALSE(chosen.fixedTooSmall);
    // 2–3 fixed at 250 after 1–2's pipe: narrower than it, if 1–2 took more than 250; and too small for twice the flow.
    const auto& fixed = *result.sections[1].pipe;
    EXPECT_EQ(fixed.diameter, 250);
    EXPECT_EQ(fixed.fixedNarrower, chosen.diameter > 250);
    EXPECT_EQ(fixed.fixedTooSmall, WrittenCapacity(ByHand(250, 0.005, 0.014)) < result.sections[1].designFlow);
    EXPECT_TRUE(fixed.fixedTooSmall || fixed.fixedNarrower);
    // No pipe: v as typed.
    EXPECT_FALSE(result.sections[2].pipe);
    EXPECT_EQ(result.sections[2].tp, by_hand::Written(0.017L * 100 / 0.9L, 2));
    // 4000 ha of roofs on 0,001: no diameter carries it.
    EXPECT_TRUE(result.sections[3].pipe->noneEnough);
    EXPECT_EQ(result.sections[3].pipe->diameter, 2000);
    // A small flow on a flat pipe: the least diameter, too slow.
    EXPECT_TRUE(result.sections[4].pipe->tooSlow);
    // A pipe slope of 0 is no pipe to calculate: the row says so.
    const CollectorResult flat = ComputeCollector(in, {row("1–2", 1, 0.0)});
    EXPECT_TRUE(flat.sections[0].fault);
}

}  // namespace
}  // namespace stormflow
