#include "text/help_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "calc/coefficients.h"
#include "text/captions.h"
#include "text/fault_text.h"
#include "text/formula_text.h"

namespace stormflow {
namespace {

const std::string kHelp = HelpHtml({});

double Read(std::string number) {
    for (char& c : number) c = c == ',' ? '.' : c;
    return std::stod(number);
}

// The rows of the help's tables: the texts of their cells.
std::vector<std::vector<std::string>> Rows(const std::string& html) {
    std::vector<std::vector<std::string>> rows;
    const std::regex row("<tr>(.*?)</tr>"), cell("<td>(.*?)</td>");
    for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator(); ++r) {
        const std::string inside = (*r)[1];
        std::vector<std::string> cells;
        for (auto c = std::sregex_iterator(inside.begin(), inside.end(), cell); c != std::sregex_iterator(); ++c) {
            cells.push_back((*c)[1]);
        }
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

// Each number of the help's tables is the one the calculation uses.
TEST(HelpText, ZmidOfEverySurfaceIsTheCalculations) {
    int found = 0;
    for (const auto& row : Rows(kHelp)) {
        for (int kind = 1; kind < kSurfaceKindCount; ++kind) {
            if (row.size() != 2 || row[0] != SurfaceName(static_cast<SurfaceKind>(kind))) continue;
            ++found;
            EXPECT_EQ(Read(row[1]), ZmidForSurface(static_cast<SurfaceKind>(kind), 0.0)) << "row " << row[0];
        }
    }
    EXPECT_EQ(found, kSurfaceKindCount - 1);
}

TEST(HelpText, BandsOfAAreTheCalculations) {
    const std::regex lowest("<i>A</i> ≤ ([0-9]+)"), highest("<i>A</i> &gt; ([0-9]+)"),
        band("([0-9]+) &lt; <i>A</i> ≤ ([0-9]+)");
    int bands = 0;
    std::smatch m;
    for (const auto& row : Rows(kHelp)) {
        if (row.size() != 2 || row[0].find("<i>A</i>") == std::string::npos) continue;
        const double zmid = Read(row[1]);
        // Each band holds its upper bound and what lies just above its lower one.
        if (std::regex_match(row[0], m, band)) {
            const double lower = std::stod(m[1]), upper = std::stod(m[2]);
            EXPECT_EQ(ZmidForA(std::nextafter(lower, INFINITY)), zmid) << "row " << row[0];
            EXPECT_EQ(ZmidForA(upper), zmid) << "row " << row[0];
            EXPECT_NE(ZmidForA(std::nextafter(upper, INFINITY)), zmid) << "row " << row[0];
        } else if (std::regex_match(row[0], m, lowest)) {
            EXPECT_EQ(ZmidForA(0.0), zmid) << "row " << row[0];
            EXPECT_EQ(ZmidForA(std::stod(m[1])), zmid) << "row " << row[0];
            EXPECT_NE(ZmidForA(std::nextafter(std::stod(m[1]), INFINITY)), zmid) << "row " << row[0];
        } else if (std::regex_match(row[0], m, highest)) {
            EXPECT_EQ(ZmidForA(std::nextafter(std::stod(m[1]), INFINITY)), zmid) << "row " << row[0];
            EXPECT_EQ(ZmidForA(1e12), zmid) << "row " << row[0];
        } else {
            continue;
        }
        ++bands;
    }
    EXPECT_EQ(bands, 9);
    // The rule that a bound belongs to the lower band, with its example.
    EXPECT_NE(kHelp.find("Граница полосы относится к нижней полосе: при <i>A</i> = 400 <i>Z</i><sub>mid</sub> = 0,32"),
              std::string::npos);
    EXPECT_EQ(ZmidForA(400), 0.32);
}

TEST(HelpText, ExponentAndBetaByPAndTheFixedConstantsAreTheCalculations) {
    int found = 0;
    for (const auto& row : Rows(kHelp)) {
        if (row.size() != 3 || row[0].find("<i>P</i>") != 0) continue;
        const RainExponent expected = RainExponentForP(row[0] == "<i>P</i> &lt; 1" ? 0.5 : 1.0);
        EXPECT_EQ(Read(row[1]), expected.n) << "row " << row[0];
        EXPECT_EQ(Read(row[2]), expected.beta) << "row " << row[0];
        ++found;
    }
    EXPECT_EQ(found, 2);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(kHelp, m, std::regex("<i>m</i><sub>r</sub> = ([0-9,]+), <i>γ</i> = ([0-9,]+)")));
    EXPECT_EQ(Read(m[1]), kMr);
    EXPECT_EQ(Read(m[2]), kGamma);
}

TEST(HelpText, FormulasAreTypesetAsInTheSheet) {
    for (Formula f : {Formula::DesignFlow, Formula::Flow, Formula::RainParameter}) {
        EXPECT_NE(kHelp.find(FormulaSymbols(f).Html()), std::string::npos) << FormulaSymbols(f).Plain();
    }
    EXPECT_NE(kHelp.find("<i>q</i><sub>r</sub> = <i>Z</i><sub>mid</sub> · <i>A</i><sup>1,2</sup>"), std::string::npos);
}

TEST(HelpText, NamesTheVersionOfTheBuildEveryKeyAndEveryFault) {
    EXPECT_NE(kHelp.find(std::string("версия ") + STORMFLOW_EXPECTED_VERSION + "."), std::string::npos);
    for (const char* keys : {"Enter", "Esc", "Ctrl+Shift+C", "F1", "Tab, Shift+Tab", "↑, ↓"}) {
        EXPECT_NE(kHelp.find(std::string("<td><b>") + keys + "</b></td>"), std::string::npos) << keys;
    }
    for (FaultKind kind : {FaultKind::InvalidArgument, FaultKind::DivisionByZero, FaultKind::Overflow}) {
        EXPECT_NE(kHelp.find(std::string("<tr><td>") + FaultTexts(kind).message + "</td><td>" + FaultTexts(kind).cause),
                  std::string::npos)
            << FaultTexts(kind).message;
    }
    EXPECT_NE(kHelp.find("<td><i>q</i><sub>20</sub></td><td>интенсивность дождя"), std::string::npos);
    EXPECT_NE(kHelp.find("л/(с·га) (литров в секунду с 1 га)"), std::string::npos);
    EXPECT_NE(kHelp.find("GPL-3.0-or-later"), std::string::npos);
    EXPECT_NE(kHelp.find("БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ"), std::string::npos);
    EXPECT_NE(kHelp.find(std::string("<a href=\"") + kAboutQtLink + "\">О Qt</a>"), std::string::npos);
}

TEST(HelpText, TheNoticesOfTheBundledLibrariesCloseItOnlyWhereTheyAreBundled) {
    EXPECT_EQ(kHelp.find("<pre"), std::string::npos);
    const std::string bundled = HelpHtml({true, "zlib & libpng <notice>"});
    EXPECT_NE(bundled.find(">zlib &amp; libpng &lt;notice&gt;</pre>\n</body>"), std::string::npos);
}

}  // namespace
}  // namespace stormflow
