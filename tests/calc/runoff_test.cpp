/*
 * Checks the runoff calculation against worked numbers, bit for bit against formulas written out
 * here, and by the kind of ArithmeticFault that unusable inputs raise. Inputs go through
 * ComputeRunoff, and the slope-flow and volume functions then take the result it returns.
 * EXPECT_EQ on doubles demands identical bits, while a tolerance of 5e-5 goes with expected
 * numbers rounded to four decimals. The last test steps q20 across the bounds of the Zmid bands.
 */
#include "calc/runoff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace stormflow {
namespace {

// Turns a throw into a value, so that a table can list "no fault" as nullopt. Only ArithmeticFault
// is caught; another exception type escapes and fails the test.
std::optional<FaultKind> FaultOf(const RunoffInputs& in) {
    try {
        ComputeRunoff(in);
    } catch (const ArithmeticFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

TEST(ComputeRunoff, WorkedExampleOnRoofs) {
    const RunoffResults r = ComputeRunoff({80, 1, 20, 10, SurfaceKind::RoofOrAsphalt});
    EXPECT_EQ(r.n, 0.71);
    EXPECT_EQ(r.beta, 0.65);
    EXPECT_NEAR(r.A, 671.1526, 5e-5);
    EXPECT_EQ(r.Zmid, 0.28);
    EXPECT_NEAR(r.qr, 726.0542, 5e-5);
    // The three slopes scale the same qr: 0.65 · 726.0542 = 471.9352, that times 1.15 = 542.7255,
    // and the steepest takes qr itself, hence the exact comparison.
    EXPECT_NEAR(SlopeFlowLow(r), 471.9352, 5e-5);
    EXPECT_NEAR(SlopeFlowMid(r), 542.7255, 5e-5);
    EXPECT_EQ(SlopeFlowHigh(r), r.qr);
    EXPECT_NEAR(RunoffVolume(r, 20), 871.2650, 5e-5);
}

TEST(ComputeRunoff, FurtherExamplesAcrossSurfacesAndBands) {
    struct Case { RunoffInputs in; double n, beta, A, zmid, qr; };
    const Case cases[] = {
        {{80, 0.5, 10, 2.5, SurfaceKind::Lawn}, 0.59, 0.7, 372.4935, 0.038, 28.5145},
        {{80, 2, 5, 1, SurfaceKind::BlockStoneOrBlackCrushedStone}, 0.71, 0.65, 819.3649, 0.224, 209.3126},
    };
    for (const Case& c : cases) {
        const RunoffResults r = ComputeRunoff(c.in);
        EXPECT_EQ(r.n, c.n);
        EXPECT_EQ(r.beta, c.beta);
        EXPECT_NEAR(r.A, c.A, 5e-5);
        EXPECT_EQ(r.Zmid, c.zmid);
        EXPECT_NEAR(r.qr, c.qr, 5e-5);
    }

    // A lies above the last finite bound of the roof bands, 1500, so Zmid is the open-ended band's
    // 0.23.
    const RunoffResults high = ComputeRunoff({120, 5, 3, 1, SurfaceKind::RoofOrAsphalt});
    EXPECT_GT(high.A, 1500.0);
    EXPECT_LT(high.A, 1600.0);
    EXPECT_EQ(high.Zmid, 0.23);
    EXPECT_NEAR(high.qr, 676.0522, 5e-5);
}

TEST(ComputeRunoff, FollowsTheFormulasInDoubleArithmetic) {
    // Same steps written out with the standard library, in the same grouping.
    const RunoffInputs in{95.5, 2.5, 12, 3.25, SurfaceKind::RoofOrAsphalt};
    // The ratio of logarithms doesn't depend on their base, but the rounding may. The comparisons
    // below are exact, so changing the base or the order of multiplication here can break them.
    const double b = std::log(in.P) / std::log(150.0) + 1.0;
    const double A = (std::pow(20.0, 0.71) * in.q20) * std::pow(b, 1.54);
    const double zmid = ZmidForA(A);
    const double qr = ((std::pow(A, 1.2) * zmid) * in.F) / std::pow(in.tr, 0.71 * 1.2 - 0.1);
    const RunoffResults r = ComputeRunoff(in);
    EXPECT_EQ(r.A, A);
    EXPECT_EQ(r.Zmid, zmid);
    EXPECT_EQ(r.qr, qr);
}

// log 1 is 0, so the bracket is exactly 1 and its power leaves the product unchanged, bit for bit.
TEST(ComputeRunoff, PEqualToOneLeavesTheBracketAtOne) {
    const RunoffResults r = ComputeRunoff({80, 1, 20, 1, SurfaceKind::Lawn});
    EXPECT_EQ(r.A, std::pow(20.0, 0.71) * 80.0);
}

TEST(ComputeRunoff, ZeroAreaOrIntensityGivesZeroFlow) {
    const RunoffResults noArea = ComputeRunoff({80, 1, 20, 0, SurfaceKind::RoofOrAsphalt});
    EXPECT_EQ(noArea.qr, 0.0);
    EXPECT_EQ(SlopeFlowLow(noArea), 0.0);
    EXPECT_EQ(SlopeFlowMid(noArea), 0.0);
    EXPECT_EQ(SlopeFlowHigh(noArea), 0.0);
    EXPECT_EQ(RunoffVolume(noArea, 20), 0.0);

    // With no rain A is 0, which still falls in the lowest band, so Zmid is 0.32 and not zero.
    const RunoffResults noRain = ComputeRunoff({0, 1, 20, 10, SurfaceKind::RoofOrAsphalt});
    EXPECT_EQ(noRain.A, 0.0);
    EXPECT_EQ(noRain.Zmid, 0.32);
    EXPECT_EQ(noRain.qr, 0.0);
}

// The area is a plain factor and rounding is symmetric in sign, so negating it flips qr and the
// volume exactly.
TEST(ComputeRunoff, NegativeAreaGivesNegativeFlows) {
    const RunoffResults pos = ComputeRunoff({80, 1, 20, 10, SurfaceKind::RoofOrAsphalt});
    const RunoffResults neg = ComputeRunoff({80, 1, 20, -10, SurfaceKind::RoofOrAsphalt});
    EXPECT_EQ(neg.qr, -pos.qr);
    EXPECT_EQ(RunoffVolume(neg, 20), -RunoffVolume(pos, 20));
}

TEST(ComputeRunoff, FaultKindsByInput) {
    constexpr auto kRoof = SurfaceKind::RoofOrAsphalt;
    struct Case { const char* what; RunoffInputs in; std::optional<FaultKind> fault; };
    // The bracket 1 + ln P / ln 150 reaches zero at P = 1/150, about 0.00667. At 0.005 it is about
    // -0.057, which has no real power 1.54; at 0.0067 it is just positive. With tr = 0 a nonzero
    // numerator is a division by zero, but 0/0 is expected as Overflow. A product that underflows
    // to zero raises nothing.
    const Case cases[] = {
        {"P = 0", {80, 0, 20, 10, kRoof}, FaultKind::InvalidArgument},
        {"P = -1", {80, -1, 20, 10, kRoof}, FaultKind::InvalidArgument},
        {"P below 1/150", {80, 0.005, 20, 10, kRoof}, FaultKind::InvalidArgument},
        {"P just above 1/150", {80, 0.0067, 20, 10, kRoof}, std::nullopt},
        {"negative q20", {-1, 1, 20, 10, kRoof}, FaultKind::InvalidArgument},
        {"negative tr", {80, 1, -5, 10, kRoof}, FaultKind::InvalidArgument},
        {"tr = 0", {80, 1, 0, 10, kRoof}, FaultKind::DivisionByZero},
        {"tr = 0 and F = 0", {80, 1, 0, 0, kRoof}, FaultKind::Overflow},
        {"tr = 0 and q20 = 0", {0, 1, 0, 10, kRoof}, FaultKind::Overflow},
        {"A too large", {1e306, 1, 20, 10, kRoof}, FaultKind::Overflow},
        {"A^1.2 too large", {1e290, 1, 20, 10, kRoof}, FaultKind::Overflow},
        {"area too large", {80, 1, 20, 1e307, kRoof}, FaultKind::Overflow},
        {"flow too large for a tiny duration", {80, 1, 1e-300, 1e300, kRoof}, FaultKind::Overflow},
        {"tiny flow is no fault", {1e-200, 1, 20, 1e-200, kRoof}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FaultOf(c.in), c.fault) << c.what;
}

TEST(RunoffVolume, OverflowsBeyondTheDoubleRange) {
    const RunoffResults r{0.71, 0.65, 1000, 0.26, 1e300};
    // 20 · 1e300 · 60 still fits a double, whose limit is about 1.8e308; with a duration of 1e10
    // the product doesn't.
    EXPECT_NO_THROW(RunoffVolume(r, 20));
    try {
        RunoffVolume(r, 1e10);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::Overflow);
    }
}

}  // namespace
}  // namespace stormflow

namespace stormflow {
namespace {

// Roofs and asphalt with A right beside each bound of the bands: Zmid must
// be the one of the band that holds the A the calculation returns, by the
// method's table (a bound belongs to the lower band).
TEST(ComputeRunoff, ZmidOfRoofsIsTheBandOfTheReturnedA) {
    struct Band { double upper, zmid; };
    const Band table[] = {{400, 0.32}, {500, 0.30}, {600, 0.29}, {700, 0.28}, {800, 0.27},
                          {1000, 0.26}, {1200, 0.25}, {1500, 0.24}, {INFINITY, 0.23}};
    auto expected = [&table](double A) {
        // The first band whose upper bound is not below A wins; the infinite last bound catches
        // the rest.
        for (const Band& band : table) {
            if (A <= band.upper) return band.zmid;
        }
        return 0.0;
    };
    // At P = 1, A is proportional to q20, so A for q20 = 1 (about 8.389) converts a bound into an
    // intensity: 400 / 8.389 is about 47.68.
    const double perUnit = ComputeRunoff({1, 1, 20, 10, SurfaceKind::RoofOrAsphalt}).A;
    int atBound = 0, justAbove = 0;
    for (const Band& band : table) {
        if (std::isinf(band.upper)) continue;
        // q20 stepped a few doubles at a time across the bound.
        double q20 = std::nextafter(band.upper / perUnit, 0.0);
        for (int i = 0; i < 40; ++i, q20 = std::nextafter(q20, INFINITY)) {
            const RunoffResults r = ComputeRunoff({q20, 1, 20, 10, SurfaceKind::RoofOrAsphalt});
            EXPECT_EQ(r.Zmid, expected(r.A)) << "A = " << r.A << " beside " << band.upper;
            atBound += r.A == band.upper;
            // Strictly between the bound and the second double above it lies just one double, so
            // this counts hits on the immediate neighbour.
            justAbove += r.A > band.upper && r.A < std::nextafter(std::nextafter(band.upper, INFINITY), INFINITY);
        }
    }
    // The steps did reach the bounds and the doubles just above them.
    EXPECT_GT(atBound, 0);
    // Without these counts the test could pass without having touched a bound.
    EXPECT_GT(justAbove, 0);
}

}  // namespace
}  // namespace stormflow
