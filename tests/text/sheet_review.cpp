// A reviewer's check of a calculation sheet, line by line, as by hand.
#include "tests/text/sheet_review.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "text/calculation_sheet.h"
#include "text/number_text.h"

#include "text/result_report.h"

namespace stormflow::sheet_review {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ---------------------------------------------------------------------------
// A reviewer's check: each line's written numbers, put through its written
// operations with a long-double calculator of its own, and rounded to the
// decimals of the written value, give the written value.

// Reads the numbers side of a line: decimal commas, "·", "/", "^", "lg",
// "+", "−" (U+2212), parentheses; · and / from the left, ^ from the right.
class HandCalculator {
public:
    explicit HandCalculator(std::string text) : text_(std::move(text)) {}

    long double Evaluate() {
        const long double value = Sum();
        Skip();
        if (pos_ != text_.size()) Fail("trailing text");
        return value;
    }
    bool failed() const { return failed_; }
    const std::string& why() const { return why_; }

private:
    void Skip() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    bool Take(const std::string& token) {
        Skip();
        if (text_.compare(pos_, token.size(), token) != 0) return false;
        pos_ += token.size();
        return true;
    }
    void Fail(const std::string& why) {
        if (!failed_) why_ = why + " at " + std::to_string(pos_) + " in " + text_;
        failed_ = true;
        pos_ = text_.size();
    }
    long double Sum() {
        long double value = Product();
        for (;;) {
            if (Take("+")) {
                value += Product();
            } else if (Take("−")) {
                value -= Product();
            } else {
                return value;
            }
        }
    }
    long double Product() {
        long double value = Power();
        for (;;) {
            if (Take("·")) {
                value *= Power();
            } else if (Take("/")) {
                value /= Power();
            } else {
                return value;
            }
        }
    }
    long double Power() {
        const long double base = Unary();
        if (Take("^")) return std::pow(base, Power());
        return base;
    }
    long double Unary() {
        if (Take("lg ")) return std::log10(Power());
        if (Take("-")) return -Unary();
        if (Take("(")) {
            const long double value = Sum();
            if (!Take(")")) Fail("no closing parenthesis");
            return value;
        }
        return Number();
    }
    long double Number() {
        Skip();
        std::string digits;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ',')) {
            digits += text_[pos_] == ',' ? '.' : text_[pos_];
            ++pos_;
        }
        if (digits.empty()) Fail("no number");
        return digits.empty() ? 0.0L : std::stold(digits);
    }

    std::string text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string why_;
};

// A written value such as "-471,94": its digits as a whole number and its decimals.
struct WrittenValue {
    long double units;  // 47194 with a sign
    int decimals;
};

WrittenValue ReadWritten(const std::string& text) {
    WrittenValue written{0, 0};
    const std::size_t comma = text.find(',');
    std::string digits = text;
    if (comma != std::string::npos) {
        written.decimals = static_cast<int>(text.size() - comma - 1);
        digits.erase(comma, 1);
    }
    written.units = std::stold(digits);
    return written;
}

// x rounded to the written decimals, a tie away from zero. A value written
// with more digits than a double calculation carries (A beside a bound of
// its band, 1500,0000000000002) can be checked only as far as it carries them.
// closestTie, when given, takes the least distance (in units of the written
// last place) of x from a rounding tie that a hand calculator can be sure of.
bool RoundsToWritten(long double x, const std::string& text, long double* closestTie) {
    const WrittenValue written = ReadWritten(text);
    if (std::fabs(written.units) >= 1e15L) {
        const long double value = written.units / std::pow(10.0L, written.decimals);
        return std::fabs(x - value) <= 1e-14L * std::fabs(value);
    }
    // Written numbers whose exact product is a tie (0,65 · 9438426 · 1,15 =
    // 7055223,435) round away from zero, as by hand; the long double may
    // land a last digit either side of it.
    long double scaled = x * std::pow(10.0L, written.decimals);
    const long double fraction = std::fabs(scaled) - std::floor(std::fabs(scaled));
    // How far from the tie, less what a calculator of 13 significant digits
    // may differ by in its last digits.
    if (closestTie) *closestTie = std::min(*closestTie, std::fabs(fraction - 0.5L) - 1e-13L * std::fabs(scaled));
    if (std::fabs(fraction - 0.5L) < 1e-15L * std::fabs(scaled)) scaled += scaled < 0 ? -0.25L : 0.25L;
    return std::round(scaled) == written.units;
}

