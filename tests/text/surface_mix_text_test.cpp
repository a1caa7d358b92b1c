/*
 * Checks how a typed surface area is read and how a mix of areas is put into words. The first test
 * runs a table of strings through the reader and compares both the value and the reason for
 * refusal. The second builds one mix step by step and checks its texts after each step, so its
 * expectations depend on the order in which areas are set.
 */
#include "text/surface_mix_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/captions.h"

namespace stormflow {
namespace {

TEST(MixAreaBox, ReadsPlainDecimalsAndSaysWhyNot) {
    const struct {
        const char* typed;
        // An empty optional means the entry is refused, while 0.0 is a valid area: a blank box
        // counts as zero and gives no reason.
        std::optional<double> area;
        const char* reason;
    } cases[] = {
        {"", 0.0, ""},
        {"   ", 0.0, ""},
        {"2.5", 2.5, ""},
        {" 12 ", 12.0, ""},
        {".5", 0.5, ""},
        {"12.", 12.0, ""},
        {"0", 0.0, ""},
        {"0.0001", 0.0001, ""},
        {"-1", std::nullopt, "Площадь не может быть отрицательной"},
        {"-0.5", std::nullopt, "Площадь не может быть отрицательной"},
        {"abc", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"2-3", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"1.2.3", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"+2", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"1 000", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {".", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"inf", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"nan", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
        {"1e5", std::nullopt, "Запишите площадь без показателя степени: цифрами, с точкой"},
        {"2E-3", std::nullopt, "Запишите площадь без показателя степени: цифрами, с точкой"},
        {"1,5", std::nullopt, "Не число: запишите площадь цифрами, например 2.5"},
    };
    for (const auto& c : cases) {
        const AreaEntry entry = ReadMixArea(c.typed);
        EXPECT_EQ(entry.area, c.area) << c.typed;
        EXPECT_EQ(entry.reason, c.reason) << c.typed;
    }
    // A 1 with 400 zeros is 1e400, beyond the largest double of about 1.8e308, so it must be
    // refused, not read as infinity.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(ReadMixArea(huge).area, std::nullopt);
    EXPECT_EQ(ReadMixArea(huge).reason, "Слишком большое число");
    // This is 1e-401, below the smallest positive double, and must be reported, not quietly turned
    // into 0.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ReadMixArea(tiny).reason, "Слишком малое число");
    // The largest double's digits still read.
    EXPECT_EQ(ReadMixArea("179769313486231570" + std::string(291, '0')).area, std::numeric_limits<double>::max());
}

TEST(MixTexts, TotalsZAndCaptions) {
    SurfaceMix mix;
    EXPECT_FALSE(MixCanBeTaken(mix));
    // A known A does not help while no area is set: the prompt for an area comes first.
    EXPECT_EQ(MixSummary(mix, 671.15), "Введите площадь хотя бы одного вида поверхности");
    mix.SetArea(MixPart::Lawn, 0.1);
    mix.SetArea(MixPart::GroundSurface, 0.2);
    EXPECT_TRUE(MixCanBeTaken(mix));
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so the expected 0.3 demands a decimal sum.
    EXPECT_EQ(MixAreaText(mix), "0.3");
    EXPECT_EQ(MixSummary(mix, std::nullopt), "F = 0,3 га, Zmid = Σ(Zi·Fi) / F = 0,0553");
    mix.SetArea(MixPart::Roofs, 6);
    // With roofs in the mix Zmid depends on A, so without A only the total area is given.
    EXPECT_EQ(MixSummary(mix, std::nullopt), "F = 6,3 га, Zmid — после ввода q20 и P в окне");
    // Lawn and ground bring about 0.0166, roofs 6 × 0.28 = 1.68; 1.6966 / 6.3 gives 0.2693.
    EXPECT_EQ(MixSummary(mix, 671.1526), "F = 6,3 га, Zmid = Σ(Zi·Fi) / F = 0,2693");
    EXPECT_EQ(MixOptionCaption(SurfaceKind::Lawn, mix), "Газоны (Zmid=0,038) — 0,1 га");
    EXPECT_EQ(MixOptionCaption(SurfaceKind::Cobblestone, mix), "Булыжные мостовые (Zmid=0,145)");
    // Roofs and asphalt, one option: the exact sum of the two rows, which a double gives as 0,30000000000000004.
    const std::string roofOption = SurfaceCaption(SurfaceKind::RoofOrAsphalt);
    EXPECT_EQ(MixOptionCaption(SurfaceKind::RoofOrAsphalt, mix), roofOption + " — 6 га");
    EXPECT_EQ(MixOptionNote(SurfaceKind::RoofOrAsphalt, mix), "");
    // A copy, because the 6 ha of roofs in the original are needed again for the last summary.
    SurfaceMix paved = mix;
    paved.SetArea(MixPart::Roofs, 0.1);
    paved.SetArea(MixPart::Asphalt, 0.2);
    EXPECT_EQ(MixOptionCaption(SurfaceKind::RoofOrAsphalt, paved), roofOption + " — 0,3 га");
    // The note splits the option only when both of its parts have an area; with roofs alone it is
    // empty.
    EXPECT_EQ(MixOptionNote(SurfaceKind::RoofOrAsphalt, paved),
              "Кровля зданий и сооружений — 0,1 га, Асфальтобетонные покрытия дорог — 0,2 га");
    EXPECT_EQ(MixOptionNote(SurfaceKind::Lawn, paved), "");
    EXPECT_EQ(MixKindZText(SurfaceKind::GravelPath, std::nullopt), "0,09");
    EXPECT_EQ(MixKindZText(SurfaceKind::RoofOrAsphalt, 671.1526), "0,28 (600 < A ≤ 700)");
    // The upper bound belongs to its band: exactly 400 gives 0.32, and the slightest excess moves
    // to 0.30.
    EXPECT_EQ(MixKindZText(SurfaceKind::RoofOrAsphalt, 400.0), "0,32 (A ≤ 400)");
    EXPECT_EQ(MixKindZText(SurfaceKind::RoofOrAsphalt, 400.0000001), "0,30 (400 < A ≤ 500)");
    EXPECT_EQ(MixKindZText(SurfaceKind::RoofOrAsphalt, std::nullopt), "нужны q20 и P");
    EXPECT_EQ(MixRoofNote(671.1526), "Z кровли и асфальтобетонных покрытий — по A = 671,15, которое дают q20 и P, введенные в окне.");
    EXPECT_EQ(MixRoofNote(std::nullopt),
              "Z кровли и асфальтобетонных покрытий зависит от A, а A — от q20 и P: введите их в окне.");
    // Either box empty gives no A at all, not the A of a zero; P of 0 gives none either.
    EXPECT_EQ(RoofRainParameter("", "1"), std::nullopt);
    EXPECT_EQ(RoofRainParameter("80", " "), std::nullopt);
    EXPECT_EQ(RoofRainParameter("80", "0"), std::nullopt);
    // A zero q20 still gives an A, namely 0, unlike a zero P.
    EXPECT_EQ(RoofRainParameter("0", "1"), 0.0);
    // Stops the test here if there is no value, since the next check dereferences it.
    ASSERT_TRUE(RoofRainParameter("80", "1"));
    EXPECT_NEAR(*RoofRainParameter("80", "1"), 671.1526, 1e-4);
    EXPECT_EQ(MixSummary(mix, 671.1526, true), "F = 6,3 га, Zmid = Σ(Zi·Fi) / F = 0,2693 (без полей с ошибкой)");

    SurfaceMix huge;
    huge.SetArea(MixPart::Lawn, std::numeric_limits<double>::max());
    // Each area is finite, but their sum overflows a double, so the mix is refused as a whole.
    huge.SetArea(MixPart::Cobblestone, std::numeric_limits<double>::max());
    EXPECT_FALSE(MixCanBeTaken(huge));
    EXPECT_EQ(MixSummary(huge, 500.0), "Сумма площадей слишком велика");
}

}  // namespace
}  // namespace stormflow
