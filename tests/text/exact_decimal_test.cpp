/*
 * Checks the adding, multiplying and rounding of decimals held as text, first on cases worked by
 * hand, then on 20000 random ones against unsigned integer arithmetic. The second test draws
 * integers, writes them as decimals with a chosen number of places, and expects the string
 * functions to give the integer result written the same way. Results are compared as text, so
 * their form counts too: no trailing zeros and no bare point.
 */
#include "text/exact_decimal.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace stormflow {
namespace {

TEST(ExactDecimal, AddsMultipliesAndRoundsAsByHand) {
    EXPECT_EQ(AddPlainDecimals("0.1", "0.2"), "0.3");
    EXPECT_EQ(AddPlainDecimals("16532.100704600", "0.0211558568"), "16532.1218604568");
    EXPECT_EQ(AddPlainDecimals("999.95", "0.05"), "1000");
    EXPECT_EQ(AddPlainDecimals("0", "0"), "0");
    EXPECT_EQ(AddPlainDecimals("007", "12."), "19");
    EXPECT_EQ(MultiplyPlainDecimals("0.28", "1.2"), "0.336");
    EXPECT_EQ(MultiplyPlainDecimals("0.038", "10289.77474"), "391.01144012");
    EXPECT_EQ(MultiplyPlainDecimals("0", "12.5"), "0");
    EXPECT_EQ(MultiplyPlainDecimals("99.9", "99.9"), "9980.01");
    EXPECT_EQ(RoundPlainDecimal("2.345", 2), std::nullopt);  // a tie
    EXPECT_EQ(RoundPlainDecimal("2.3450001", 2), "2.35");
    EXPECT_EQ(RoundPlainDecimal("2.3449999", 2), "2.34");
    EXPECT_EQ(RoundPlainDecimal("9.996", 2), "10");
    EXPECT_EQ(RoundPlainDecimal("0.5", 0), std::nullopt);
    EXPECT_EQ(RoundPlainDecimal("0.51", 0), "1");
    EXPECT_EQ(RoundPlainDecimal("12.5", 3), "12.5");
    EXPECT_THROW(AddPlainDecimals("-1", "2"), std::invalid_argument);
    EXPECT_THROW(AddPlainDecimals("1e5", "2"), std::invalid_argument);
    EXPECT_THROW(RoundPlainDecimal("", 2), std::invalid_argument);
}

// Integers written as decimals of a fixed number of places add as integers do.
TEST(ExactDecimal, AgreesWithIntegerArithmetic) {
    // The fixed seed gives the same sequence on every run, so a failing case can be reproduced.
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<unsigned long long> cents(0, 100'000'000'000ULL);
    std::uniform_int_distribution<int> places(0, 6);
    auto written = [](unsigned long long units, int decimals) {
        std::string digits = std::to_string(units);
        if (decimals == 0) return digits;
        // Zeros go in front until one digit stands before the point: 5 units of 2 decimals become
        // 005, then 0.05.
        if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
        return digits;
    };
    for (int i = 0; i < 20000; ++i) {
        const int decimals = places(rng);
        const unsigned long long a = cents(rng), b = cents(rng);
        ASSERT_EQ(AddPlainDecimals(written(a, decimals), written(b, decimals)), written(a + b, decimals));
        // Products stay below 10^12, so the integer side can't overflow. The second factor has 3
        // decimals, hence decimals + 3 in the product.
        const unsigned long long small = a % 1'000'000, other = b % 1'000'000;
        ASSERT_EQ(MultiplyPlainDecimals(written(small, decimals), written(other, 3)), written(small * other, decimals + 3));
        // Rounded to one decimal fewer: a tie only on a 5 in the last place.
        if (decimals == 0) continue;
        // 1234 at 2 decimals keeps 123, so 12.34 gives 12.3; 1237 keeps 124 and gives 12.4.
        const unsigned long long last = a % 10, kept = a / 10 + (last >= 5 ? 1 : 0);
        const std::optional<std::string> rounded = RoundPlainDecimal(written(a, decimals), decimals - 1);
        if (last == 5) {
            ASSERT_EQ(rounded, std::nullopt);
        } else {
            ASSERT_EQ(rounded, written(kept, decimals - 1));
        }
    }
}

}  // namespace
}  // namespace stormflow
