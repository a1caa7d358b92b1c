#include "text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "calc/fault.h"

namespace stormflow {

namespace {

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr long long kExponentCap = 1'000'000'000;

long long Saturate(long long value) { return std::clamp(value, -kExponentCap, kExponentCap); }

// Where the number lies in a text and what from_chars needs to know of it.
struct NumberExtent {
    std::size_t begin = 0;  // at the sign or the first digit or point
    std::size_t end = 0;    // just past the last character of the number
    bool hasDigits = false;
    bool plusSign = false;
    bool negative = false;
    bool blanksInside = false;
    // Decimal exponent of the leading non-zero digit, saturated; tells an
    // overflow from an underflow when from_chars finds either out of range.
    long long leadingExponent = 0;
};

NumberExtent FindNumber(std::string_view text) {
    NumberExtent n;
    const std::size_t size = text.size();
    std::size_t i = 0;
    // Moves i to the next character that is not a skipped blank.
    auto skipBlanks = [&] {
        const std::size_t from = i;
        while (i < size && IsSkippedBlank(text[i])) ++i;
        return i != from;
    };
    auto at = [&](std::size_t k) { return k < size ? text[k] : '\0'; };

    skipBlanks();
    n.begin = i;
    if (at(i) == '+' || at(i) == '-') {
        n.plusSign = at(i) == '+';
        n.negative = at(i) == '-';
        ++i;
        n.blanksInside |= skipBlanks();
    }

    long long integerDigits = 0;    // significant digits before the point
    long long zerosAfterPoint = 0;  // zeros between the point and the first non-zero digit
    bool allZero = true;
    bool seenPoint = false;
    bool blanksPending = false;
    for (char c = at(i);; c = at(i)) {
        if (IsDigit(c)) {
            n.hasDigits = true;
            if (c != '0') {
                if (!seenPoint) ++integerDigits;
                allZero = false;
            } else if (allZero) {
                if (seenPoint) ++zerosAfterPoint;
            } else if (!seenPoint) {
                ++integerDigits;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        n.blanksInside |= blanksPending;
        n.end = ++i;
        blanksPending = skipBlanks();
    }
    if (!n.hasDigits) return n;
    n.leadingExponent = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);

    // An exponent counts only when digits follow its letter and sign.
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        bool expBlanks = blanksPending | skipBlanks();
        bool expNegative = false;
        if (at(i) == '+' || at(i) == '-') {
            expNegative = at(i) == '-';
            ++i;
            expBlanks |= skipBlanks();
        }
        long long exponent = 0;
        bool expHasDigits = false;
        while (IsDigit(at(i))) {
            expHasDigits = true;
            exponent = Saturate(std::min(exponent, kExponentCap) * 10 + (at(i) - '0'));
            n.end = ++i;
            expBlanks |= skipBlanks() && IsDigit(at(i));
        }
        if (expHasDigits) {
            n.blanksInside |= expBlanks;
            n.leadingExponent = Saturate(n.leadingExponent + (expNegative ? -exponent : exponent));
        }
    }
    return n;
}

// The common text, a number as from_chars reads it with nothing that the
// general rules would read on (a blank or an exponent letter) right after it.
// Gives up, for the general path, on anything else.
std::optional<double> ParsePlainNumber(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsSkippedBlank(*p)) ++p;
    if (p == end) return 0.0;
    const char* const mantissa = *p == '-' ? p + 1 : p;
    // Letters here would let from_chars read "inf" or "nan".
    if (mantissa == end || !(IsDigit(*mantissa) || *mantissa == '.')) return std::nullopt;
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec != std::errc()) return std::nullopt;
    if (stop != end && (IsSkippedBlank(*stop) || *stop == 'e' || *stop == 'E')) return std::nullopt;
    return value;
}

