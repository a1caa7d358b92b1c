// Which areas of several kinds the sheet can write so that it checks out:
// what the dialog, a pasted table and the writer refuse, and that every mix
// not refused is written whole and checks out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/calc/mix_fixture.h"
#include "tests/text/sheet_review.h"
#include "text/calculation_sheet.h"
#include "text/mix_area_limit.h"
#include "text/number_text.h"
#include "text/surface_mix_text.h"

namespace stormflow {
namespace {

using K = MixPart;

// What is missing from a written calculation: a line of numbers without its
// value, a cell of the kinds' table without its number.
std::vector<std::string> MissingNumbers(const WrittenCalculation& calc) {
    std::vector<std::string> missing;
    for (const WrittenSection& section : calc.sections) {
        for (const WrittenLine& line : section.lines) {
            const bool surface = line.label.Plain() == kSurfaceLabel;
            if (!surface && (line.value.empty() || line.plain.empty())) missing.push_back(line.label.Plain());
        }
        if (!section.table) continue;
        for (const WrittenTableRow& row : section.table->rows) {
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                // The sums' row has no Zi.
                const bool zOfSums = row.name.Plain() == kMixTotalRow && c == 1;
                if (!zOfSums && row.cells[c].value.empty()) missing.push_back(row.name.Plain() + " " + std::to_string(c));
            }
        }
    }
    for (const WrittenLine& line : calc.formulas) {
        if (!line.label.Empty() && line.value.empty()) missing.push_back(line.label.Plain());
    }
    return missing;
}

// A mix the dialog takes, written and reviewed: whole in text and HTML, and
// every line checks out by hand.
void ExpectWholeAndChecked(const RunoffInputs& in, const SurfaceMix& mix) {
    const RunoffResults results = ComputeRunoff(in, mix);
    const WrittenCalculation calc = WriteCalculation(in, results, mix);
    const std::string text = SheetText(calc);
    const std::vector<std::string> missing = MissingNumbers(calc);
    ASSERT_TRUE(missing.empty()) << text << missing.front();
    const std::string html = SheetHtml(calc);
    EXPECT_EQ(html.find("sdval=\"\""), std::string::npos) << html;
    const std::vector<std::string> faults = sheet_review::ReviewSheet(in, mix);
    if (!faults.empty()) ADD_FAILURE() << faults.front();
}

TEST(MixAreaLimit, RefusesWhatCannotStandBesideTheOthersAndSaysWhatItTakes) {
    struct Case {
        SurfaceMix mix;
        MixPart kind;
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        // Below a square metre, whatever the others.
        {MixOf({{K::Lawn, 1e-39}, {K::GroundSurface, 12343.52789}, {K::Cobblestone, 2.25}}), K::Lawn,
         "Меньше 1 м²: не меньше 0,0001 га"},
        {MixOf({{K::Lawn, 0.00005}, {K::GroundSurface, 1}}), K::Lawn, "Меньше 1 м²: не меньше 0,0001 га"},
        {MixOf({{K::Lawn, 0.0001}, {K::GroundSurface, 1}}), K::Lawn, std::nullopt},
        // 1,5 m² is a surface, and beside 1 ha it is written to the last digit.
        {MixOf({{K::Lawn, 0.00015}, {K::GroundSurface, 1}}), K::Lawn, std::nullopt},
        // The total's fourteen digits end at 10^-13 ha beside 1 ha, at 10^-9 beside 12 345 ha.
        {MixOf({{K::Lawn, 0.00012345678901}, {K::GroundSurface, 1}}), K::Lawn,
         "Рядом с другими видами — кратно 0,0000000000001 га"},
        {MixOf({{K::Lawn, 0.0001234567890}, {K::GroundSurface, 1}}), K::Lawn, std::nullopt},
        {MixOf({{K::Lawn, 2.2500000001}, {K::GroundSurface, 12345}}), K::Lawn, "Рядом с другими видами — кратно 0,000000001 га"},
        {MixOf({{K::Lawn, 2.250000001}, {K::GroundSurface, 12345}}), K::Lawn, std::nullopt},
        {MixOf({{K::Lawn, 2.2500000001}, {K::GroundSurface, 12345}}), K::GroundSurface, std::nullopt},
        // Alone, an area of any size and digits is that surface's, written as typed.
        {MixOf({{K::Lawn, 1e-39}}), K::Lawn, std::nullopt},
        {MixOf({{K::Lawn, 0.1}, {K::GroundSurface, 0.2}}), K::Lawn, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindAreaRefusal(c.mix, c.kind), c.reason) << ExactDocumentNumber(c.mix.AreaOf(c.kind)).text;
        EXPECT_EQ(MixCanBeTaken(c.mix), !MixAreaRefusal(c.mix));
    }
    // Named where no row stands beside it: a pasted sheet's table.
    EXPECT_EQ(MixAreaRefusal(cases[0].mix), "Газоны: площадь меньше 1 м², а нужно не меньше 0,0001 га");
    EXPECT_EQ(MixAreaRefusal(cases[6].mix), "Газоны: рядом с другими видами площадь должна быть кратна 0,000000001 га");
    // The total: up to 100 000 ha, of one kind or several.
    EXPECT_EQ(MixAreaRefusal(MixOf({{K::Lawn, 3}, {K::GroundSurface, 99997}})), std::nullopt);
    EXPECT_EQ(MixAreaRefusal(MixOf({{K::Lawn, 3}, {K::GroundSurface, 99997.0001}})), "Сумма площадей видов — не больше 100000 га");
    EXPECT_EQ(MixAreaRefusal(MixOf({{K::Lawn, 1e300}, {K::GroundSurface, 1e308}})), "Сумма площадей видов — не больше 100000 га");
    EXPECT_EQ(MixAreaRefusal(MixOf({{K::GroundSurface, 1e7}})), "Сумма площадей видов — не больше 100000 га");
    EXPECT_EQ(MixAreaRefusal(MixOf({{K::GroundSurface, 1e5}})), std::nullopt);
    EXPECT_EQ(MixSummary(MixOf({{K::Lawn, 3}, {K::GroundSurface, 1e6}}), std::nullopt), "Сумма площадей видов — не больше 100000 га");
}

// The inputs the fuzzer found (fuzz/corpus/far_apart_mix_*), whose sheets
// lost their numbers: q20, P and tr as the window reads them, the areas as
// the dialog's boxes read them. Each is refused by the dialog's rule, and
// the writer does not take it either.
TEST(MixAreaLimit, TheMixesTheFuzzerFoundAreRefused) {
    const struct {
        const char *q20, *P, *tr;
        std::array<const char*, kSurfaceKindCount> areas;
    } found[] = {
        {"80", "0.5", "13", {"0.000000000000000000000000000000000000001", "1234352789", "", "00", "2.25", "", ""}},
        {"8;", "10", "12", {"", "", "1111111105555", "941", "0.11", "", "0.0000000000000000000000000896290282346935"}},
        {"80", ".5", "05", {"0.000000000000000000000000000000000080001000002", "10823480001008", "", "", "", "", ""}},
        {"90", "2.1", "100000000000" "\xd7" "0000000000000",
         {"0.00000000000000000000000000000000000000201", "123400000000000201", "1", "", "", "", ""}},
        {"22703036282.", "61", "3", {"0.0000000000000000000000229311030249304521725", "", "5", "", "", "", "2"}},
    };
    for (const auto& f : found) {
        SurfaceMix mix;
        for (int k = 1; k <= kSurfaceKindCount; ++k) {
            const AreaEntry entry = ReadMixArea(f.areas[static_cast<std::size_t>(k - 1)]);
            ASSERT_TRUE(entry.area) << f.areas[static_cast<std::size_t>(k - 1)];
            mix.SetArea(static_cast<MixPart>(k), *entry.area);
        }
        EXPECT_FALSE(MixCanBeTaken(mix)) << f.areas[0];
        const RunoffInputs in{ParseInputNumber(f.q20), ParseInputNumber(f.P), ParseInputNumber(f.tr), MixArea(mix), SurfaceKind::Lawn};
        EXPECT_THROW(WriteCalculation(in, ComputeRunoff(in, mix), mix), std::invalid_argument) << f.areas[0];
    }
    // The first of them with a lawn of a square metre and ground of a
    // hundred thousandth its area is a sheet like any other.
    const SurfaceMix mended = MixOf({{K::Lawn, 0.0001}, {K::GroundSurface, 12343.52789}, {K::Cobblestone, 2.25}});
    ASSERT_TRUE(MixCanBeTaken(mended));
    ExpectWholeAndChecked(InputsFor(80, 0.5, 13, mended), mended);
}

// Areas from 10^-6 to 10^7 ha, typed with up to twelve decimals or as any
// double, one to seven kinds.
TEST(MixAreaLimit, EveryMixSpanningManyOrdersIsRefusedOrWrittenWholeAndChecked) {
    std::mt19937_64 rng(31);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return ParseInputNumber(RoundedDocumentNumber(value, decimals).plain); };
    int refused = 0, written = 0;
    while (written < 4000) {
        SurfaceMix mix;
        const int kinds = pick(1, kMixPartCount);
        // Half of them within the largest total, where the digits decide.
        const double largest = pick(0, 1) ? 7 : 4.5;
        for (int k = 1; k <= kinds; ++k) {
            const double area = std::pow(10.0, uniform(-6, largest));
            const int decimals = pick(0, 13);
            // 13 stands for any double at all.
            mix.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), decimals == 13 ? area : typed(area, decimals));
        }
        if (!(MixArea(mix) > 0.0)) continue;
        const RunoffInputs in = InputsFor(typed(uniform(40, 200), pick(0, 4)),
                                          pick(0, 1) ? typed(uniform(0.3, 0.99), 2) : typed(uniform(1, 5), pick(0, 2)),
                                          typed(uniform(3, 20), pick(0, 2)), mix);
        std::string areas;
        for (double a : mix.areas) areas += ExactDocumentNumber(a).text + "; ";
        SCOPED_TRACE(areas + " q20 " + ExactDocumentNumber(in.q20).text + " P " + ExactDocumentNumber(in.P).text +
                     " tr " + ExactDocumentNumber(in.tr).text);
        if (!MixCanBeTaken(mix)) {
            // Nor does the writer take it.
            if (MixPartCount(mix) >= 2) {
                EXPECT_THROW(WriteCalculation(in, ComputeRunoff(in, mix), mix), std::invalid_argument);
            }
            ++refused;
            continue;
        }
        ExpectWholeAndChecked(in, mix);
        if (HasFatalFailure()) return;
        ++written;
    }
    EXPECT_GT(refused, 300);
}

// An engineer's areas, to the square metre and up to 70 000 ha together,
// are never refused.
TEST(MixAreaLimit, AreasToTheSquareMetreAreNeverRefused) {
    std::mt19937_64 rng(1);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    for (int i = 0; i < 20000; ++i) {
        SurfaceMix mix;
        for (int k = 1; k <= kMixPartCount; ++k) {
            if (pick(0, 1)) {
                const double area = ParseInputNumber(RoundedDocumentNumber(std::pow(10.0, uniform(-4, 4)), pick(0, 4)).plain);
                mix.SetArea(static_cast<MixPart>(k), std::max(area, kSmallestKindArea));
            }
        }
        ASSERT_EQ(MixAreaRefusal(mix), std::nullopt) << MixAreaText(mix);
    }
}

}  // namespace
}  // namespace stormflow
