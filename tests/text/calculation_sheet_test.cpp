#include "text/calculation_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> SheetLines(const RunoffInputs& in) {
    return Lines(SheetText(WriteCalculation(in, ComputeRunoff(in))));
}

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

constexpr RunoffInputs kWorkedExample{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};

// Worked by hand: 0,28 · 671,1526^1,2 · 10 / 20^0,752 = 726,0541…, so qr
// needs three decimals for 0,65 · qr (471,9352) and 0,65 · qr · 1,15
// (542,7254) to give the window's 471,94 and 542,73; A needs four for the qr
// line to give 726,054 (with 671,153 it gives 726,0545).
TEST(CalculationSheet, WorkedExampleLineByLine) {
    const std::vector<std::string> expected{
        "Расчет расхода дождевых вод",
        "Расчет по методу предельных интенсивностей, СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения».",
        "",
        "Исходные данные",
        "q20 — интенсивность дождя для данной местности продолжительностью 20 мин при периоде однократного превышения 1 год = 80 л/(с·га)",
        "P — период однократного превышения расчетной интенсивности дождя = 1 год",
        "tr — расчетная продолжительность дождя = 20 мин",
        "F — расчетная площадь стока = 10 га",
        "Поверхность: Кровля зданий и сооружений, асфальтобетонные покрытия дорог",
        "",
        "Коэффициенты",
        "n — показатель степени (P ≥ 1) = 0,71",
        "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима (P ≥ 1) "
        "= 0,65",
        "γ — показатель степени = 1,54",
        "mr — среднее количество дождей за год = 150",
        "Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (600 < A ≤ 700) = 0,28",
        "",
        "Расчет",
        "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 671,1526",
        "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,1526^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 726,054 л/с",
        "qcal = β · qr = 0,65 · 726,054 = 471,94 л/с",
        "",
        "Результаты",
        "Расход дождевых вод: qr = 726,05 л/с",
        "при уклоне местности менее 0,01: β · qr = 0,65 · 726,054 = 471,94 л/с",
        "при уклоне местности от 0,01 до 0,03: β · qr · 1,15 = 0,65 · 726,054 · 1,15 = 542,73 л/с",
        "при уклоне местности более 0,03: qr = 726,05 л/с",
        "Максимальный объем сточных вод за дождь: tr · qr · 60 / 1000 = 20 · 726,054 · 60 / 1000 = 871,26 м³",
        "",
        "Расчет выполнен программой «Расход дождевых вод» (stormflow), версия " STORMFLOW_EXPECTED_VERSION ".",
    };
    EXPECT_EQ(SheetLines(kWorkedExample), expected);
}

// P's unit agrees with its number as Russian does.
TEST(CalculationSheet, WritesPsUnitAsItsNumberTakesIt) {
    const struct {
        double P;
        const char* line;
    } cases[] = {
        {1, "P — период однократного превышения расчетной интенсивности дождя = 1 год"},
        {0.5, "P — период однократного превышения расчетной интенсивности дождя = 0,5 года"},
        {0.33, "P — период однократного превышения расчетной интенсивности дождя = 0,33 года"},
        {1.5, "P — период однократного превышения расчетной интенсивности дождя = 1,5 года"},
        {2, "P — период однократного превышения расчетной интенсивности дождя = 2 года"},
        {4, "P — период однократного превышения расчетной интенсивности дождя = 4 года"},
        {5, "P — период однократного превышения расчетной интенсивности дождя = 5 лет"},
        {11, "P — период однократного превышения расчетной интенсивности дождя = 11 лет"},
        {12, "P — период однократного превышения расчетной интенсивности дождя = 12 лет"},
        {21, "P — период однократного превышения расчетной интенсивности дождя = 21 год"},
        {22, "P — период однократного превышения расчетной интенсивности дождя = 22 года"},
        {100, "P — период однократного превышения расчетной интенсивности дождя = 100 лет"},
    };
    for (const auto& c : cases) {
        RunoffInputs in = kWorkedExample;
        in.P = c.P;
        EXPECT_TRUE(HasLine(SheetLines(in), c.line)) << c.line;
    }
    const std::string html = SheetHtml(WriteCalculation(kWorkedExample, ComputeRunoff(kWorkedExample)));
    EXPECT_NE(html.find(R"(x:num="1">1</td><td width="8%" nowrap>год</td>)"), std::string::npos);
}

