// The sheet of a drained area of several kinds of surface.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/calc/mix_fixture.h"
#include "tests/text/sheet_review.h"
#include "text/calculation_sheet.h"
#include "text/number_text.h"

namespace stormflow {
namespace {

using namespace sheet_review;

WrittenCalculation Written(const RunoffInputs& in, const SurfaceMix& mix) {
    return WriteCalculation(in, ComputeRunoff(in, mix), mix);
}

// The worked example's rain on a block: 0,038·3 = 0,114, 0,09·1 = 0,09,
// 0,28·6 = 1,68; 1,884 / 10 = 0,1884, written exactly.
TEST(MixSheet, ABlockOfLawnsPathsAndRoofsLineByLine) {
    const SurfaceMix mix = MixOf({{MixPart::Lawn, 3}, {MixPart::GravelPath, 1}, {MixPart::Roofs, 6}});
    const std::vector<std::string> lines = Lines(SheetText(Written(InputsFor(80, 1, 20, mix), mix)));
    const std::vector<std::string> inputs{
        "F — расчетная площадь стока = 10 га",
        "Поверхность: несколько видов",
        "Вид поверхности                     Fi, га      Zi   Zi·Fi",
        "Газоны                                   3   0,038   0,114",
        "Гравийные садово-парковые дорожки        1    0,09    0,09",
        "Кровля зданий и сооружений               6    0,28    1,68",
        "(600 < A ≤ 700)",
        "Итого                                   10           1,884",
        "",
        "Коэффициенты",
    };
    const auto at = std::find(lines.begin(), lines.end(), inputs.front());
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(inputs.size(), lines.end() - at))), inputs);
    const std::vector<std::string> worked{
        "Zmid = Σ(Zi·Fi) / F = 1,884 / 10 = 0,1884",
        "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,1884 · 671,15^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 488,53 л/с",
        "Расход дождевых вод: qr = 488,53 л/с",
    };
    for (const std::string& line : worked) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Zmid — ", 0) == 0; }),
              lines.end());
}

// Roofs and asphalt of a site's balance stand in two rows with the one Zi
// of their band; their Zmid is that Zi, as the code takes it for one kind.
TEST(MixSheet, RoofsAndAsphaltAreTwoRowsWithOneZ) {
    const SurfaceMix site = MixOf({{MixPart::Lawn, 3}, {MixPart::Roofs, 1.2}, {MixPart::Asphalt, 0.8}});
    const std::vector<std::string> lines = Lines(SheetText(Written(InputsFor(80, 1, 20, site), site)));
    const std::vector<std::string> table{
        "Газоны                                 3   0,038   0,114",
        "Кровля зданий и сооружений           1,2    0,28   0,336",
        "(600 < A ≤ 700)",
        "Асфальтобетонные покрытия дорог      0,8    0,28   0,224",
        "(600 < A ≤ 700)",
        "Итого                                  5           0,674",
    };
    const auto at = std::find(lines.begin(), lines.end(), table.front());
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(table.size(), lines.end() - at))), table);
    // Roofs and asphalt alone: one kind, written as a table all the same.
    const SurfaceMix paved = MixOf({{MixPart::Roofs, 1.2}, {MixPart::Asphalt, 0.8}});
    const RunoffInputs in = InputsFor(80, 1, 20, paved);
    const RunoffResults r = ComputeRunoff(in, paved);
    EXPECT_EQ(r.Zmid, 0.28);
    const std::vector<std::string> pavedLines = Lines(SheetText(Written(in, paved)));
    EXPECT_NE(std::find(pavedLines.begin(), pavedLines.end(), "Zmid = Σ(Zi·Fi) / F = 0,56 / 2 = 0,28"), pavedLines.end());
    EXPECT_TRUE(ReviewSheet(in, paved).empty()) << ReviewSheet(in, paved).front();
}

// A mix of one kind is that surface: the same sheet, to the last digit.
TEST(MixSheet, OneKindIsTheSheetOfThatSurface) {
    for (int k = 1; k <= kMixPartCount; ++k) {
        const auto part = static_cast<MixPart>(k);
        const SurfaceKind kind = KindOf(part);
        for (double F : {10.0, 0.35, 1234.5678}) {
            const SurfaceMix mix = MixOf({{part, F}});
            const RunoffInputs one{80, 0.5 + k * 0.5, 12, F, kind};
            const WrittenCalculation single = WriteCalculation(one, ComputeRunoff(one));
            EXPECT_EQ(SheetText(Written(one, mix)), SheetText(single)) << k << " " << F;
            EXPECT_EQ(SheetHtml(Written(one, mix)), SheetHtml(single)) << k << " " << F;
        }
    }
}

