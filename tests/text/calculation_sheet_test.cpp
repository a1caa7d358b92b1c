#include "text/calculation_sheet.h"

#include <gtest/gtest.h>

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
    return Lines(SheetText(MakeCalculationSheet(in, ComputeRunoff(in))));
}

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

constexpr RunoffInputs kWorkedExample{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};

TEST(CalculationSheet, WorkedExampleLineByLine) {
    const std::vector<std::string> expected{
        "Расчет расхода дождевых вод",
        "Расчет по методу предельных интенсивностей, СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения».",
        "",
        "Исходные данные",
        "q20 — интенсивность дождя = 80 л/с",
        "P — параметр условий размещения = 1",
        "tr — расчетная продолжительность дождя = 20 мин",
        "F — расчетная площадь стока = 10 га",
        "Поверхность: Кровля зданий и сооружений, асфальтобетонные покрытия дорог",
        "",
        "Коэффициенты",
        "n — показатель степени, при P ≥ 1 = 0,71",
        "β — коэффициент, при P ≥ 1 = 0,65",
        "γ = 1,54",
        "mr = 150",
        "Zmid — коэффициент поверхности стока, при 600 < A ≤ 700 = 0,28",
        "",
        "Расчет",
        "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 671,15",
        "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,15^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 726,05 л/с",
        "qcal = β · qr = 0,65 · 726,05 = 471,94 л/с",
        "",
        "Результаты",
        "Расход дождевых вод = 726,05 л/с",
        "при уклоне местности <0,01 = 471,94 л/с",
        "при уклоне местности >0,01 и <0,03 = 542,73 л/с",
        "при уклоне местности >0,03 = 726,05 л/с",
        "Объем сточных вод max = 871,26 м3/ливень",
    };
    EXPECT_EQ(SheetLines(kWorkedExample), expected);
}

