/*
 * Works on decimal strings digit by digit, so no binary rounding enters. Split checks the text and
 * cuts it at the full stop, the arithmetic runs on whole and fraction joined as one run of digits,
 * and the count of decimal places then tells where Joined puts the stop back.
 */
#include "text/exact_decimal.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace stormflow {

namespace {

struct Digits {
    std::string whole, fraction;
};

// ".5" and "5." are accepted, with the missing side left empty. An empty text, "." alone, a sign,
// a comma or a second full stop throws std::invalid_argument.
Digits Split(std::string_view plain) {
    const std::size_t stop = plain.find('.');
    Digits digits{std::string(plain.substr(0, stop)), stop == std::string_view::npos ? "" : std::string(plain.substr(stop + 1))};
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!std::all_of(digits.whole.begin(), digits.whole.end(), isDigit) ||
        !std::all_of(digits.fraction.begin(), digits.fraction.end(), isDigit) || (digits.whole.empty() && digits.fraction.empty())) {
        throw std::invalid_argument("not a plain decimal of 0 or more");
    }
    return digits;
}

// Whole and fraction joined, with no zeros leading the whole part nor
// ending the fraction.
std::string Joined(std::string whole, std::string fraction) {
    // A whole part that is empty or nothing but zeros becomes a single 0, so "" and "00" give 0,
    // while "007" and "50" give 7.5.
    const std::size_t lead = whole.find_first_not_of('0');
    whole = lead == std::string::npos ? "0" : whole.substr(lead);
    const std::size_t last = fraction.find_last_not_of('0');
    fraction = last == std::string::npos ? "" : fraction.substr(0, last + 1);
    return fraction.empty() ? whole : whole + "." + fraction;
}

// The digits of a and b, aligned at the full stop, added with their carry.
std::string AddDigits(const std::string& a, const std::string& b) {
    // One place more than the longer number holds the last carry: 99 + 1 fills 100. The loop stops
    // short of that place.
    std::string sum(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum[sum.size() - 1 - i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

}  // namespace

std::string AddPlainDecimals(std::string_view a, std::string_view b) {
    Digits x = Split(a), y = Split(b);
    const std::size_t places = std::max(x.fraction.size(), y.fraction.size());
    // Zeros at the end align the stops without changing the value: 1.5 + 0.25 is added as 150 +
    // 025, and the sum 0175 with two places is 1.75.
    x.fraction.resize(places, '0');
    y.fraction.resize(places, '0');
    const std::string sum = AddDigits(x.whole + x.fraction, y.whole + y.fraction);
    return Joined(sum.substr(0, sum.size() - places), sum.substr(sum.size() - places));
}

std::string MultiplyPlainDecimals(std::string_view a, std::string_view b) {
    const Digits x = Split(a), y = Split(b);
    const std::string p = x.whole + x.fraction, q = y.whole + y.fraction;
    std::vector<int> product(p.size() + q.size(), 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = 0; j < q.size(); ++j) product[i + j + 1] += (p[i] - '0') * (q[j] - '0');
    }
    // Carries wait until the columns are summed, then run from the right. The first column cannot
    // pass 9, as a product has no more digits than both factors together. 0.12 · 0.5 gives 00060,
    // and three places make it 0.06.
    for (std::size_t k = product.size() - 1; k > 0; --k) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    for (const int d : product) digits += static_cast<char>('0' + d);
    const std::size_t places = x.fraction.size() + y.fraction.size();
    return Joined(digits.substr(0, digits.size() - places), digits.substr(digits.size() - places));
}

std::optional<std::string> RoundPlainDecimal(std::string_view plain, int decimals) {
    Digits x = Split(plain);
    // A negative count of decimals rounds to a whole number, as 0 does.
    const std::size_t keep = static_cast<std::size_t>(std::max(decimals, 0));
    if (x.fraction.size() <= keep) return Joined(x.whole, x.fraction);
    const std::string dropped = x.fraction.substr(keep);
    // A 5 followed by nothing but zeros is a tie: 0.25 to one decimal gives none, while 0.251 goes
    // up to 0.3.
    if (dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos) return std::nullopt;
    x.fraction.resize(keep);
    if (dropped[0] < '5') return Joined(x.whole, x.fraction);
    // Adding 1 to the last kept digit may lengthen the number: 9.96 to one decimal is 99 + 1 =
    // 100, cut one place from the right and written as 10.
    const std::string up = AddDigits(x.whole + x.fraction, "1");
    return Joined(up.substr(0, up.size() - keep), up.substr(up.size() - keep));
}

}  // namespace stormflow