// Any text: the number's characters with the blanks and a plus sign left out.
double ParseGeneralNumber(std::string_view text) {
    const NumberExtent n = FindNumber(text);
    if (!n.hasDigits) return 0.0;

    std::string_view number = text.substr(n.begin, n.end - n.begin);
    if (n.plusSign) number.remove_prefix(1);
    std::string spelled;
    if (n.blanksInside) {
        spelled.reserve(number.size());
        for (char c : number) {
            if (!IsSkippedBlank(c)) spelled += c;
        }
        number = spelled;
    }

    double value = 0.0;
    const auto ec = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    if (ec == std::errc::result_out_of_range) {
        if (n.leadingExponent >= 0) throw ArithmeticFault(FaultKind::Overflow);
        return n.negative ? -0.0 : 0.0;  // too small for a double
    }
    return value;
}

}  // namespace

std::string_view TrimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsPlainDecimal(std::string_view text) {
    int digits = 0, stops = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++stops;
        } else {
            return false;
        }
    }
    return digits > 0 && stops <= 1;
}

double ParseInputNumber(std::string_view text) {
    if (const std::optional<double> plain = ParsePlainNumber(text)) return *plain;
    return ParseGeneralNumber(text);
}

namespace {

// The magnitude of a finite value rounded to a number of decimals, a tie
// away from zero, judged on the shortest text that reads back as the same
// double: the integer digits without leading zeros (none for zero) and the
// fraction without trailing zeros.
struct RoundedDigits {
    static constexpr int kMaxDecimals = kMaxRoundedDecimals;
    // Room for the value times 10^decimals (at most 309 + 40 integer
    // digits), a carry, and zeros in front of a value below one.
    char buffer[400];
    const char* integer;
    int integerCount;
    const char* fraction;
    int fractionCount;
    bool IsZero() const { return integerCount == 0 && fractionCount == 0; }
};

// decimals: 0 to RoundedDigits::kMaxDecimals.
void RoundDigits(double value, int decimals, RoundedDigits& out) {
    // The shortest text that reads back as the same double, as d.ddde±x.
    char sci[32];
    const char* const sciEnd =
        std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific).ptr;
    // Digits without the point: "7.2605e+02" gives 72605 and exponent 2.
    const char* const ePos = static_cast<const char*>(std::memchr(sci, 'e', static_cast<std::size_t>(sciEnd - sci)));
    char digits[20];
    digits[0] = sci[0];
    const int digitCount = ePos - sci > 1 ? static_cast<int>(ePos - sci) - 1 : 1;
    std::memcpy(digits + 1, sci + 2, static_cast<std::size_t>(digitCount - 1));
    int exponent = 0;
    for (const char* p = ePos + 2; p != sciEnd; ++p) exponent = exponent * 10 + (*p - '0');
    if (ePos[1] == '-') exponent = -exponent;

    // The magnitude in units of the last decimal kept, rounded half away
    // from zero. Below half a unit (keep < 0) nothing is kept and nothing
    // rounds up.
    char* first = out.buffer + RoundedDigits::kMaxDecimals + 2;
    const int keep = exponent + 1 + decimals;
    int count = std::max(keep, 0);
    for (int i = 0; i < count; ++i) first[i] = i < digitCount ? digits[i] : '0';
    if (keep >= 0 && count < digitCount && digits[count] >= '5') {
        int i = count;
        while (i > 0 && first[i - 1] == '9') first[--i] = '0';
        if (i == 0) {
            *--first = '1';
            ++count;
        } else {
            ++first[i - 1];
        }
    }
    // At least one digit before the decimals: 0.047 in hundredths is 5, "0.05".
    while (count < decimals + 1) {
        *--first = '0';
        ++count;
    }

    // The integer part without leading zeros, the decimals without trailing ones.
    int integerCount = count - decimals;
    while (integerCount > 0 && *first == '0') ++first, --integerCount;
    int fractionCount = decimals;
    while (fractionCount > 0 && first[integerCount + fractionCount - 1] == '0') --fractionCount;
    out.integer = first;
    out.integerCount = integerCount;
    out.fraction = first + integerCount;
    out.fractionCount = fractionCount;
}

}  // namespace