// A written value with its trailing zeros up to that many decimals: "484" to "484,00".
std::string WithDecimals(std::string written, int decimals) {
    std::size_t comma = written.find(',');
    if (comma == std::string::npos) {
        comma = written.size();
        written += ',';
    }
    while (static_cast<int>(written.size() - comma - 1) < decimals) written += '0';
    return written;
}

// A written decimal rounded by hand to the decimals of another written
// value: "65633,355" to "65633,36".
bool WrittenRoundsTo(const std::string& longer, const std::string& shorter) {
    const WrittenValue to = ReadWritten(shorter), from = ReadWritten(WithDecimals(longer, to.decimals));
    long long units = static_cast<long long>(std::fabs(from.units));
    long long divisor = 1;
    for (int i = to.decimals; i < from.decimals; ++i) divisor *= 10;
    const long long remainder = units % divisor;
    units = units / divisor + (2 * remainder >= divisor ? 1 : 0);
    return (from.units < 0 ? -units : units) == static_cast<long long>(to.units);
}

// "symbols = numbers = value unit": the parts between " = ".
std::vector<std::string> Sides(const std::string& line) {
    std::vector<std::string> sides;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(" = ", from)) != std::string::npos; from = at + 3) {
        sides.push_back(line.substr(from, at - from));
    }
    sides.push_back(line.substr(from));
    return sides;
}

std::string WrittenNumberOf(const std::string& valueAndUnit) { return valueAndUnit.substr(0, valueAndUnit.find(' ')); }

// The value the window shows after a row's label, as a document writes it:
// "  726.05" -> "726,05", " .47" -> "0,47", "-.2" -> "-0,2".
std::string ShownAsDocument(std::string shown) {
    if (shown.front() == ' ') shown.erase(0, 1);
    const bool negative = shown.front() == '-';
    if (negative) shown.erase(0, 1);
    if (shown.front() == '.') shown = "0" + shown;
    for (char& c : shown) c = c == '.' ? ',' : c;
    return negative ? "-" + shown : shown;
}

class ShownLines : public ResultSink {
public:
    explicit ShownLines(double tr) : tr_(ExactDocumentNumber(tr).plain) {}
    void SetResultLine(int row, const std::string& text) override {
        // The window drops a result's zeros at the end; the sheet writes two decimals.
        values.push_back(WithDecimals(ShownAsDocument(text.substr(ResultRowLabel(row).size())), 2));
    }
    std::string ReadDurationText() const override { return tr_; }
    std::vector<std::string> values;

private:
    std::string tr_;
};

// What a reviewer makes of a sheet: what is wrong with it (nothing, if
// empty), how close a worked line came to a rounding tie, and how it wrote A
// and qr.
// The sheet's lines checked by hand against the values the window shows.
// The written value as a long double: "0,114" is 0.114.
long double ValueOf(const std::string& written) {
    const WrittenValue value = ReadWritten(written);
    return value.units / std::pow(10.0L, value.decimals);
}

// Exact decimal arithmetic for the table of kinds, as a reviewer adds and
// multiplies its written numbers by hand, to the last digit however many
// there are: a whole number of units of 10^-decimals, its digits in a string.

Decimal DecimalOf(const std::string& written) {
    Decimal d;
    const std::size_t comma = written.find(',');
    d.digits = written;
    if (comma != std::string::npos) {
        d.decimals = static_cast<int>(written.size() - comma - 1);
        d.digits.erase(comma, 1);
    }
    return d;
}

Decimal WithScale(Decimal d, int decimals) {
    d.digits += std::string(static_cast<std::size_t>(decimals - d.decimals), '0');
    d.decimals = decimals;
    return d;
}

std::string WithoutLeadingZeros(std::string digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

Decimal Add(Decimal a, Decimal b) {
    const int decimals = std::max(a.decimals, b.decimals);
    a = WithScale(a, decimals);
    b = WithScale(b, decimals);
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.digits.size(), b.digits.size()) || carry; ++i) {
        const int x = i < a.digits.size() ? a.digits[a.digits.size() - 1 - i] - '0' : 0;
        const int y = i < b.digits.size() ? b.digits[b.digits.size() - 1 - i] - '0' : 0;
        sum.insert(sum.begin(), static_cast<char>('0' + (x + y + carry) % 10));
        carry = (x + y + carry) / 10;
    }
    return {WithoutLeadingZeros(sum), decimals};
}

