/*
 * Checks the full-pipe formula and the choice of a diameter against an independent hand
 * calculation. The first tests take FullPipeFlow alone: its values, how they move with diameter,
 * slope and roughness, and the inputs it refuses. The last one runs ChoosePipe on random flows and
 * repeats its search with ByHand, so the two share the diameter series but not the arithmetic.
 * Diameters are whole millimetres in the series and metres in the formulas, hence the division by
 * 1000 at each call.
 */
#include "calc/collector/pipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/fault.h"

namespace stormflow {
namespace {

// The full pipe worked again from the formulas' words, in long double:
// R = d/4, y = 2,5·√n − 0,13 − 0,75·√R·(√n − 0,10), C = R^y / n,
// v = C·√(R·i), Q = π·d²/4 · v.
FullFlow ByHand(long double d, long double i, long double n) {
    // For d = 0.3, i = 0.005, n = 0.014: R = 0.075, y ≈ 0.162, C ≈ 46.9, v ≈ 0.909 m/s and Q ≈
    // 0.0643 m³/s.
    const long double R = d / 4;
    const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L);
    const long double C = std::pow(R, y) / n;
    const long double v = C * std::sqrt(R * i);
    return {static_cast<double>(v), static_cast<double>(3.14159265358979323846L * d * d / 4 * v)};
}

TEST(Pipe, TheFullPipeIsChezyWithPavlovskysCoefficient) {
    for (const int mm : kPipeDiameters) {
        for (const double i : {0.0007, 0.001, 0.002, 0.003, 0.005, 0.008, 0.01, 0.02, 0.05}) {
            for (const double n : {0.011, 0.012, 0.013, 0.014, 0.015}) {
                const FullFlow flow = FullPipeFlow({mm / 1000.0, i, n});
                const FullFlow hand = ByHand(mm / 1000.0L, i, n);
                // The tolerance is relative, since double and long double round differently and
                // the values span a wide range of sizes.
                EXPECT_NEAR(flow.velocity, hand.velocity, 1e-12 * hand.velocity) << mm << " " << i << " " << n;
                EXPECT_NEAR(flow.capacity, hand.capacity, 1e-12 * hand.capacity) << mm << " " << i << " " << n;
            }
        }
    }
}

TEST(Pipe, ALargerPipeOrASteeperSlopeCarriesMoreAndFaster) {
    // Starts at 1 so that k - 1 is valid; neighbours growing strictly means the whole series does.
    for (std::size_t k = 1; k < kPipeDiameters.size(); ++k) {
        for (const double i : {0.001, 0.005, 0.02}) {
            const FullFlow smaller = FullPipeFlow({kPipeDiameters[k - 1] / 1000.0, i, 0.014});
            const FullFlow larger = FullPipeFlow({kPipeDiameters[k] / 1000.0, i, 0.014});
            EXPECT_GT(larger.capacity, smaller.capacity);
            EXPECT_GT(larger.velocity, smaller.velocity);
            // The slope enters only under the root, so 1.5 times the slope gives about 1.22 times
            // the flow.
            EXPECT_GT(FullPipeFlow({kPipeDiameters[k] / 1000.0, i * 1.5, 0.014}).capacity, larger.capacity);
        }
    }
    // A rougher pipe carries less.
    EXPECT_LT(FullPipeFlow({0.5, 0.003, 0.015}).capacity, FullPipeFlow({0.5, 0.003, 0.013}).capacity);
}

TEST(Pipe, NoPipeWithoutDiameterSlopeOrRoughness) {
    for (const Pipe pipe : {Pipe{0, 0.005, 0.014}, Pipe{0.3, 0, 0.014}, Pipe{0.3, -0.001, 0.014}, Pipe{0.3, 0.005, 0}}) {
        try {
            FullPipeFlow(pipe);
            // Reached only when nothing was thrown; being non-fatal, it lets the remaining pipes
            // be tried.
            ADD_FAILURE() << pipe.diameter << " " << pipe.slope << " " << pipe.roughness;
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidArgument);
        }
    }
}

// The choice, against its words over many flows: the smallest diameter of
// the series at or above the least and the widest upstream that carries the
// flow full; where none does, the largest, marked.
TEST(Pipe, TheSmallestEnoughDiameterNeverNarrowerThanUpstream) {
    std::mt19937 random(5);
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    int none = 0, upstreamRuled = 0;
    for (int c = 0; c < 5000; ++c) {
        const double i = uniform(0.0005, 0.03), n = uniform(0.012, 0.015);
        // Drawn evenly in the logarithm: half the flows fall below about 0.27 m³/s, so small pipes
        // are tried as often as large ones.
        const double flow = std::exp(uniform(std::log(0.005), std::log(15.0)));
        // An upstream of 0 means that no pipe flows in.
        const int least = kPipeDiameters[random() % 4], upstream = random() % 3 == 0 ? kPipeDiameters[random() % kPipeDiameters.size()] : 0;
        const PipeChoice choice = ChoosePipe(flow, i, n, least, upstream);
        int expected = kPipeDiameters.back();
        bool enough = false;
        for (const int d : kPipeDiameters) {
            // The series ascends, so the first diameter that passes is the smallest.
            if (d >= std::max(least, upstream) && ByHand(d / 1000.0L, i, n).capacity >= flow) {
                expected = d;
                enough = true;
                break;
            }
        }
        ASSERT_EQ(choice.diameter, expected) << flow << " " << i << " " << n << " " << least << " " << upstream;
        EXPECT_EQ(choice.carries, enough);
        EXPECT_GE(choice.diameter, upstream);
        EXPECT_EQ(choice.full.capacity, FullPipeFlow({expected / 1000.0, i, n}).capacity);
        none += enough ? 0 : 1;
        upstreamRuled += upstream > least && choice.diameter == upstream ? 1 : 0;
    }
    // Both special cases must really have occurred, or the loop would prove nothing about them.
    EXPECT_GT(none, 50);
    EXPECT_GT(upstreamRuled, 50);
    // A least diameter beyond the series: the largest, not enough.
    EXPECT_FALSE(ChoosePipe(0.001, 0.01, 0.014, 2500, 0).carries);
    // So small a flow fits a 2000 mm pipe easily; the least diameter alone makes the choice fail.
    EXPECT_EQ(ChoosePipe(0.001, 0.01, 0.014, 2500, 0).diameter, 2000);
}

}  // namespace
}  // namespace stormflow