std::string FormatResultNumber(double value) {
    if (!std::isfinite(value)) throw ArithmeticFault(FaultKind::Overflow);
    RoundedDigits rounded;
    RoundDigits(value, 2, rounded);
    char out[360];
    int length = 0;
    out[length++] = value < 0.0 && !rounded.IsZero() ? '-' : ' ';
    if (rounded.IsZero()) out[length++] = '0';
    for (int i = 0; i < rounded.integerCount; ++i) out[length++] = rounded.integer[i];
    if (rounded.fractionCount > 0) {
        out[length++] = '.';
        for (int i = 0; i < rounded.fractionCount; ++i) out[length++] = rounded.fraction[i];
    }
    return std::string(out, static_cast<std::size_t>(length));
}

namespace {

// The number with a sign where it is not zero, the integer part (0 for
// none) and at least minDecimals decimals.
DocumentNumber WrittenDigits(bool negative, const RoundedDigits& rounded, int minDecimals) {
    DocumentNumber number;
    if (negative && !rounded.IsZero()) number.plain += '-';
    if (rounded.integerCount == 0) {
        number.plain += '0';
    } else {
        number.plain.append(rounded.integer, static_cast<std::size_t>(rounded.integerCount));
    }
    const int decimals = std::max(rounded.fractionCount, minDecimals);
    if (decimals > 0) {
        number.plain += '.';
        number.plain.append(rounded.fraction, static_cast<std::size_t>(rounded.fractionCount));
        number.plain.append(static_cast<std::size_t>(decimals - rounded.fractionCount), '0');
    }
    return PlainDocumentNumber(std::move(number.plain));
}

DocumentNumber RoundedNumber(double value, int decimals, int minDecimals) {
    if (!std::isfinite(value)) throw ArithmeticFault(FaultKind::Overflow);
    RoundedDigits rounded;
    RoundDigits(value, std::clamp(decimals, 0, RoundedDigits::kMaxDecimals), rounded);
    return WrittenDigits(value < 0.0, rounded, minDecimals);
}

}  // namespace

DocumentNumber PlainDocumentNumber(std::string plain) {
    DocumentNumber number{plain, std::move(plain)};
    std::replace(number.text.begin(), number.text.end(), '.', ',');
    return number;
}

double ReadDocumentNumber(const DocumentNumber& number) { return ParseInputNumber(number.plain); }

DocumentNumber RoundedDocumentNumber(double value, int decimals) { return RoundedNumber(value, decimals, 0); }

DocumentNumber TableDocumentNumber(double value, int decimals) { return RoundedNumber(value, decimals, decimals); }

std::string WholeNumberInGroups(double value) {
    const std::string digits = RoundedDocumentNumber(value, 0).text;
    std::string grouped;
    const std::size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // Four digits stay together, as Russian writes them: 1000, 10 000.
    const bool groups = digits.size() - sign > 4;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (groups && i > sign && (digits.size() - i) % 3 == 0) grouped += "\u00a0";
        grouped += digits[i];
    }
    return grouped;
}

DocumentNumber ExactDocumentNumber(double value) {
    if (!std::isfinite(value)) throw ArithmeticFault(FaultKind::Overflow);
    // The shortest digits that read back, written out in full: at most 309
    // integer digits, or a fraction of at most 327 places.
    char buffer[400];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed).ptr;
    std::string plain(value < 0.0 ? "-" : "");
    plain.append(buffer, static_cast<std::size_t>(end - buffer));
    return PlainDocumentNumber(std::move(plain));
}

namespace {

// "507.30" is 507.3 written to two decimals; "0.00" is 0.
std::string WithoutTrailingZeros(std::string plain) {
    if (plain.find('.') == std::string::npos) return plain;
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
    return plain;
}

}  // namespace

bool RoundsToWritten(double x, int decimals, const DocumentNumber& written, bool clearOfTie) {
    if (!std::isfinite(x) || RoundedDocumentNumber(x, decimals).plain != WithoutTrailingZeros(written.plain)) return false;
    if (!clearOfTie) return true;
    const double scaled = std::fabs(x) * std::pow(10.0, decimals);
    const double fraction = scaled - std::floor(scaled);
    return std::fabs(fraction - 0.5) > 1e-6 + 1e-13 * scaled;
}

int WrittenDecimals(std::string_view plain) {
    const std::size_t point = plain.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(plain.size() - point - 1);
}

}  // namespace stormflow
