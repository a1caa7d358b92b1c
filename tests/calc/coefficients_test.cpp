/*
 * Checks the coefficient lookups at and beside the edges of their bands, where a wrong comparison
 * would show. Results are compared exactly, so a lookup must return the tabulated constant itself,
 * not a value near it.
 */
#include "calc/coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace stormflow {
namespace {

// P = 0.999 still takes n = 0.59, while P = 1 already takes 0.71; testing P > 1 instead of P >= 1
// would fail only at the 1.0 case.
TEST(RainExponent, ChosenByPWithOneInTheUpperRow) {
    struct Case { double P, n, beta; };
    for (const Case& c : {Case{0.33, 0.59, 0.7}, Case{0.999, 0.59, 0.7}, Case{1.0, 0.71, 0.65},
                          Case{1.0000001, 0.71, 0.65}, Case{5.0, 0.71, 0.65}}) {
        const RainExponent r = RainExponentForP(c.P);
        EXPECT_EQ(r.n, c.n) << "P=" << c.P;
        EXPECT_EQ(r.beta, c.beta) << "P=" << c.P;
    }
}

TEST(ZmidForA, EachBandIncludesItsUpperBound) {
    struct Case { double A, zmid; };
    // nextafter gives the closest double above a bound, so 400 must give 0.32 and the very next
    // value 0.30. Zero and negative A fall in the first band.
    const Case cases[] = {
        {-5.0, 0.32}, {0.0, 0.32}, {400.0, 0.32}, {std::nextafter(400.0, 1e9), 0.30},
        {500.0, 0.30}, {500.5, 0.29}, {600.0, 0.29}, {650.0, 0.28}, {700.0, 0.28},
        {750.0, 0.27}, {800.0, 0.27}, {850.0, 0.26}, {900.0, 0.26}, {1000.0, 0.26},
        {std::nextafter(1000.0, 1e9), 0.25}, {1200.0, 0.25}, {1300.0, 0.24}, {1500.0, 0.24},
        {std::nextafter(1500.0, 1e9), 0.23}, {1e12, 0.23},
    };
    for (const Case& c : cases) EXPECT_EQ(ZmidForA(c.A), c.zmid) << "A=" << c.A;
}

TEST(ZmidForSurface, FixedForKindsOneToSixAndByAForRoofs) {
    const double fixed[] = {0.038, 0.064, 0.09, 0.125, 0.145, 0.224};
    for (int kind = 1; kind <= 6; ++kind) {
        // A does not matter for these surfaces.
        EXPECT_EQ(ZmidForSurface(static_cast<SurfaceKind>(kind), 2000.0), fixed[kind - 1]);
        EXPECT_EQ(ZmidForSurface(static_cast<SurfaceKind>(kind), 100.0), fixed[kind - 1]);
    }
    EXPECT_EQ(ZmidForSurface(SurfaceKind::RoofOrAsphalt, 100.0), 0.32);
    EXPECT_EQ(ZmidForSurface(SurfaceKind::RoofOrAsphalt, 2000.0), 0.23);
    // Kinds just outside the accepted range must throw, not return a coefficient.
    EXPECT_THROW(ZmidForSurface(static_cast<SurfaceKind>(0), 1.0), std::out_of_range);
    EXPECT_THROW(ZmidForSurface(static_cast<SurfaceKind>(8), 1.0), std::out_of_range);
}

}  // namespace
}  // namespace stormflow