Decimal Multiply(const Decimal& a, const Decimal& b) {
    std::vector<int> product(a.digits.size() + b.digits.size(), 0);
    for (std::size_t i = 0; i < a.digits.size(); ++i) {
        for (std::size_t j = 0; j < b.digits.size(); ++j) {
            product[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
        }
    }
    for (std::size_t k = product.size() - 1; k > 0; --k) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    for (int d : product) digits += static_cast<char>('0' + d);
    return {WithoutLeadingZeros(digits), a.decimals + b.decimals};
}

// Rounded to fewer decimals, a tie away from zero, and written with a comma
// and without zeros at the end: "0,0057855" to 6 is "0,005786".
std::string Rounded(Decimal d, int decimals) {
    if (d.decimals > decimals) {
        const std::size_t cut = d.digits.size() > static_cast<std::size_t>(d.decimals - decimals)
                                    ? d.digits.size() - static_cast<std::size_t>(d.decimals - decimals)
                                    : 0;
        const bool up = cut < d.digits.size() && cut + static_cast<std::size_t>(d.decimals - decimals) == d.digits.size() &&
                        d.digits[cut] >= '5';
        Decimal kept{cut == 0 ? "0" : d.digits.substr(0, cut), decimals};
        d = up ? Add(kept, Decimal{"1", decimals}) : kept;
    }
    std::string digits = std::string(static_cast<std::size_t>(std::max(0, d.decimals + 1 - static_cast<int>(d.digits.size()))), '0') + d.digits;
    std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(d.decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(d.decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "," + fraction;
}

std::string Exact(const Decimal& d) { return Rounded(d, d.decimals); }

// The fields of a row of the plain sheet's table: apart by three blanks or more.
std::vector<std::string> TableFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (from < line.size()) {
        const std::size_t gap = line.find("   ", from);
        fields.push_back(line.substr(from, gap - from));
        if (gap == std::string::npos) break;
        from = line.find_first_not_of(' ', gap);
    }
    return fields;
}

// The table of kinds: each product Zi·Fi rounds to the written one, the sums
// are the sums of the column, F is the sheet's F. Gives the sums and the
// roofs' band.
struct MixTableReview {
    std::string areaSum, productSum, roofBand;
};

MixTableReview ReviewMixTable(const std::vector<std::string>& rows, std::vector<std::string>& faults) {
    MixTableReview review;
    // The head's columns depend on the widest name; only its fields are fixed.
    if (rows.empty() || TableFields(rows.front()) != std::vector<std::string>{"Вид поверхности", "Fi, га", "Zi", "Zi·Fi"}) {
        faults.push_back("no head for the table of kinds");
        return review;
    }
    // Added and multiplied exactly, to the last digit.
    Decimal areas, products;
    std::string name;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> fields = TableFields(rows[r]);
        if (fields.size() == 1) {
            name += " " + fields[0];
        } else if (fields.size() == 4) {
            name = fields[0];
            const Decimal product = Multiply(DecimalOf(fields[1]), DecimalOf(fields[2]));
            if (Rounded(product, ReadWritten(fields[3]).decimals) != fields[3]) {
                faults.push_back("Zi·Fi: " + rows[r] + ": the numbers give " + Exact(product));
            }
            areas = Add(areas, DecimalOf(fields[1]));
            products = Add(products, DecimalOf(fields[3]));
        } else if (fields.size() == 3 && fields[0] == "Итого") {
            review.areaSum = fields[1];
            review.productSum = fields[2];
            // Exactly the sums: zeros at the end dropped, as everywhere.
            if (Exact(areas) != fields[1]) faults.push_back("ΣFi: " + rows[r] + ": the column gives " + Exact(areas));
            if (Exact(products) != fields[2]) {
                faults.push_back("Σ(Zi·Fi): " + rows[r] + ": the column gives " + Exact(products));
            }
        } else {
            faults.push_back("a row that is no row of the table: " + rows[r]);
        }
        const bool roofKind = name.rfind("Кровля", 0) == 0 || name.rfind("Асфальтобетонные", 0) == 0;
        if (roofKind && name.back() == ')') review.roofBand = name;
    }
    if (review.areaSum.empty()) faults.push_back("no sums under the table of kinds");
    return review;
}

Review ReviewLines(const std::vector<std::string>& lines, const std::vector<std::string>& shownValues) {
    Review review;
    std::vector<std::string>& faults = review.faults;
    std::string& writtenA = review.writtenA;
    std::string& writtenQr = review.writtenQr;
    std::string bandLine, writtenF;
    std::vector<std::string> resultValues, tableRows;
    std::optional<MixTableReview> table;
    bool inResults = false, inTable = false;
    for (const std::string& line : lines) {
        if (line == "Результаты") inResults = true;
        if (inTable && line.empty()) {
            inTable = false;
            table = ReviewMixTable(tableRows, faults);
            bandLine = table->roofBand;
            if (table->areaSum != writtenF) faults.push_back("ΣFi " + table->areaSum + " is not F " + writtenF);
        }
        if (inTable) {
            tableRows.push_back(line);
            continue;
        }
        inTable = line == "Поверхность: несколько видов";
        const std::vector<std::string> sides = Sides(line);
        if (line.rfind("Zmid — ", 0) == 0) bandLine = sides[0];
        if (line.rfind("F — ", 0) == 0) writtenF = WrittenNumberOf(sides.back());
        if (line.rfind("Zmid = Σ(Zi·Fi) / F = ", 0) == 0) {
            review.writtenZmid = WrittenNumberOf(sides.back());
            if (!table || sides.size() != 4 || sides[2] != table->productSum + " / " + writtenF) {
                faults.push_back("Zmid not worked from the table's sums: " + line);
            }
        }
        if (sides.size() < 2) continue;
        const std::string value = WrittenNumberOf(sides.back());
        // Every result with two decimals, as a table of flows writes them.
        const bool isResult = inResults || line.rfind("qcal = ", 0) == 0;
        if (isResult && ReadWritten(value).decimals != 2) faults.push_back("not two decimals: " + line);
        if (inResults) resultValues.push_back(value);
        if (line.rfind("A = ", 0) == 0) writtenA = value;
        if (line.rfind("qr = Zmid", 0) == 0) writtenQr = value;
        if (sides.size() == 2) {
            // A result that is qr itself, rounded as the window rounds it.
            if (sides[0].size() >= 2 && sides[0].substr(sides[0].size() - 2) == "qr" &&
                !WrittenRoundsTo(writtenQr, value)) {
                faults.push_back("qr " + writtenQr + " does not round to " + line);
            }
            continue;
        }
        HandCalculator calculator(sides[sides.size() - 2]);
        const long double worked = calculator.Evaluate();
        if (calculator.failed()) {
            faults.push_back(calculator.why());
        } else if (!RoundsToWritten(worked, value, &review.closestTie)) {
            std::ostringstream why;
            why.precision(12);
            why << line << ": the numbers give " << worked;
            faults.push_back(why.str());
        }
    }
    // A, qr and a mix's Zmid appear with the same digits in every line that uses them.
    for (const std::string& line : lines) {
        if (line.rfind("qr = Zmid", 0) == 0 && !review.writtenZmid.empty() &&
            line.find(" = " + review.writtenZmid + " · ") == std::string::npos) {
            faults.push_back("Zmid written otherwise in " + line);
        }
        if (line.rfind("qr = Zmid", 0) == 0 && line.find(" · " + writtenA + "^1,2") == std::string::npos) {
            faults.push_back("A written otherwise in " + line);
        }
        // A negative F stands in parentheses there.
        const std::string FInFlow = !writtenF.empty() && writtenF[0] == '-' ? "(" + writtenF + ")" : writtenF;
        if (line.rfind("qr = Zmid", 0) == 0 && line.find("^1,2 · " + FInFlow + " / ") == std::string::npos) {
            faults.push_back("F written otherwise in " + line);
        }
        if (line.find("β · qr") != std::string::npos && line.find(writtenQr) == std::string::npos) {
            faults.push_back("qr written otherwise in " + line);
        }
    }
    // The written A lies in the written band.
    const long double A = ValueOf(writtenA);
    const std::size_t open = bandLine.rfind('(');
    const std::string band = open == std::string::npos ? "" : bandLine.substr(open + 1, bandLine.size() - open - 2);
    if (!band.empty() && band != "по виду поверхности") {
        bool holds = true;
        if (band.rfind("A ≤ ", 0) == 0) {
            holds = A <= std::stold(band.substr(std::string("A ≤ ").size()));
        } else if (band.rfind("A > ", 0) == 0) {
            holds = A > std::stold(band.substr(std::string("A > ").size()));
        } else {
            const std::size_t lt = band.find(" < A ≤ ");
            holds = A > std::stold(band.substr(0, lt)) && A <= std::stold(band.substr(lt + std::string(" < A ≤ ").size()));
        }
        if (!holds) faults.push_back("A = " + writtenA + " outside " + band);
    }
    // The results are the window's.
    if (resultValues != shownValues) {
        std::string why = "results differ from the window:";
        for (std::size_t i = 0; i < resultValues.size() && i < shownValues.size(); ++i) {
            why += " " + resultValues[i] + "/" + shownValues[i];
        }
        faults.push_back(why);
    }
    return review;
}

std::vector<std::string> WindowValues(const RunoffInputs& in, const RunoffResults& results) {
    ShownLines shown(in.tr);
    WriteResultReport(results, shown);
    return shown.values;
}

RunoffResults Computed(const RunoffInputs& in, const std::optional<SurfaceMix>& mix) {
    return mix ? ComputeRunoff(in, *mix) : ComputeRunoff(in);
}

Review ReviewOf(const RunoffInputs& in, const std::optional<SurfaceMix>& mix) {
    const RunoffResults results = Computed(in, mix);
    return ReviewLines(Lines(SheetText(WriteCalculation(in, results, mix))), WindowValues(in, results));
}

std::vector<std::string> ReviewSheet(const RunoffInputs& in, const std::optional<SurfaceMix>& mix) {
    return ReviewOf(in, mix).faults;
}

int DecimalsOf(const std::string& written) {
    const std::size_t comma = written.find(',');
    return comma == std::string::npos ? 0 : static_cast<int>(written.size() - comma - 1);
}

// The lines with every "written" number token (not part of a longer one)
// written instead as "instead".
std::vector<std::string> Rewritten(std::vector<std::string> lines, const std::string& written, const std::string& instead) {
    auto isNumberChar = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ','; };
    for (std::string& line : lines) {
        for (std::size_t at = 0; (at = line.find(written, at)) != std::string::npos;) {
            const std::size_t end = at + written.size();
            if ((at > 0 && isNumberChar(line[at - 1])) || (end < line.size() && isNumberChar(line[end]))) {
                at = end;
                continue;
            }
            line.replace(at, written.size(), instead);
            at += instead.size();
        }
    }
    return lines;
}

