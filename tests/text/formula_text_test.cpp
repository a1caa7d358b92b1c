#include "text/formula_text.h"

#include "text/written_calculation.h"

#include <gtest/gtest.h>

#include <string>

namespace stormflow {
namespace {

TEST(FormulaMeaning, NamesEverySymbolOfTheFormulaWithItsUnit) {
    struct Case { Formula formula; std::vector<std::string> lines; };
    const Case cases[] = {
        {Formula::DesignFlow,
         {"qcal = β · qr", "qcal — расчетный расход дождевых вод, л/с", "β — коэффициент: 0,7 при P < 1, 0,65 при P ≥ 1",
          "qr — расход дождевых вод, л/с"}},
        {Formula::Flow,
         {"qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1)", "Zmid — коэффициент поверхности стока", "A — параметр дождя",
          "F — расчетная площадь стока, га", "tr — расчетная продолжительность дождя, мин",
          "n — показатель степени: 0,59 при P < 1, 0,71 при P ≥ 1"}},
        {Formula::RainParameter,
         {"A = q20 · 20^n · (1 + lg P / lg mr)^γ", "q20 — интенсивность дождя, л/(с·га)", "P — параметр условий размещения",
          "mr = 150, γ = 1,54 — постоянные формулы"}},
    };
    // Each line with the line breaks round it, so that only whole lines match.
    auto whole = [](const std::string& line) {
        std::string text(1, '\n');
        text += line;
        text += '\n';
        return text;
    };
    for (const Case& c : cases) {
        const std::string text = whole(FormulaMeaning(c.formula));
        EXPECT_EQ(text.find(whole(FormulaSymbols(c.formula).Plain())), 0u);
        for (const std::string& line : c.lines) EXPECT_NE(text.find(whole(line)), std::string::npos) << line;
    }
}

// A catchment of several surfaces: Zmid is their mean weighted by area, and
// since qr is proportional to Zmid * F while A does not depend on the
// surface, the flows of the parts add up to the flow of the whole.
TEST(MixedSurfaces, FlowsOfThePartsAddUpToTheWeightedMean) {
    const RunoffResults roofs = ComputeRunoff({80, 1, 20, 4, SurfaceKind::RoofOrAsphalt});
    const RunoffResults lawns = ComputeRunoff({80, 1, 20, 6, SurfaceKind::Lawn});
    const double weightedZmid = (roofs.Zmid * 4 + lawns.Zmid * 6) / 10;
    const double wholeFlow = roofs.qr / roofs.Zmid / 4 * weightedZmid * 10;
    EXPECT_NEAR(roofs.qr + lawns.qr, wholeFlow, 1e-9 * wholeFlow);
    EXPECT_EQ(roofs.A, lawns.A);
    // The figures the README gives.
    EXPECT_EQ(PlainLine(WriteCalculation({80, 1, 20, 4, SurfaceKind::RoofOrAsphalt}, roofs).results[4]),
              "qr = 290,42 л/с");
    EXPECT_EQ(PlainLine(WriteCalculation({80, 1, 20, 6, SurfaceKind::Lawn}, lawns).results[4]), "qr = 59,12 л/с");
}

}  // namespace
}  // namespace stormflow
