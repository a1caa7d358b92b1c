/*
 * Checks the conversions between text and doubles in both directions. Tables of cases pin the
 * parser, the result format (decimal point, a place kept for the sign) and the document format
 * (the same digits once with a comma, once with a point). A randomized round trip then feeds the
 * result format back into the parser, so the two must agree on blanks, signs and bare fractions.
 * Values outside the double range are expected to raise ArithmeticFault.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "calc/fault.h"

namespace stormflow {
namespace {

// If parsing succeeds, this records a failure and still returns a kind. InvalidArgument differs
// from the Overflow its caller expects, so that comparison fails too.
FaultKind FaultOfParse(std::string_view text) {
    try {
        ParseInputNumber(text);
    } catch (const ArithmeticFault& fault) {
        return fault.kind();
    }
    ADD_FAILURE() << "no fault for '" << text << "'";
    return FaultKind::InvalidArgument;
}

TEST(ParseInputNumber, ReadsTheLeadingNumber) {
    struct Case { std::string text; double value; };
    // Blanks, tabs and line feeds are skipped even inside a number, so "\t- 4\n2" is -42. Reading
    // stops at the first character that cannot continue the number: a comma ends "1,5" at 1, and
    // an exponent without digits is dropped. Text with no number gives 0, not a fault. Long runs
    // of zeros must not spoil the scale: in the case ending in 1e402 the 1 is the 401st decimal,
    // so the value is 10^-401 · 10^402 = 10.
    const Case cases[] = {
        {"80", 80},
        {"0.5", 0.5},
        {"  20  ", 20},
        {"1,5", 1},
        {"", 0},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"-7", -7},
        {"+3", 3},
        {" 1 2.5", 12.5},
        {"\t- 4\n2", -42},
        {"1 e 2", 100},
        {"1e 2", 100},
        {"1E 2", 100},
        {"2.5e -1", 0.25},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        {"12abc", 12},
        {"1.2.3", 1.2},
        {"1e", 1},
        {"1e+", 1},
        {"1e-x", 1},
        {"3E+2", 300},
        {"-", 0},
        {".", 0},
        {"abc", 0},
        {"&H10", 0},
        {"1D3", 1},
        {"0012.50", 12.5},
        {"\r5", 0},  // a carriage return is not a skipped blank
        {"1e-400", 0},
        {"0.0000000000000000000000000000001e-300", 0},
        {"0e999999999999999999999", 0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {std::string(400, '0') + "1", 1},
        {"0." + std::string(400, '0') + "1e402", 10},
        {"1e0000000000000000000000000002", 100},
        {"20 мин", 20},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInputNumber(c.text), c.value) << "text '" << c.text << "'";
}

// EXPECT_EQ takes 0 and -0 as equal, so the sign needs signbit. A negative number that underflows
// stays negative, while a lone minus has no digits and gives a plain zero.
TEST(ParseInputNumber, KeepsTheSignOfAZero) {
    EXPECT_TRUE(std::signbit(ParseInputNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(ParseInputNumber("-0")));
    EXPECT_FALSE(std::signbit(ParseInputNumber("-")));
}

TEST(ParseInputNumber, NumbersBeyondTheDoubleRangeOverflow) {
    // The range is judged on the whole value, not on mantissa or exponent alone: 0.001e312 is
    // 1e309 and overflows although its mantissa is small.
    const std::string texts[] = {"1e400", "-1e400", "2e308", "1" + std::string(400, '0'),
                                 "1e99999999999999999999", "0.001e312"};
    for (const std::string& text : texts) {
        EXPECT_EQ(FaultOfParse(text), FaultKind::Overflow) << text;
    }
}

// The first character is the sign's place, a blank or a minus, and a fraction below one has no
// zero before its point. Ties are decided on the shortest decimal text and go away from zero: the
// double 1.005 lies slightly below 1.005 yet gives 1.01. A negative value that rounds to zero
// loses its minus.
TEST(FormatResultNumber, RoundsToTwoDecimalsAndDropsNeedlessZeros) {
    struct Case { double value; std::string text; };
    const Case cases[] = {
        {726.054155, " 726.05"}, {12.3, " 12.3"},    {12.999, " 13"},  {0, " 0"},
        {0.47123, " .47"},       {0.004, " 0"},      {0.005, " .01"},  {-3.456, "-3.46"},
        {-0.2, "-.2"},           {100, " 100"},      {99.995, " 100"}, {2.675, " 2.68"},
        {1.005, " 1.01"},        {-2.675, "-2.68"},  {0.995, " 1"},    {9.999, " 10"},
        {-0.004, " 0"},          {-0.0, " 0"},       {0.01, " .01"},   {0.1, " .1"},
        {1e-300, " 0"},          {1234567.891, " 1234567.89"},
        {1e20, " 100000000000000000000"},
        {-1.5e16, "-15000000000000000"},
        {std::numeric_limits<double>::max(), " 17976931348623157" + std::string(292, '0')},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatResultNumber(c.value), c.text) << "value " << c.value;
}

TEST(FormatResultNumber, NonFiniteValuesOverflow) {
    EXPECT_THROW(FormatResultNumber(std::numeric_limits<double>::infinity()), ArithmeticFault);
    EXPECT_THROW(FormatResultNumber(std::numeric_limits<double>::quiet_NaN()), ArithmeticFault);
}

TEST(DocumentNumber, WritesADecimalCommaAndAZeroBeforeABareFraction) {
    // The member decimals counts only for the rounded and table cases; the exact cases carry a 0
    // that their loop does not read.
    struct Case { double value; int decimals; std::string text, plain; };
    const Case rounded[] = {
        {671.1526, 2, "671,15", "671.15"}, {0.47123, 2, "0,47", "0.47"},   {-0.2, 2, "-0,2", "-0.2"},
        {100, 2, "100", "100"},           {0.038, 2, "0,04", "0.04"},     {0.004, 2, "0", "0"},
        {-0.004, 2, "0", "0"},            {-3.456, 2, "-3,46", "-3.46"},  {2.675, 2, "2,68", "2.68"},
        // More decimals, as the calculation sheet writes A and qr.
        {671.15264, 4, "671,1526", "671.1526"}, {726.0541552, 3, "726,054", "726.054"},
        {65633.3549999, 3, "65633,355", "65633.355"}, {700.0029, 3, "700,003", "700.003"},
        {0.0449, 3, "0,045", "0.045"},    {0.00049, 3, "0", "0"},         {0.0005, 3, "0,001", "0.001"},
        {9.9999, 3, "10", "10"},          {-0.09996, 4, "-0,1", "-0.1"},  {1500.0000000000002, 13, "1500,0000000000002", "1500.0000000000002"},
        {123.456, 0, "123", "123"},       {0.5, 0, "1", "1"},
    };
    for (const Case& c : rounded) {
        const DocumentNumber number = RoundedDocumentNumber(c.value, c.decimals);
        EXPECT_EQ(number.text, c.text) << c.value << " to " << c.decimals;
        EXPECT_EQ(number.plain, c.plain) << c.value << " to " << c.decimals;
    }
    // Exactly as read: the shortest text that reads back as the same double.
    const Case exact[] = {
        {0.038, 0, "0,038", "0.038"}, {0.0123, 0, "0,0123", "0.0123"}, {-10, 0, "-10", "-10"},
        {83.4389, 0, "83,4389", "83.4389"}, {0.1 + 0.2, 0, "0,30000000000000004", "0.30000000000000004"},
        // Plain decimals however small or large, and a negative zero as zero.
        {0.0001, 0, "0,0001", "0.0001"}, {1e5, 0, "100000", "100000"}, {-2.5e-7, 0, "-0,00000025", "-0.00000025"},
        {1e22, 0, "10000000000000000000000", "10000000000000000000000"}, {-0.0, 0, "0", "0"},
    };
    for (const Case& c : exact) {
        EXPECT_EQ(ExactDocumentNumber(c.value).text, c.text) << c.value;
        EXPECT_EQ(ExactDocumentNumber(c.value).plain, c.plain) << c.value;
    }
    EXPECT_THROW(RoundedDocumentNumber(std::numeric_limits<double>::infinity(), 3), ArithmeticFault);
    // With a table's decimals: trailing zeros kept.
    const Case table[] = {
        {0.7, 2, "0,70", "0.70"}, {0.3, 2, "0,30", "0.30"}, {0.038, 3, "0,038", "0.038"}, {150, 0, "150", "150"},
    };
    // Unlike RoundedDocumentNumber, which writes 100 to two decimals as "100", this keeps the full
    // count, so 0.7 becomes "0,70".
    for (const Case& c : table) {
        EXPECT_EQ(TableDocumentNumber(c.value, c.decimals).text, c.text) << c.value;
        EXPECT_EQ(TableDocumentNumber(c.value, c.decimals).plain, c.plain) << c.value;
    }
    // The smallest and largest doubles, written out in full.
    EXPECT_EQ(ExactDocumentNumber(5e-324).plain.size(), 2 + 324u);
    // One place for the minus and 309 digits before the point; the smallest double above takes
    // "0." and 324 decimals.
    EXPECT_EQ(ExactDocumentNumber(-1.7976931348623157e308).plain.size(), 1 + 309u);
}

// The nearest double to x rounded to two decimals, where x is not close to a tie.
double RoundedToCents(double x) {
    // For example, 3.14159 becomes 314.159, then 314, then 3.14. The product with 100 is itself
    // rounded, so near a tie it may fall on the wrong side.
    return std::round(x * 100.0) / 100.0;
}

TEST(NumberTextRoundTrip, ReadsBackTheValueRoundedToTwoDecimals) {
    // The fixed seed repeats the same values on each run with the same standard library.
    std::mt19937_64 rng(20261218);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-4, 12);
    int checked = 0;
    while (checked < 20000) {
        // The size of x stays within 1e12, so its cents stay within 1e14, where doubles still hold
        // whole numbers exactly.
        const double x = mantissa(rng) * std::pow(10.0, magnitude(rng));
        const double cents = std::fabs(x * 100.0);
        // A value such as 12.3449 has cents 1234.49, within 0.05 of a half, and is passed over
        // without being counted.
        if (std::fabs(cents - std::floor(cents) - 0.5) < 0.05) continue;  // ties are tested above
        ++checked;
        const std::string text = FormatResultNumber(x);
        // A tiny negative x gives -0 on the right and 0 on the left, which compare equal. ASSERT
        // stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(ParseInputNumber(text), RoundedToCents(x)) << "value " << x << " text '" << text << "'";
    }
    // Whole numbers beyond the cents keep every digit of their shortest text.
    for (const double big : {1e15, 123456789012345678.0, 4.5e200, -7e300}) {
        // The text has no exponent: 4.5e200 is written as 45 and 199 zeros, and must still read
        // back as the same double.
        EXPECT_EQ(ParseInputNumber(FormatResultNumber(big)), big);
    }
}

}  // namespace
}  // namespace stormflow