// A line's written number is safe when none of the lines comes within a
// millionth of a unit of a rounding tie, where a calculator with other last
// digits could round the other way.
std::string FewerDecimalsWouldDo(const RunoffInputs& in, const std::optional<SurfaceMix>& mix) {
    const RunoffResults results = Computed(in, mix);
    const std::vector<std::string> lines = Lines(SheetText(WriteCalculation(in, results, mix)));
    const std::vector<std::string> shown = WindowValues(in, results);
    const Review review = ReviewLines(lines, shown);
    const std::pair<const char*, std::pair<std::string, double>> written[] = {
        {"A", {review.writtenA, results.A}}, {"qr", {review.writtenQr, results.qr}}, {"Zmid", {review.writtenZmid, results.Zmid}}};
    for (const auto& [name, number] : written) {
        if (number.first.empty()) continue;
        const int decimals = DecimalsOf(number.first);
        if (decimals <= 2) continue;
        const std::string fewer = RoundedDocumentNumber(number.second, decimals - 1).text;
        const Review shorter = ReviewLines(Rewritten(lines, number.first, fewer), shown);
        if (shorter.faults.empty() && shorter.closestTie > 1e-6L) return std::string(name) + " as " + fewer;
    }
    return "";
}

}  // namespace stormflow::sheet_review