// Areas with up to four decimals and tenths whose sums are inexact in
// doubles, any two to seven kinds, both sides of P = 1, and rain that puts
// A just beside a bound of the roofs' bands.
TEST(MixSheet, EveryLineOfManyMixesChecksOutByHand) {
    std::mt19937_64 rng(2112);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return ParseInputNumber(RoundedDocumentNumber(value, decimals).plain); };
    const double bounds[] = {400, 500, 600, 700, 800, 1000, 1200, 1500};
    const double nearBound[] = {-1e-3, -1e-6, 0, 1e-6, 1e-3};
    int reviewed = 0, nearBounds = 0;
    while (reviewed < 3000) {
        SurfaceMix mix;
        // Tenths among them: 0,1 + 0,2 is not 0,3 in doubles.
        const double tenths[] = {0.1, 0.2, 0.3, 0.7, 1.1, 2.7};
        for (int k = 1; k <= kMixPartCount; ++k) {
            if (pick(0, 2) == 0) mix.SetArea(static_cast<MixPart>(k), typed(std::pow(10.0, uniform(-2, 4)), pick(0, 4)));
            if (pick(0, 5) == 0) mix.SetArea(static_cast<MixPart>(k), tenths[pick(0, 5)]);
        }
        if (pick(0, 1)) mix.SetArea(pick(0, 1) ? MixPart::Roofs : MixPart::Asphalt, typed(uniform(0.1, 50), pick(0, 3)));
        if (MixPartCount(mix) < 2) continue;
        RunoffInputs in = InputsFor(typed(uniform(40, 200), pick(0, 4)),
                                    pick(0, 1) ? typed(uniform(0.3, 0.99), 2) : typed(uniform(1, 5), pick(0, 2)),
                                    typed(uniform(3, 20), pick(0, 2)), mix);
        if (pick(0, 2) == 0) {
            RunoffInputs unit = in;
            unit.q20 = 1;
            in.q20 = (bounds[pick(0, 7)] + nearBound[pick(0, 4)]) / ComputeRunoff(unit).A;
            ++nearBounds;
        }
        const std::vector<std::string> faults = ReviewSheet(in, mix);
        ASSERT_TRUE(faults.empty()) << SheetText(Written(in, mix)) << faults.front();
        const std::string fewer = FewerDecimalsWouldDo(in, mix);
        ASSERT_EQ(fewer, "") << SheetText(Written(in, mix)) << fewer << " would check out";
        ++reviewed;
    }
    EXPECT_GT(nearBounds, 700);
}

TEST(MixSheet, HtmlCarriesTheTableAsNumbers) {
    const SurfaceMix mix = MixOf({{MixPart::Lawn, 0.1}, {MixPart::GroundSurface, 0.2}});
    const std::string html = SheetHtml(Written(InputsFor(80, 1, 20, mix), mix));
    const std::string italic = "<span style=\"font-style:italic\">";
    // The sheet's table ends after the surface, the kinds' table follows (its heads a table head of their own), the sheet goes on.
    EXPECT_NE(html.find("<tr><td width=\"82%\">Поверхность: несколько видов</td><td width=\"10%\"></td>"
                        "<td width=\"8%\" nowrap></td></tr>\n</table>\n"
                        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                        "<thead><tr><th nowrap>Вид поверхности</th><th nowrap>" + italic + "F</span><sub>i</sub>, га</th><th nowrap>" + italic +
                        "Z</span><sub>i</sub></th><th nowrap>" + italic + "Z</span><sub>i</sub>·" + italic +
                        "F</span><sub>i</sub></th></tr></thead>\n<tbody>\n"),
              std::string::npos)
        << html;
    // 0,1 + 0,2 is 0,3 on the sheet, whatever the double sum.
    EXPECT_NE(html.find("<tr><td width=\"64%\">Итого</td><td width=\"12%\" align=\"right\" nowrap sdval=\"0.3\" "
                        "sdnum=\"1033;1049;0,0;-0,0\" x:num=\"0.3\">0,3</td><td width=\"12%\"></td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td width=\"12%\" align=\"right\" nowrap sdval=\"0.0128\" sdnum=\"1033;1049;0,0000;-0,0000\" "
                        "x:num=\"0.0128\">0,0128</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("</table>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                        "<tr><th colspan=\"3\" align=\"left\">Коэффициенты</th></tr>"),
              std::string::npos);
}

}  // namespace
}  // namespace stormflow
