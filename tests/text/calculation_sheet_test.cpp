/*
 * Checks the written calculation sheet: inputs pass through ComputeRunoff and WriteCalculation,
 * and the result is rendered by SheetText as plain text or by SheetHtml as a table. Some tests
 * compare exact Russian lines and HTML cells. Others draw many random inputs and let the review
 * helpers recheck the printed arithmetic, where an empty answer means that nothing was found.
 * HtmlFault is a small tag checker for the HTML and is itself tested on damaged sheets.
 */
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
#include "tests/text/sheet_review.h"

namespace stormflow {
namespace {

using namespace sheet_review;

// Runs the whole chain for one set of inputs and splits the text into lines. ComputeRunoff may
// throw, so the inputs must be ones it accepts.
std::vector<std::string> SheetLines(const RunoffInputs& in) {
    return Lines(SheetText(WriteCalculation(in, ComputeRunoff(in))));
}

// Compares whole lines, not parts of them, so a wrong unit, an extra digit or a trailing space
// counts as missing.
bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

// The base case: tests copy it and change one field, so a difference in the sheet comes from that
// field.
constexpr RunoffInputs kWorkedExample{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};

// Worked by hand: 0,28 · 671,1526^1,2 · 10 / 20^0,752 = 726,0541…, so qr
// needs three decimals for 0,65 · qr (471,9352) and 0,65 · qr · 1,15
// (542,7254) to give the window's 471,94 and 542,73; A needs four for the qr
// line to give 726,054 (with 671,153 it gives 726,0545).
TEST(CalculationSheet, WorkedExampleLineByLine) {
    // The whole vector is compared, so the order of lines and the empty lines between sections
    // count too. The volume line uses the printed qr: 20 · 726,054 · 60 / 1000 = 871,2648, written
    // 871,26.
    const std::vector<std::string> expected{
        "Расчет расхода дождевых вод",
        "Расчет по методу предельных интенсивностей, СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения».",
        "",
        "Исходные данные",
        "q20 — интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного превышения 1 год) = 80 л/(с·га)",
        "P — период однократного превышения расчетной интенсивности дождя = 1 год",
        "tr — расчетная продолжительность дождя = 20 мин",
        "F — расчетная площадь стока = 10 га",
        "Поверхность: Кровля зданий и сооружений, асфальтобетонные покрытия дорог",
        "",
        "Коэффициенты",
        "n — показатель степени (P ≥ 1) = 0,71",
        "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима (по n, как в "
        "таблице СНиП) = 0,65",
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
    // A whole number ending in 1 takes "год", in 2 to 4 "года", otherwise "лет", except that the
    // teens take "лет": 21 is "год" but 11 "лет", 22 is "года" but 12 "лет". A fraction takes
    // "года" whatever its last digit.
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
    // In the HTML the number and its unit stand in neighbouring cells, so the search string spans
    // both to tie the unit to its number.
    const std::string html = SheetHtml(WriteCalculation(kWorkedExample, ComputeRunoff(kWorkedExample)));
    EXPECT_NE(html.find(R"(x:num="1">1</td><td width="8%" nowrap>год</td>)"), std::string::npos);
}

// From 500 ha on the code corrects the flows for rain that falls unevenly;
// the sheet says that this calculation does not, just before its last line.
TEST(CalculationSheet, AnAreaOf500HaOrMoreCarriesTheNoteOnUnevenRain) {
    // Builds the expected note from the area and K as they are printed, with decimal commas and K
    // at two decimals.
    const auto note = [](const char* F, const char* K) {
        return std::string("Примечание. Для площади стока 500 га и более СНиП 2.04.03-85 вводит поправочный коэффициент K, "
                           "учитывающий неравномерность выпадения дождя по площади; для площади ") + F + " га по его таблице K равен " + K +
               " (между точками таблицы — значение в меньшей точке, в запас); в этом расчете он не применен: умножьте на него расходы.";
    };
    // 500 is itself inside the range that carries the note. 1999,5 lies between points of the
    // table and so shows the rule of taking the smaller point's value.
    for (const auto& [F, written] : {std::pair{500.0, note("500", "0,95")}, std::pair{1999.5, note("1999,5", "0,90")},
                                     std::pair{12000.0, note("12000", "0,55")}}) {
        RunoffInputs in = kWorkedExample;
        in.F = F;
        const std::vector<std::string> lines = SheetLines(in);
        // size() is unsigned, so with fewer than two lines the index below would wrap round to a
        // huge number. The assertion stops the test before that.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], written) << F;
        const std::string html = SheetHtml(WriteCalculation(in, ComputeRunoff(in)));
        // One search string holds the end of the note's row and the start of the next, which
        // proves that they are adjacent and in this order.
        EXPECT_NE(html.find("<tr><td colspan=\"3\">" + written + "</td></tr>\n<tr><td colspan=\"3\">Расчет выполнен"),
                  std::string::npos)
            << F;
    }
    // 499.99 is just below the limit. -600 shows that the sign counts: a negative area gets no
    // note, however large its magnitude.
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
    // The decimals of an intermediate value depend on the case: A is 671,1526 in the worked
    // example, but 671,15 is enough when the area is 0 or 0,0123. In the case beside a bound,
    // 83,4389 · 20^0,71 is about 700,003; written as 700,00 it would seem to belong to the band up
    // to 700, although Zmid is 0,27.
    const Case cases[] = {
        // P below 1 and a surface of fixed Zmid.
        {{80, 0.5, 10, 2.5, SurfaceKind::Lawn},
         {"P — период однократного превышения расчетной интенсивности дождя = 0,5 года", "Поверхность: Газоны",
          "n — показатель степени (P < 1) = 0,59",
          "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима "
          "(по n, как в таблице СНиП) = 0,70",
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
        // Only the listed lines are looked for, in any position; the rest of the sheet is left to
        // other tests.
        for (const std::string& wanted : c.lines) EXPECT_TRUE(HasLine(lines, wanted)) << wanted;
    }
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
        // The text goes through the parser for typed input, so the test covers the path from
        // typing to printing and not just the formatting of a double.
        in.F = ParseInputNumber(c.typed);
        const std::vector<std::string> lines = SheetLines(in);
        EXPECT_TRUE(HasLine(lines, std::string("F — расчетная площадь стока = ") + c.written + " га")) << c.typed;
        for (const std::string& line : lines) {
            // Cyrillic letters have no ASCII bytes in UTF-8, so this finds only a Latin e, as in
            // an exponent. A Latin e added to the sheet's wording would also trip it.
            EXPECT_EQ(line.find_first_of("eE"), std::string::npos) << line;
            // The trailing space limits the match to a whole "-0", so a number such as -0,5 is not
            // caught.
            EXPECT_EQ(line.find("-0 "), std::string::npos) << line;
        }
        const std::string html = SheetHtml(WriteCalculation(in, ComputeRunoff(in)));
        // Tags and styles are full of the letter e, so here only the start of a printed exponent
        // is searched for, as in 1e-04 or 1e+06.
        EXPECT_EQ(html.find("e-0"), std::string::npos) << c.typed;
        EXPECT_EQ(html.find("e+0"), std::string::npos) << c.typed;
    }
}

TEST(CalculationSheetReview, TheWorkedExampleChecksOutByHand) {
    // ReviewSheet returns a list of what it found wrong; comparing it with an empty list makes a
    // failure print the entries.
    EXPECT_EQ(ReviewSheet(kWorkedExample), std::vector<std::string>());
}

// Inputs with three or more decimals; both sides of P = 1; every surface;
// every band of A and values of A just either side of each bound; large and
// small areas.
TEST(CalculationSheetReview, EveryLineOfManyCalculationsChecksOutByHand) {
    std::mt19937_64 rng(20261218);
    // Both helpers hold the generator by reference and so draw from one sequence. Adding or
    // removing a draw changes all the cases after it.
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    // A value with as many decimals as asked, as a user would type it.
    auto typed = [](double value, int decimals) {
        // Rounding to text and parsing it back gives the double that a short decimal such as
        // 12.375 stands for, not one with a long tail of digits.
        return ParseInputNumber(RoundedDocumentNumber(value, decimals).plain);
    };
    const double bounds[] = {400, 500, 600, 700, 800, 1000, 1200, 1500};
    // The offsets are added to a bound of A. The tiny ones are hard to print: a value 1e-8 above
    // 700 needs many decimals before it no longer reads as 700.
    const double nearBound[] = {-1e-3, -1e-5, -1e-8, 0, 1e-8, 1e-5, 1e-3, 0.02};

    int reviewed = 0;
    int nearBounds = 0;
    // A pass ends either in ++reviewed or in a failed assertion that leaves the test, so the loop
    // ends.
    while (reviewed < 12000) {
        RunoffInputs in{};
        in.surface = static_cast<SurfaceKind>(pick(1, kSurfaceKindCount));
        // Half of the draws take the P < 1 branch. The lower end 0.007 stays above 1/150, about
        // 0.00667, below which ComputeRunoff raises a fault.
        in.P = pick(0, 1) ? typed(uniform(0.007, 0.999), pick(3, 4)) : typed(uniform(1, 5), pick(0, 4));
        in.tr = typed(uniform(3, 20), pick(0, 3));
        const int areaKind = pick(0, 9);
        // Of ten equally likely kinds, 0 gives a zero area, 1 a negative one, and 2 is replaced
        // below by a typed text. The exponent is drawn evenly, so small areas come up as often as
        // large ones, from 0.0001 to 1000000.
        in.F = areaKind == 0 ? 0.0 : typed(std::pow(10.0, uniform(-4, 6)), pick(3, 5)) * (areaKind == 1 ? -1 : 1);
        // The distribution includes both ends, hence the size less one.
        if (areaKind == 2) in.F = ParseInputNumber(kTypedAreas[pick(0, std::size(kTypedAreas) - 1)]);
        in.q20 = typed(uniform(40, 200), pick(3, 5));
        if (pick(0, 2) == 0) {
            // q20 that puts A at a bound of the bands, or just beside it.
            RunoffInputs unit = in;
            // With P fixed, A is proportional to q20, so one run with q20 = 1 gives the factor to
            // divide by.
            unit.q20 = 1;
            const double perUnit = ComputeRunoff(unit).A;
            // Unlike the other inputs this one isn't rounded to a few decimals, because rounding
            // would move A away from the chosen bound.
            in.q20 = (bounds[pick(0, 7)] + nearBound[pick(0, 7)]) / perUnit;
            ++nearBounds;
        }
        const std::vector<std::string> faults = ReviewSheet(in);
        // The assertion prints all five inputs, q20 by its exact digits, so that a failing case
        // can be rebuilt without replaying the sequence.
        ASSERT_TRUE(faults.empty()) << "q20 " << ExactDocumentNumber(in.q20).plain << " P " << in.P << " tr " << in.tr
                                    << " F " << in.F << " surface " << static_cast<int>(in.surface) << ": "
                                    << faults.front();
        // And no fewer digits would do.
        const std::string fewer = FewerDecimalsWouldDo(in);
        // The review above sets a lower limit on the digits and this an upper one: a sheet that
        // simply printed many decimals would pass the first and fail here.
        ASSERT_EQ(fewer, "") << "q20 " << ExactDocumentNumber(in.q20).plain << " P " << in.P << " tr " << in.tr
                             << " F " << in.F << " surface " << static_cast<int>(in.surface) << ": " << fewer
                             << " would check out";
        ++reviewed;
    }
    // About a third of the 12000 cases, some 4000, should aim at a bound; the limit leaves room
    // for chance.
    EXPECT_GT(nearBounds, 3000);
}

TEST(CalculationSheetHtml, FormulasAreTypesetAndNumbersStayNumbers) {
    const WrittenCalculation calculation = WriteCalculation(kWorkedExample, ComputeRunoff(kWorkedExample));
    const std::string html = SheetHtml(calculation);
    // The operator stays in the markup but isn't displayed: 20^0,71 is written as 20, a hidden ^,
    // then a raised 0,71. Read as bare characters, the cell still gives the plain formula.
    const std::string hidden = "<span style=\"display:none;font-size:1pt;color:#ffffff\">";
    auto italic = [](const char* symbol) { return std::string("<span style=\"font-style:italic\">") + symbol + "</span>"; };
    // Multiplication signs are joined to their factors by no-break spaces, so a formula can't wrap
    // there; the spaces around "=" are ordinary ones.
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
    // The cell shows 671,1526 while sdval and x:num hold 671.1526 with a point. The zeros in sdnum
    // repeat the number of decimals shown, so 0,28 has two and 80 has none.
    for (const char* cell : {
             "<meta charset=\"utf-8\">",
             // Each number cell right-aligned in its column's share of the page, with its plain value
             // for spreadsheets of any language; the unit beside it.
             R"(<td width="10%" align="right" nowrap sdval="671.1526" sdnum="1033;1049;0,0000;-0,0000" x:num="671.1526">671,1526</td>)",
             R"(<td width="10%" align="right" nowrap sdval="0.28" sdnum="1033;1049;0,00;-0,00" x:num="0.28">0,28</td>)",
             R"(<td width="10%" align="right" nowrap sdval="80" sdnum="1033;1049;0" x:num="80">80</td>)",
             R"(<td width="10%" align="right" nowrap sdval="871.26" sdnum="1033;1049;0,00;-0,00" x:num="871.26">871,26</td><td width="8%" nowrap>м³</td>)",
             R"(<td width="8%" nowrap>л/(с·га)</td>)",
             R"(<td width="10%" align="right" nowrap sdval="0.65" sdnum="1033;1049;0,00;-0,00" x:num="0.65">0,65</td>)",
         }) {
        EXPECT_NE(html.find(cell), std::string::npos) << cell;
    }
    // A row for each line of the plain text.
    std::size_t rows = 0, plainLines = 0;
    // The empty lines that part the sections in the plain text have no row in the table, so only
    // the others are counted.
    for (const std::string& line : Lines(SheetText(calculation))) plainLines += !line.empty();
    // Moving one character past a match is enough to avoid finding the same tag again.
    for (std::size_t at = 0; (at = html.find("<tr>", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, plainLines);
    EXPECT_EQ(html.find("<i>"), std::string::npos) << "Calc would set a cell that starts with it in italics";
    EXPECT_EQ(html.find("<td width=\"82%\">при уклоне местности <"), std::string::npos);
}

// What is wrong with the HTML as a browser or an office program reads it:
// a tag left open or closed out of turn, a row without its three columns, a
// "<" or "&" in text that is not written as an entity, no charset.
std::string HtmlFault(const std::string& html) {
    // The charset is asked for directly after <head>, and not merely somewhere in the document.
    if (html.find("<head><meta charset=\"utf-8\">") == std::string::npos) return "no charset";
    // A stack of the elements still open; the last one opened must be the first one closed.
    std::vector<std::string> open;
    int columns = 0;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '&') {
            bool entity = false;
            // Just these four entities pass. Another one, such as a named no-break space, is
            // reported as a bare ampersand.
            for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;"}) entity |= html.compare(i, std::strlen(name), name) == 0;
            if (!entity) return "a bare & at " + std::to_string(i);
            ++i;
            continue;
        }
        // A ">" that ends a tag is skipped together with the tag, so one met here stands in text.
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
        // The name runs up to the first space, without the slash of a closing tag: "td width"
        // gives "td", and "/td" gives "td" too.
        const std::string name = tag.substr(closing ? 1 : 0, tag.find(' ') == std::string::npos ? std::string::npos
                                                                                                : tag.find(' ') - (closing ? 1 : 0));
        static const std::vector<std::string> known{"html", "head", "meta", "title", "body", "table", "tr",
                                                    "th",   "td",   "span", "sub",   "sup"};
        // The list is closed, so new markup in the sheet, even a valid element, must be added here
        // first.
        if (std::find(known.begin(), known.end(), name) == known.end()) return "an unknown tag <" + tag + ">";
        // The tag was cut at the next ">", so a "<" inside it means that an earlier tag was never
        // ended.
        if (tag.find('<') != std::string::npos) return "a < inside <" + tag + ">";
        // meta has no closing tag; put on the stack, it would make the next closing tag look out
        // of turn.
        if (name == "meta") continue;
        if (!closing) {
            if (name == "tr") columns = 0;
            // A cell that spans the table counts as all three columns, so rows of headings and
            // notes pass the same check as ordinary rows.
            if (name == "td" || name == "th") columns += tag.find("colspan=\"3\"") != std::string::npos ? 3 : 1;
            open.push_back(name);
            continue;
        }
        if (open.empty() || open.back() != name) return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
        open.pop_back();
        // The count is complete only when the row closes; the next opening row sets it back to
        // zero.
        if (name == "tr" && columns != 3) return "a row of " + std::to_string(columns) + " columns";
    }
    return open.empty() ? "" : "<" + open.back() + "> left open";
}

TEST(CalculationSheetHtml, IsWellFormedForEverySurfaceAndSign) {
    for (int kind = 1; kind <= kSurfaceKindCount; ++kind) {
        // The bases cover a positive area, a negative fractional one with P below 1, and no rain
        // over 100000 ha, where the note on uneven rain adds a row. Their Lawn is only a
        // placeholder that the loop overwrites.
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
    // Damages the first occurrence in a copy of a good sheet. If the text to replace is absent,
    // replace throws std::out_of_range, so a changed layout fails the test instead of quietly
    // checking an undamaged sheet.
    auto broken = [&good](const std::string& from, const std::string& to) {
        std::string html = good;
        html.replace(html.find(from), from.size(), to);
        return HtmlFault(html);
    };
    EXPECT_NE(broken("&lt;", "<"), "");
    EXPECT_NE(broken("\u00a0+\u00a0", "\u00a0&\u00a0"), "");
    // Without its first closing tag the row stays open, and the mismatch shows when an enclosing
    // element closes.
    EXPECT_NE(broken("</tr>", ""), "");
    // Dropping a unit cell keeps the tags balanced, so only the column count, two instead of
    // three, can reveal it.
    EXPECT_NE(broken("<td width=\"8%\" nowrap>мин</td>", ""), "");
    EXPECT_NE(broken("<meta charset=\"utf-8\">", ""), "");
}

}  // namespace
}  // namespace stormflow
