#pragma once

// Numbers as the user types them and as the results show them. Both
// directions use the full stop as decimal separator whatever the locale.

#include <string>
#include <string_view>

namespace stormflow {

// Reads the longest leading part of the text that forms a number and ignores
// the rest. Blanks, tabs and line feeds are skipped anywhere inside it
// (" 1 2.5" reads as 12.5); a comma stops the number ("1,5" reads as 1); text
// with no digits reads as 0. A number beyond the double range raises
// ArithmeticFault(Overflow); one too small for a double reads as zero.
double ParseInputNumber(std::string_view text);

// The minus sign a document writes before a number below 0 (a level, a
// rising ground's slope); a number typed or read back may have a hyphen.
inline constexpr std::string_view kMinusSign = "\u2212";

// The text without the blanks and tabs around it.
std::string_view TrimmedText(std::string_view text);
// Digits with at most one full stop among them, and a digit at least: "2.5",
// ".5", "12.". No sign, no blanks, no exponent.
bool IsPlainDecimal(std::string_view text);

// Rounds to two decimals (a tie away from zero, judged on the shortest
// decimal text of the double) and writes a sign position (blank or "-"), the
// integer part in plain digits and, when non-zero, the fraction without
// trailing zeros; a zero integer part before a fraction is left out:
// 0.47123 -> " .47", -3.456 -> "-3.46", 100 -> " 100".
// A non-finite value raises ArithmeticFault(Overflow).
std::string FormatResultNumber(double value);

// A number as a Russian document writes it (decimal comma, a zero before a
// bare fraction: "0,47"), and the same number as a spreadsheet reads it
// whatever its language ("0.47").
struct DocumentNumber {
    std::string text;
    std::string plain;
};

// The most decimals a number is rounded to.
inline constexpr int kMaxRoundedDecimals = 40;

// Rounded as the result lines are (a tie away from zero, judged on the
// shortest decimal text), to two decimals or as many as asked for (up to
// kMaxRoundedDecimals),
// without trailing zeros. A non-finite value raises ArithmeticFault(Overflow).
DocumentNumber RoundedDocumentNumber(double value, int decimals = 2);
// As it is: the shortest plain decimal that reads back as the same double
// (0.038, 0.0001, 100000; never an exponent), and 0 for a negative zero.
DocumentNumber ExactDocumentNumber(double value);
// As a table of coefficients writes it, with all its decimals: 0.70, 0.30.
DocumentNumber TableDocumentNumber(double value, int decimals);

// A whole number as a text writes it, its thousands apart by a no-break
// space from five digits on: "500", "1000", "10 000".
std::string WholeNumberInGroups(double value);

// A plain decimal ("0.47") with its document form beside it ("0,47").
DocumentNumber PlainDocumentNumber(std::string plain);
// The double a document number stands for.
double ReadDocumentNumber(const DocumentNumber& number);

// Whether x, rounded to these decimals as RoundedDocumentNumber rounds, gives
// the written number (its trailing zeros aside: "507.30" is 507.3). With
// clearOfTie, x must also stand clear of a rounding tie, so that a hand
// calculation, whose last digits differ from a double's, rounds the same way.
bool RoundsToWritten(double x, int decimals, const DocumentNumber& written, bool clearOfTie);

// The decimals a number is written with ("0.0123" has 4, "100" none): a
// reviewer rounds to them, a spreadsheet shows them.
int WrittenDecimals(std::string_view plain);

}  // namespace stormflow
