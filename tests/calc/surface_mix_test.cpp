/*
 * Checks the runoff of an area made up of several surface kinds, where Zmid is the mean of the
 * kinds' coefficients weighted by area. A mix is built first, the inputs are derived from it, and
 * both go to the two-argument ComputeRunoff. The single-surface overload serves as the reference:
 * exactly for one kind, within rounding for a sum of kinds. The random tests use fixed seeds.
 */
#include "calc/surface_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "calc/runoff.h"
#include "tests/calc/mix_fixture.h"

namespace stormflow {
namespace {

TEST(SurfaceMix, BlockOfRoofsLawnsAndPaths) {
    // The worked example's rain over 10 ha: 6 ha of roofs and asphalt, 3 of lawns, 1 of gravel paths.
    const SurfaceMix mix = MixOf({{MixPart::Roofs, 6}, {MixPart::Lawn, 3}, {MixPart::GravelPath, 1}});
    EXPECT_EQ(MixPartCount(mix), 3);
    EXPECT_EQ(SingleKindOf(mix), std::nullopt);
    EXPECT_EQ(MixArea(mix), 10.0);
    const RunoffResults r = ComputeRunoff(InputsFor(80, 1, 20, mix), mix);
    EXPECT_NEAR(r.A, 671.1526, 5e-5);
    // Roofs take the band of this A (0,28): (0,038·3 + 0,09·1 + 0,28·6) / 10.
    EXPECT_EQ(r.Zmid, ((0.038 * 3 + 0.09 * 1) + 0.28 * 6) / 10);
    // (0.114 + 0.09 + 1.68) / 10 = 0.1884. A doesn't depend on the surface, so the flow scales
    // with Zmid alone, from 726.0542 to about 488.53.
    EXPECT_NEAR(r.Zmid, 0.1884, 1e-15);
    EXPECT_NEAR(r.qr, 726.0542 * 0.1884 / 0.28, 5e-4);
}

TEST(SurfaceMix, OneKindIsThatSurfaceToTheLastBit) {
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> area(0.001, 5000), q20(20, 150), P(0.25, 5), tr(1, 60);
    for (int i = 0; i < 2000; ++i) {
        // Part numbers start at 1, so the remainder is shifted by one to cycle through them all.
        const auto part = static_cast<MixPart>(1 + i % kMixPartCount);
        const SurfaceKind kind = KindOf(part);
        const SurfaceMix mix = MixOf({{part, area(random)}});
        ASSERT_EQ(SingleKindOf(mix), kind);
        RunoffInputs one = InputsFor(q20(random), P(random), tr(random), mix);
        // The one-argument overload chooses Zmid by this field, so it must name the mix's only
        // kind.
        one.surface = kind;
        const RunoffResults mixed = ComputeRunoff(one, mix), single = ComputeRunoff(one);
        ASSERT_EQ(mixed.Zmid, single.Zmid);
        ASSERT_EQ(mixed.qr, single.qr);
    }
}

// qr = A^1,2 · Σ(Zi·Fi) / tr^e is the sum of the kinds' own flows.
TEST(SurfaceMix, FlowIsTheSumOfTheKindsFlowsWithinTheRounding) {
    std::mt19937_64 random(1303);
    std::uniform_real_distribution<double> area(0.01, 300), q20(20, 150), P(0.25, 5), tr(1, 60), share(0, 1);
    for (int i = 0; i < 5000; ++i) {
        SurfaceMix mix;
        for (int k = 1; k <= kMixPartCount; ++k) {
            if (share(random) < 0.5) mix.SetArea(static_cast<MixPart>(k), area(random));
        }
        // Each part joins with probability one half, so some draws hold fewer than two kinds and
        // are passed over.
        if (MixPartCount(mix) < 2) continue;
        const RunoffInputs in = InputsFor(q20(random), P(random), tr(random), mix);
        double separate = 0.0;
        for (int k = 1; k <= kMixPartCount; ++k) {
            const auto part = static_cast<MixPart>(k);
            if (mix.AreaOf(part) == 0.0) continue;
            separate += ComputeRunoff({in.q20, in.P, in.tr, mix.AreaOf(part), KindOf(part)}).qr;
        }
        const RunoffResults r = ComputeRunoff(in, mix);
        // The tolerance is relative to the flow, since areas and intensities vary widely; both
        // sides round in a different order.
        ASSERT_NEAR(r.qr, separate, 1e-12 * separate) << "mix " << i;
        // The result lines, to two decimals, differ at most in the last digit.
        ASSERT_LE(std::fabs(std::round(r.qr * 100) - std::round(separate * 100)), 1.0);
    }
}

TEST(SurfaceMix, RoofsTakeTheBandOfTheOneA) {
    // q20 such that A is 400 up to rounding: each side of the bound.
    const double p20 = std::pow(20.0, 0.71);
    // The factors move A by about 4e-10, far more than the rounding near 400. Zmid is then (0.29 +
    // 0.64) / 4 = 0.2325 below the bound and (0.29 + 0.60) / 4 = 0.2225 above it.
    for (const auto& [q20, roofZ] : {std::pair{400 / p20 * (1 - 1e-12), 0.32}, {400 / p20 * (1 + 1e-12), 0.30}}) {
        const SurfaceMix mix = MixOf({{MixPart::Roofs, 2}, {MixPart::Cobblestone, 2}});
        const RunoffResults r = ComputeRunoff(InputsFor(q20, 1, 10, mix), mix);
        EXPECT_EQ(r.Zmid, (0.145 * 2 + roofZ * 2) / 4) << "A = " << r.A;
    }
}

TEST(SurfaceMix, FaultsAndDisagreements) {
    const double huge = std::numeric_limits<double>::max();
    // Each area is finite, but their sum is not.
    const SurfaceMix overflowing = MixOf({{MixPart::Lawn, huge}, {MixPart::GravelPath, huge}});
    EXPECT_THROW(MixArea(overflowing), ArithmeticFault);
    const SurfaceMix empty;
    EXPECT_EQ(MixArea(empty), 0.0);
    // An empty mix has a valid area of zero but no mean coefficient, as that would divide by the
    // area.
    EXPECT_THROW(MixZmid(empty, 500), ArithmeticFault);

    const SurfaceMix mix = MixOf({{MixPart::Lawn, 1}, {MixPart::GroundSurface, 2}});
    RunoffInputs in = InputsFor(80, 1, 20, mix);
    // The parts add up to 3 ha. An F that disagrees is reported as a caller's error, not as an
    // arithmetic fault.
    in.F = 2.5;
    EXPECT_THROW(ComputeRunoff(in, mix), std::invalid_argument);
}

}  // namespace
}  // namespace stormflow