// From 500 ha on the code corrects the flows for rain that falls unevenly;
// the sheet says that this calculation does not, just before its last line.
TEST(CalculationSheet, AnAreaOf500HaOrMoreCarriesTheNoteOnUnevenRain) {
    const std::string note =
        "Примечание. Для площади стока 500 га и более СНиП 2.04.03-85 вводит поправочный коэффициент, учитывающий "
        "неравномерность выпадения дождя по площади; в этом расчете он не применен: примите его по СНиП и умножьте на "
        "него расходы.";
    for (double F : {500.0, 500.5, 12000.0}) {
        RunoffInputs in = kWorkedExample;
        in.F = F;
        const std::vector<std::string> lines = SheetLines(in);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], note) << F;
        const std::string html = SheetHtml(WriteCalculation(in, ComputeRunoff(in)));
        EXPECT_NE(html.find("<tr><td colspan=\"3\">" + note + "</td></tr>\n<tr><td colspan=\"3\">Расчет выполнен"),
                  std::string::npos)
            << F;
    }
    for (double F : {499.99, 10.0, 0.0, -600.0}) {
        RunoffInputs in = kWorkedExample;
        in.F = F;
        for (const std::string& line : SheetLines(in)) EXPECT_EQ(line.find("Примечание"), std::string::npos) << F;
    }
}

