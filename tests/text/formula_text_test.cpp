#include "text/formula_text.h"

#include "text/number_text.h"
#include "text/written_calculation.h"

#include <gtest/gtest.h>

#include <string>

namespace stormflow {
namespace {

TEST(FormulaMeaning, NamesEverySymbolOfTheFormulaWithItsUnit) {
    struct Case { Formula formula; std::vector<std::string> lines; };
    const Case cases[] = {
        {Formula::DesignFlow,
         {"qcal = β · qr", "qcal — расчетный расход дождевых вод, л/с", "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима: "
          "0,70 при P < 1, 0,65 при P ≥ 1",
          "qr — расход дождевых вод, л/с"}},
        {Formula::Flow,
         {"qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1)", "qr — расход дождевых вод, л/с",
          "Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока", "A — параметр дождя",
          "F — расчетная площадь стока, га", "tr — расчетная продолжительность дождя, мин",
          "n — показатель степени: 0,59 при P < 1, 0,71 при P ≥ 1"}},
        {Formula::RainParameter,
         {"A = q20 · 20^n · (1 + lg P / lg mr)^γ", "q20 — интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного превышения 1 год), л/(с·га)", "P — период однократного превышения расчетной интенсивности дождя, годы",
          "mr — среднее количество дождей за год = 150", "γ — показатель степени = 1,54"}},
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

TEST(FormulaTitle, NamesEachPictureByItsFormula) {
    EXPECT_EQ(FormulaTitle(Formula::DesignFlow), "Формула расчетного расхода qcal");
    EXPECT_EQ(FormulaTitle(Formula::Flow), "Формула расхода дождевых вод qr");
    EXPECT_EQ(FormulaTitle(Formula::RainParameter), "Формула параметра дождя A");
}

// What a document shows: symbols italic with lowered indices, exponents
// raised, and every text escaped, whatever it holds.
TEST(Markup, RendersPlainAndTypesetAndEscapes) {
    struct Case { Markup markup; std::string plain, html; };
    const Case cases[] = {
        {Markup().Symbol("q", "20"), "q20", "<i>q</i><sub>20</sub>"},
        {Markup().Symbol("A").Power(Markup("1,2")), "A^1,2", "<i>A</i><sup>1,2</sup>"},
        {Markup().Symbol("t", "r").Power(Markup("1,2·").Symbol("n").Text(" − 0,1")), "tr^(1,2·n − 0,1)",
         "<i>t</i><sub>r</sub><sup>1,2·<i>n</i> − 0,1</sup>"},
        {Markup("(").Text("1").Text(")").Power(Markup().Symbol("γ")), "(1)^γ", "(1)<sup><i>γ</i></sup>"},
        {Markup().Number(RoundedDocumentNumber(-726.0541, 3)), "(-726,054)", "(-726,054)"},
        {Markup("a & b <c> \"d\"").Symbol("<", "&"), "a & b <c> \"d\"<&",
         "a &amp; b &lt;c&gt; &quot;d&quot;<i>&lt;</i><sub>&amp;</sub>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.markup.Plain(), c.plain);
        EXPECT_EQ(c.markup.Html(), c.html);
    }
    // Pasted into an office program: the plain form's operators as hidden
    // text, italics by a style, no break beside an operator; on the screen,
    // indices and exponents a size that Qt draws at 4/5 of 10 pt.
    const std::string hidden = "<span style=\"display:none;font-size:1pt;color:#ffffff\">";
    const std::string nbsp = "\u00a0";
    const Markup flow = Markup().Symbol("q", "r").Text(" = ").Symbol("t", "r").Power(Markup("1,2·").Symbol("n").Text(" − 0,1"))
                            .Text(" · 20").Power(Markup("0,71")).Text(" / lg 150 (600 < A)");
    EXPECT_EQ(flow.Html({true, 0}),
              "<span style=\"font-style:italic\">q</span><sub>r</sub> = <span style=\"font-style:italic\">t</span>"
              "<sub>r</sub>" + hidden + "^(</span><sup>1,2·<span style=\"font-style:italic\">n</span>" + nbsp + "−" +
              nbsp + "0,1</sup>" + hidden + ")</span>" + nbsp + "·" + nbsp + "20" + hidden + "^</span><sup>0,71</sup>" +
              nbsp + "/" + nbsp + "lg" + nbsp + "150 (600" + nbsp + "&lt;" + nbsp + "A)");
    EXPECT_EQ(Markup().Symbol("Z", "mid").Power(Markup("2")).Html({false, 10}),
              "<i>Z</i><sub style=\"font-size:12pt\">mid</sub><sup style=\"font-size:12pt\">2</sup>");
    EXPECT_EQ(EscapeHtml("&<>\"'"), "&amp;&lt;&gt;&quot;'");
}

// The README's example of a drained area of several kinds: its lines as the
// sheet writes them, and the flows of the parts that add up to its flow.
TEST(MixedSurfaces, TheReadmesExample) {
    SurfaceMix mix;
    mix.SetArea(MixPart::Roofs, 4);
    mix.SetArea(MixPart::Lawn, 6);
    const RunoffInputs in{80, 1, 20, MixArea(mix), SurfaceKind::Lawn};
    const WrittenCalculation whole = WriteCalculation(in, ComputeRunoff(in, mix), mix);
    EXPECT_EQ(PlainLine(*whole.mixZmid), "Zmid = Σ(Zi·Fi) / F = 1,348 / 10 = 0,1348");
    EXPECT_EQ(PlainLine(whole.results[4]), "qr = 349,54 л/с");
    const RunoffInputs roofs{80, 1, 20, 4, SurfaceKind::RoofOrAsphalt}, lawns{80, 1, 20, 6, SurfaceKind::Lawn};
    EXPECT_EQ(PlainLine(WriteCalculation(roofs, ComputeRunoff(roofs)).results[4]), "qr = 290,42 л/с");
    EXPECT_EQ(PlainLine(WriteCalculation(lawns, ComputeRunoff(lawns)).results[4]), "qr = 59,12 л/с");
}

}  // namespace
}  // namespace stormflow