TEST(CalculationSheet, CoefficientsFollowTheBranchOfPAndTheSurface) {
    struct Case {
        RunoffInputs in;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // P below 1 and a surface of fixed Zmid.
        {{80, 0.5, 10, 2.5, SurfaceKind::Lawn},
         {"P — параметр условий размещения = 0,5", "Поверхность: Газоны",
          "n — показатель степени, при P < 1 = 0,59", "β — коэффициент, при P < 1 = 0,7",
          "Zmid — коэффициент поверхности стока, по виду поверхности = 0,038",
          "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,59 · (1 + lg 0,5 / lg 150)^1,54 = 372,49",
          "Расход дождевых вод = 28,51 л/с"}},
        {{80, 2, 5, 1, SurfaceKind::BlockStoneOrBlackCrushedStone},
         {"Поверхность: Брусчатые мостовые и черные щебеночные покрытия",
          "Zmid — коэффициент поверхности стока, по виду поверхности = 0,224", "n — показатель степени, при P ≥ 1 = 0,71"}},
        // Roofs: the band just above 1500 and the lowest band.
        {{120, 5, 3, 1, SurfaceKind::RoofOrAsphalt},
         {"Zmid — коэффициент поверхности стока, при A > 1500 = 0,23", "Расход дождевых вод = 676,05 л/с"}},
        {{0, 1, 20, 10, SurfaceKind::RoofOrAsphalt},
         {"Zmid — коэффициент поверхности стока, при A ≤ 400 = 0,32",
          "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 0 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 0"}},
        // A negative number put into a formula stands in parentheses.
        {{80, 1, 20, -10, SurfaceKind::RoofOrAsphalt},
         {"qcal = β · qr = 0,65 · (-726,05) = -471,94 л/с", "F — расчетная площадь стока = -10 га"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = SheetLines(c.in);
        for (const std::string& wanted : c.lines) EXPECT_TRUE(HasLine(lines, wanted)) << wanted;
    }
}

TEST(CalculationSheet, ZeroAreaGivesZeroFlows) {
    const std::vector<std::string> lines = SheetLines({80, 1, 20, 0, SurfaceKind::RoofOrAsphalt});
    for (const char* wanted : {
             "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,15^1,2 · 0 / 20^(1,2·0,71 − 0,1) = 0 л/с",
             "Расход дождевых вод = 0 л/с", "при уклоне местности >0,03 = 0 л/с", "Объем сточных вод max = 0 м3/ливень"}) {
        EXPECT_TRUE(HasLine(lines, wanted)) << wanted;
    }
}

// What the result boxes show, as the sheet must repeat it.
class RowKeeper : public ResultSink {
public:
    explicit RowKeeper(double tr) : tr_(ExactDocumentNumber(tr).plain) {}
    void SetResultLine(int row, const std::string& text) override { values.push_back(text.substr(ResultRowLabel(row).size())); }
    std::string ReadDurationText() const override { return tr_; }
    std::vector<std::string> values;

private:
    std::string tr_;
};

TEST(CalculationSheet, ResultsAgreeWithTheResultLines) {
    const RunoffInputs cases[] = {
        kWorkedExample, {80, 0.5, 10, 2.5, SurfaceKind::Lawn}, {80, 1, 20, 0.0123, SurfaceKind::Cobblestone},
        {95.5, 3.3, 7.25, -4, SurfaceKind::GravelPath}, {1e6, 4, 3, 1e5, SurfaceKind::RoofOrAsphalt},
    };
    for (const RunoffInputs& in : cases) {
        const RunoffResults results = ComputeRunoff(in);
        RowKeeper keeper(in.tr);
        WriteResultReport(results, keeper);
        const CalculationSheet sheet = MakeCalculationSheet(in, results);
        const SheetSection& shown = sheet.sections.back();
        ASSERT_EQ(shown.lines.size(), keeper.values.size());
        for (std::size_t i = 0; i < shown.lines.size(); ++i) {
            // " .47" in the box is "0,47" in the sheet and 0.47 to a spreadsheet.
            EXPECT_EQ(ParseInputNumber(shown.lines[i].plain), ParseInputNumber(keeper.values[i])) << i;
            std::string boxText = keeper.values[i];
            if (boxText.front() == ' ') boxText.erase(0, 1);
            for (char& c : boxText) c = c == '.' ? ',' : c;
            const std::string sheetText = shown.lines[i].value;
            EXPECT_TRUE(sheetText == boxText || sheetText == "0" + boxText || sheetText == "-0" + boxText.substr(1))
                << sheetText << " vs " << keeper.values[i];
        }
    }
}

TEST(CalculationSheet, EveryValueLineEndsInItsValueAndUnit) {
    const CalculationSheet sheet = MakeCalculationSheet(kWorkedExample, ComputeRunoff(kWorkedExample));
    const std::string text = SheetText(sheet);
    for (const SheetSection& section : sheet.sections) {
        for (const SheetLine& line : section.lines) {
            if (line.plain.empty()) continue;
            const std::string tail = " = " + line.value + (line.unit.empty() ? "" : " " + line.unit) + "\n";
            EXPECT_NE(text.find(line.label + tail), std::string::npos) << line.label;
        }
    }
}

TEST(CalculationSheetHtml, EachNumberCellCarriesItsPlainValue) {
    const std::string html = SheetHtml(MakeCalculationSheet(kWorkedExample, ComputeRunoff(kWorkedExample)));
    for (const char* cell : {
             R"(sdval="671.15" sdnum="1033;0;General" x:num="671.15">671,15</td>)",
             R"(sdval="0.28" sdnum="1033;0;General" x:num="0.28">0,28</td>)",
             R"(sdval="871.26" sdnum="1033;0;General" x:num="871.26">871,26</td><td>м3/ливень</td>)",
             "<td>Поверхность</td><td>Кровля зданий и сооружений, асфальтобетонные покрытия дорог</td>",
             // Comparison signs of the labels are escaped.
             "<td>Zmid — коэффициент поверхности стока, при 600 &lt; A ≤ 700</td>",
             "<td>при уклоне местности &gt;0,01 и &lt;0,03</td>",
         }) {
        EXPECT_NE(html.find(cell), std::string::npos) << cell;
    }
    EXPECT_EQ(html.find("<td>при уклоне местности <"), std::string::npos);
}

}  // namespace
}  // namespace stormflow