TEST(CalculationSheet, CoefficientsFollowTheBranchOfPAndTheSurface) {
    struct Case {
        RunoffInputs in;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // P below 1 and a surface of fixed Zmid.
        {{80, 0.5, 10, 2.5, SurfaceKind::Lawn},
         {"P — период однократного превышения расчетной интенсивности дождя = 0,5 года", "Поверхность: Газоны",
          "n — показатель степени (P < 1) = 0,59",
          "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима "
          "(P < 1) = 0,70",
          "qcal = β · qr = 0,70 · 28,51 = 19,96 л/с",
          "Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (по виду поверхности) = 0,038", "Расход дождевых вод: qr = 28,51 л/с"}},
        {{80, 2, 5, 1, SurfaceKind::BlockStoneOrBlackCrushedStone},
         {"Поверхность: Брусчатые мостовые и черные щебеночные покрытия",
          "Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (по виду поверхности) = 0,224", "n — показатель степени (P ≥ 1) = 0,71"}},
        // Roofs: the band just above 1500 and the lowest band.
        {{120, 5, 3, 1, SurfaceKind::RoofOrAsphalt},
         {"Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (A > 1500) = 0,23", "Расход дождевых вод: qr = 676,05 л/с"}},
        {{0, 1, 20, 10, SurfaceKind::RoofOrAsphalt},
         {"Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (A ≤ 400) = 0,32",
          "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 0 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 0"}},
        // A band's Zmid with the decimals of its table.
        {{80, 1, 20, 10, SurfaceKind::Lawn}, {"Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (по виду поверхности) = 0,038"}},
        {{50, 1, 20, 10, SurfaceKind::RoofOrAsphalt},
         {"Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (400 < A ≤ 500) = 0,30",
          "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,30 · 419,47^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 442,576 л/с"}},
        // Just above a bound: A is written with the decimals that show it.
        {{83.4389, 1, 20, 10, SurfaceKind::RoofOrAsphalt},
         {"Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (700 < A ≤ 800) = 0,27",
          "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 83,4389 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 700,003"}},
        // Inputs and coefficients as they were read, however many decimals.
        {{80, 1, 20, 0.0123, SurfaceKind::Lawn},
         {"F — расчетная площадь стока = 0,0123 га",
          "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,038 · 671,15^1,2 · 0,0123 / 20^(1,2·0,71 − 0,1) = 0,121 л/с"}},
        // A negative number put into a formula stands in parentheses.
        {{80, 1, 20, -10, SurfaceKind::RoofOrAsphalt},
         {"qcal = β · qr = 0,65 · (-726,054) = -471,94 л/с", "F — расчетная площадь стока = -10 га"}},
        {{80, 1, 20, 0, SurfaceKind::RoofOrAsphalt},
         {"qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,15^1,2 · 0 / 20^(1,2·0,71 − 0,1) = 0 л/с",
          "при уклоне местности более 0,03: qr = 0,00 л/с",
          "Максимальный объем сточных вод за дождь: tr · qr · 60 / 1000 = 20 · 0 · 60 / 1000 = 0,00 м³"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = SheetLines(c.in);
        for (const std::string& wanted : c.lines) EXPECT_TRUE(HasLine(lines, wanted)) << wanted;
    }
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
bool RoundsToWritten(long double x, const std::string& text, long double* closestTie = nullptr) {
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
struct Review {
    std::vector<std::string> faults;
    long double closestTie = 1;
    std::string writtenA, writtenQr;
};

// The sheet's lines checked by hand against the values the window shows.
Review ReviewLines(const std::vector<std::string>& lines, const std::vector<std::string>& shownValues) {
    Review review;
    std::vector<std::string>& faults = review.faults;
    std::string& writtenA = review.writtenA;
    std::string& writtenQr = review.writtenQr;
    std::string bandLine;
    std::vector<std::string> resultValues;
    bool inResults = false;
    for (const std::string& line : lines) {
        if (line == "Результаты") inResults = true;
        const std::vector<std::string> sides = Sides(line);
        if (line.rfind("Zmid — ", 0) == 0) bandLine = sides[0];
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
    // A and qr appear with the same digits in every line that uses them.
    for (const std::string& line : lines) {
        if (line.rfind("qr = Zmid", 0) == 0 && line.find(" · " + writtenA + "^1,2") == std::string::npos) {
            faults.push_back("A written otherwise in " + line);
        }
        if (line.find("β · qr") != std::string::npos && line.find(writtenQr) == std::string::npos) {
            faults.push_back("qr written otherwise in " + line);
        }
    }
    // The written A lies in the written band.
    const long double A = ReadWritten(writtenA).units / std::pow(10.0L, ReadWritten(writtenA).decimals);
    const std::size_t open = bandLine.find('(');
    const std::string band = bandLine.substr(open + 1, bandLine.size() - open - 2);
    if (band != "по виду поверхности") {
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

Review ReviewOf(const RunoffInputs& in) {
    const RunoffResults results = ComputeRunoff(in);
    return ReviewLines(Lines(SheetText(WriteCalculation(in, results))), WindowValues(in, results));
}

// What a reviewer finds wrong with the sheet of these inputs; empty if nothing.
std::vector<std::string> ReviewSheet(const RunoffInputs& in) { return ReviewOf(in).faults; }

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

// Whether A or qr written with one decimal fewer (two at least) would still
// check out safely: every line right, and none within a millionth of a unit
// of a rounding tie, where a calculator with other last digits could round
// the other way. Names the one that would.
std::string FewerDecimalsWouldDo(const RunoffInputs& in) {
    const RunoffResults results = ComputeRunoff(in);
    const std::vector<std::string> lines = Lines(SheetText(WriteCalculation(in, results)));
    const std::vector<std::string> shown = WindowValues(in, results);
    const Review review = ReviewLines(lines, shown);
    const std::pair<const char*, std::pair<std::string, double>> written[] = {
        {"A", {review.writtenA, results.A}}, {"qr", {review.writtenQr, results.qr}}};
    for (const auto& [name, number] : written) {
        const int decimals = DecimalsOf(number.first);
        if (decimals <= 2) continue;
        const std::string fewer = RoundedDocumentNumber(number.second, decimals - 1).text;
        const Review shorter = ReviewLines(Rewritten(lines, number.first, fewer), shown);
        if (shorter.faults.empty() && shorter.closestTie > 1e-6L) return std::string(name) + " as " + fewer;
    }
    return "";
}

// Areas as a user may type them: a bare fraction, an exponent, a negative zero.
const char* const kTypedAreas[] = {"-0", ".5", "1e-4", "1E6", "0.0001", "1000000", "2.5e-3"};

// Every number a document writes is a plain decimal with a comma, however
// small or large; a negative zero is 0.
TEST(CalculationSheet, WritesTypedNumbersAsPlainDecimals) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"-0", "0"}, {".5", "0,5"}, {"1e-4", "0,0001"}, {"1E6", "1000000"}, {"1e5", "100000"}};
    for (const auto& c : cases) {
        RunoffInputs in = kWorkedExample;
        in.F = ParseInputNumber(c.typed);
        const std::vector<std::string> lines = SheetLines(in);
        EXPECT_TRUE(HasLine(lines, std::string("F — расчетная площадь стока = ") + c.written + " га")) << c.typed;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find_first_of("eE"), std::string::npos) << line;
            EXPECT_EQ(line.find("-0 "), std::string::npos) << line;
        }
        const std::string html = SheetHtml(WriteCalculation(in, ComputeRunoff(in)));
        EXPECT_EQ(html.find("e-0"), std::string::npos) << c.typed;
        EXPECT_EQ(html.find("e+0"), std::string::npos) << c.typed;
    }
}

TEST(CalculationSheetReview, TheWorkedExampleChecksOutByHand) {
    EXPECT_EQ(ReviewSheet(kWorkedExample), std::vector<std::string>());
}

// Inputs with three or more decimals; both sides of P = 1; every surface;
// every band of A and values of A just either side of each bound; large and
// small areas.
TEST(CalculationSheetReview, EveryLineOfManyCalculationsChecksOutByHand) {
    std::mt19937_64 rng(20261218);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    // A value with as many decimals as asked, as a user would type it.
    auto typed = [](double value, int decimals) {
        return ParseInputNumber(RoundedDocumentNumber(value, decimals).plain);
    };
    const double bounds[] = {400, 500, 600, 700, 800, 1000, 1200, 1500};
    const double nearBound[] = {-1e-3, -1e-5, -1e-8, 0, 1e-8, 1e-5, 1e-3, 0.02};

    int reviewed = 0;
    int nearBounds = 0;
    while (reviewed < 12000) {
        RunoffInputs in{};
        in.surface = static_cast<SurfaceKind>(pick(1, kSurfaceKindCount));
        in.P = pick(0, 1) ? typed(uniform(0.007, 0.999), pick(3, 4)) : typed(uniform(1, 5), pick(0, 4));
        in.tr = typed(uniform(3, 20), pick(0, 3));
        const int areaKind = pick(0, 9);
        in.F = areaKind == 0 ? 0.0 : typed(std::pow(10.0, uniform(-4, 6)), pick(3, 5)) * (areaKind == 1 ? -1 : 1);
        if (areaKind == 2) in.F = ParseInputNumber(kTypedAreas[pick(0, std::size(kTypedAreas) - 1)]);
        in.q20 = typed(uniform(40, 200), pick(3, 5));
        if (pick(0, 2) == 0) {
            // q20 that puts A at a bound of the bands, or just beside it.
            RunoffInputs unit = in;
            unit.q20 = 1;
            const double perUnit = ComputeRunoff(unit).A;
            in.q20 = (bounds[pick(0, 7)] + nearBound[pick(0, 7)]) / perUnit;
            ++nearBounds;
        }
        const std::vector<std::string> faults = ReviewSheet(in);
        ASSERT_TRUE(faults.empty()) << "q20 " << ExactDocumentNumber(in.q20).plain << " P " << in.P << " tr " << in.tr
                                    << " F " << in.F << " surface " << static_cast<int>(in.surface) << ": "
                                    << faults.front();
        // And no fewer digits would do.
        const std::string fewer = FewerDecimalsWouldDo(in);
        ASSERT_EQ(fewer, "") << "q20 " << ExactDocumentNumber(in.q20).plain << " P " << in.P << " tr " << in.tr
                             << " F " << in.F << " surface " << static_cast<int>(in.surface) << ": " << fewer
                             << " would check out";
        ++reviewed;
    }
    EXPECT_GT(nearBounds, 3000);
}

TEST(CalculationSheetHtml, FormulasAreTypesetAndNumbersStayNumbers) {
    const WrittenCalculation calculation = WriteCalculation(kWorkedExample, ComputeRunoff(kWorkedExample));
    const std::string html = SheetHtml(calculation);
    const std::string hidden = "<span style=\"display:none;font-size:1pt;color:#ffffff\">";
    auto italic = [](const char* symbol) { return std::string("<span style=\"font-style:italic\">") + symbol + "</span>"; };
    const std::string nbsp = "\u00a0", times = nbsp + "·" + nbsp;
    // Indices lowered, exponents raised, the plain form's operators hidden;
    // the numbers put in the same way, a break only after an "=".
    for (const std::string& cell : {
             "<td width=\"82%\">" + italic("A") + " = " + italic("q") + "<sub>20</sub>" + times + "20" + hidden + "^</span><sup>" +
                 italic("n") + "</sup>" + times + "(1" + nbsp + "+" + nbsp + "lg" + nbsp + italic("P") + nbsp + "/" + nbsp +
                 "lg" + nbsp + italic("m") + "<sub>r</sub>)" + hidden + "^</span><sup>" + italic("γ") + "</sup> = 80" +
                 times + "20" + hidden + "^</span><sup>0,71</sup>" + times + "(1" + nbsp + "+" + nbsp + "lg" + nbsp + "1" +
                 nbsp + "/" + nbsp + "lg" + nbsp + "150)" + hidden + "^</span><sup>1,54</sup></td>",
             "<td width=\"82%\">" + italic("q") + "<sub>cal</sub> = " + italic("β") + times + italic("q") + "<sub>r</sub> = 0,65" + times +
                 "726,054</td>",
             // The surface, no number, in the first column.
             std::string("<td width=\"82%\">Поверхность: Кровля зданий и сооружений, асфальтобетонные покрытия дорог</td>"
                         "<td width=\"10%\"></td><td width=\"8%\" nowrap></td>"),
             // What produced it.
             std::string("<td colspan=\"3\">Расчет выполнен программой «Расход дождевых вод» (stormflow), версия ") +
                 STORMFLOW_EXPECTED_VERSION + ".</td>",
         }) {
        EXPECT_NE(html.find(cell), std::string::npos) << cell;
    }
    for (const char* cell : {
             "<meta charset=\"utf-8\">",
             // Each number cell right-aligned in its column's share of the page, with its plain value
             // for spreadsheets of any language; the unit beside it.
             R"(<td width="10%" align="right" nowrap sdval="671.1526" sdnum="1033;0;0.0000" x:num="671.1526">671,1526</td>)",
             R"(<td width="10%" align="right" nowrap sdval="0.28" sdnum="1033;0;0.00" x:num="0.28">0,28</td>)",
             R"(<td width="10%" align="right" nowrap sdval="80" sdnum="1033;0;0" x:num="80">80</td>)",
             R"(<td width="10%" align="right" nowrap sdval="871.26" sdnum="1033;0;0.00" x:num="871.26">871,26</td><td width="8%" nowrap>м³</td>)",
             R"(<td width="8%" nowrap>л/(с·га)</td>)",
             R"(<td width="10%" align="right" nowrap sdval="0.65" sdnum="1033;0;0.00" x:num="0.65">0,65</td>)",
         }) {
        EXPECT_NE(html.find(cell), std::string::npos) << cell;
    }
    // A row for each line of the plain text.
    std::size_t rows = 0, plainLines = 0;
    for (const std::string& line : Lines(SheetText(calculation))) plainLines += !line.empty();
    for (std::size_t at = 0; (at = html.find("<tr>", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, plainLines);
    EXPECT_EQ(html.find("<i>"), std::string::npos) << "Calc would set a cell that starts with it in italics";
    EXPECT_EQ(html.find("<td width=\"82%\">при уклоне местности <"), std::string::npos);
}

// What is wrong with the HTML as a browser or an office program reads it:
// a tag left open or closed out of turn, a row without its three columns, a
// "<" or "&" in text that is not written as an entity, no charset.
std::string HtmlFault(const std::string& html) {
    if (html.find("<head><meta charset=\"utf-8\">") == std::string::npos) return "no charset";
    std::vector<std::string> open;
    int columns = 0;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '&') {
            bool entity = false;
            for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;"}) entity |= html.compare(i, std::strlen(name), name) == 0;
            if (!entity) return "a bare & at " + std::to_string(i);
            ++i;
            continue;
        }
        if (html[i] == '>') return "a bare > at " + std::to_string(i);
        if (html[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string::npos) return "a tag not ended";
        const std::string tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool closing = tag.front() == '/';
        const std::string name = tag.substr(closing ? 1 : 0, tag.find(' ') == std::string::npos ? std::string::npos
                                                                                                : tag.find(' ') - (closing ? 1 : 0));
        static const std::vector<std::string> known{"html", "head", "meta", "title", "body", "table", "tr",
                                                    "th",   "td",   "span", "sub",   "sup"};
        if (std::find(known.begin(), known.end(), name) == known.end()) return "an unknown tag <" + tag + ">";
        if (tag.find('<') != std::string::npos) return "a < inside <" + tag + ">";
        if (name == "meta") continue;
        if (!closing) {
            if (name == "tr") columns = 0;
            if (name == "td" || name == "th") columns += tag.find("colspan=\"3\"") != std::string::npos ? 3 : 1;
            open.push_back(name);
            continue;
        }
        if (open.empty() || open.back() != name) return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
        open.pop_back();
        if (name == "tr" && columns != 3) return "a row of " + std::to_string(columns) + " columns";
    }
    return open.empty() ? "" : "<" + open.back() + "> left open";
}

TEST(CalculationSheetHtml, IsWellFormedForEverySurfaceAndSign) {
    for (int kind = 1; kind <= kSurfaceKindCount; ++kind) {
        for (const RunoffInputs& base : {RunoffInputs{80, 1, 20, 10, SurfaceKind::Lawn}, RunoffInputs{95.123, 0.45, 7.5, -0.0123, SurfaceKind::Lawn},
                                         RunoffInputs{0, 3, 3, 1e5, SurfaceKind::Lawn}}) {
            RunoffInputs in = base;
            in.surface = static_cast<SurfaceKind>(kind);
            const std::string html = SheetHtml(WriteCalculation(in, ComputeRunoff(in)));
            EXPECT_EQ(HtmlFault(html), "") << "surface " << kind << " F " << in.F;
        }
    }
    // The checker itself finds each fault.
    const std::string good = SheetHtml(WriteCalculation(kWorkedExample, ComputeRunoff(kWorkedExample)));
    auto broken = [&good](const std::string& from, const std::string& to) {
        std::string html = good;
        html.replace(html.find(from), from.size(), to);
        return HtmlFault(html);
    };
    EXPECT_NE(broken("&lt;", "<"), "");
    EXPECT_NE(broken("\u00a0+\u00a0", "\u00a0&\u00a0"), "");
    EXPECT_NE(broken("</tr>", ""), "");
    EXPECT_NE(broken("<td width=\"8%\" nowrap>мин</td>", ""), "");
    EXPECT_NE(broken("<meta charset=\"utf-8\">", ""), "");
}

}  // namespace
}  // namespace stormflow
