#pragma once

// A reviewer's check of a calculation sheet: each line's written numbers,
// put through its written operations with a long-double calculator of its
// own and rounded to the decimals of the written value, give the written
// value; the results are the window's; the table of a drained area of
// several kinds adds up.

#include <optional>
#include <string>
#include <vector>

#include "calc/runoff.h"

namespace stormflow::sheet_review {

std::vector<std::string> Lines(const std::string& text);

// The reviewer's own arithmetic, for other sheets' reviews.
// x rounded to the written decimals ("-471,94"), a tie away from zero.
bool RoundsToWritten(long double x, const std::string& written, long double* closestTie = nullptr);
// The written value as a long double: "0,114" is 0.114.
long double ValueOf(const std::string& written);
// A written decimal of 0 or more, exactly: a whole number of units of
// 10^-decimals, its digits in a string.
struct Decimal {
    std::string digits = "0";
    int decimals = 0;
};
Decimal DecimalOf(const std::string& written);
Decimal Add(Decimal a, Decimal b);
Decimal Multiply(const Decimal& a, const Decimal& b);
// As written, with a comma and without zeros at the end.
std::string Exact(const Decimal& d);
// Rounded to fewer decimals, a tie away from zero, as written with a comma.
std::string Rounded(Decimal d, int decimals);
// The decimals a value is written with: "2,30" has 2.
int DecimalsOf(const std::string& written);
// The fields of a row of a plain sheet's table: apart by three blanks or more.
std::vector<std::string> TableFields(const std::string& line);

// What a reviewer makes of a sheet: what is wrong with it (nothing, if
// empty), how close a worked line came to a rounding tie, and how it wrote
// A, qr and Zmid.
struct Review {
    std::vector<std::string> faults;
    long double closestTie = 1;
    std::string writtenA, writtenQr, writtenZmid;
};

// The sheet's lines checked by hand against the values the window shows.
Review ReviewLines(const std::vector<std::string>& lines, const std::vector<std::string>& shownValues);
// The sheet of these inputs (and mix) reviewed.
Review ReviewOf(const RunoffInputs& in, const std::optional<SurfaceMix>& mix = std::nullopt);
// What a reviewer finds wrong with the sheet of these inputs; empty if nothing.
std::vector<std::string> ReviewSheet(const RunoffInputs& in, const std::optional<SurfaceMix>& mix = std::nullopt);
// Whether A, qr or a mix's Zmid written with one decimal fewer (two at
// least) would still check out safely: every line right, and none within a
// millionth of a unit of a rounding tie. Names the one that would.
std::string FewerDecimalsWouldDo(const RunoffInputs& in, const std::optional<SurfaceMix>& mix = std::nullopt);

}  // namespace stormflow::sheet_review
