#include "text/collector/table.h"

#include <gtest/gtest.h>

#include "tests/text/collector/typed_rows.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace stormflow {
namespace {

using typed::kRain;
using typed::Row;

TEST(CollectorTable, ReadsTheCellsAndSaysWhyNot) {
    const std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2", "1.2"), Row("2-3", "90", "1.1", "1.5"),
                                         Row("3", "50", "1", "1"),           Row("3–4", "abc", "0", "-1"),
                                         Row("4–5", "10", "1", "0.00001", "3")};
    const ReadCollector read = ReadCollectorTable(kRain, rows);
    EXPECT_TRUE(read.InputsRead());
    EXPECT_EQ(read.inputs.q20, 80.0);
    EXPECT_EQ(read.inputs.vcan, 0.8);
    // Every row stands in the network, in the table's order; those with a cell not read are incomplete.
    ASSERT_EQ(read.rows.size(), 5u);
    for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(read.rows[r].incomplete, r >= 2) << r;
    EXPECT_EQ(read.rows[0].area.AreaOf(MixPart::Roofs), 1.2);
    EXPECT_EQ(read.rows[1].name, "2-3");
    EXPECT_EQ(read.reasons[2].name, "Два узла через тире, например 1–2");
    EXPECT_EQ(read.reasons[3].length, "Не число: запишите цифрами, например 2,5");
    EXPECT_EQ(read.reasons[3].velocity, "Скорость — больше 0");
    EXPECT_EQ(read.reasons[3].areas[0], "Площадь не может быть отрицательной");
    // An area beside the row's others follows the kinds' dialog.
    EXPECT_EQ(read.reasons[4].areas[0], "Меньше 1 м²: не меньше 0,0001 га");
    EXPECT_FALSE(read.reasons[0].Any());
    EXPECT_FALSE(read.AllRowsWhole());
    // A row being typed is not marked for what it lacks yet, but does not calculate.
    const ReadCollector typing = ReadCollectorTable(kRain, {Row("1–2", "120", " ")});
    EXPECT_FALSE(typing.reasons[0].Any());
    EXPECT_EQ(typing.reasons[0].missing, "Введите vp");
    EXPECT_TRUE(typing.rows[0].incomplete);
    EXPECT_FALSE(typing.AllRowsWhole());
    EXPECT_TRUE(ReadCollectorTable(kRain, {Row("1–2", "120", "1")}).AllRowsWhole());
    // Why each row does not calculate, as the window says it.
    const CollectorResult result = ComputeCollector(read.inputs, read.rows);
    EXPECT_EQ(RowFaultReason(read, result, 0), "");
    EXPECT_EQ(RowFaultReason(read, result, 3), "В строке есть ячейки с ошибкой");
    EXPECT_EQ(RowFaultReason(typing, ComputeCollector(typing.inputs, typing.rows), 0), "Введите vp");
    const ReadCollector noRain = ReadCollectorTable({"", "1", "5", "0", ""}, rows);
    EXPECT_EQ(RowFaultReason(noRain, {}, 0), "Исходные данные коллектора не прочитаны");
}

// A name that is no section's says why; one that is, is shown with one dash.
TEST(CollectorTable, SectionNamesAndTheirReasons) {
    const struct {
        const char* typed;
        const char* shown;
        const char* reason;
    } cases[] = {
        {"8-9", "8–9", ""},
        {"К-1—К-2", "К-1–К-2", ""},
        {"10−11", "10–11", ""},
        {"5.1 – 5.2", "5.1–5.2", ""},
        {"10–10", "10–10", "Узел «10» назван дважды: участок идет между двумя разными узлами"},
        {"10", "10", "Два узла через тире, например 1–2"},
        {"1-2-3", "1-2-3", "Два узла через тире, например 1–2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownSectionName(c.typed), c.shown) << c.typed;
        EXPECT_EQ(SectionNameReason(c.typed), c.reason) << c.typed;
        EXPECT_EQ(ReadCollectorTable(kRain, {Row(c.typed, "100", "1", "1")}).reasons[0].name, c.reason) << c.typed;
    }
}

TEST(CollectorTable, TheCollectorsInputs) {
    const struct {
        CollectorTexts texts;
        std::array<std::string, 5> reasons;
    } cases[] = {
        {{"80", "1", "5", "", ""}, {}},  // no gutters: no velocity needed
        {{"80", "1", "", "", ""}, {"", "", "Введите число", "", ""}},  // an emptied tcon is no 0 min
        {{"", "0", "5", "100", ""}, {"Введите число", "P — больше 0", "", "", "При lcan больше 0 нужна скорость больше 0"}},
        {{"80,5", "1", "-5", "1e2", "1"}, {"Не число: запишите цифрами, например 2.5", "", "Не может быть отрицательным",
                                           "Не число: запишите цифрами, например 2.5", ""}},
    };
    for (const auto& c : cases) {
        const ReadCollector read = ReadCollectorTable(c.texts, {});
        EXPECT_EQ(read.inputReasons, c.reasons) << c.texts.q20 << " " << c.texts.tcon;
        EXPECT_EQ(read.InputsRead(), (c.reasons == std::array<std::string, 5>{})) << c.texts.q20 << " " << c.texts.tcon;
    }
}

// What the main window takes of a section: the whole area drained to its
// end, each kind's the exact sum of the typed ones.
TEST(CollectorTable, TheDrainedAreaIsAllAboveTheSectionsEnd) {
    const struct {
        std::vector<SectionTexts> rows;
        std::size_t row;
        std::array<double, kMixPartCount> areas;
    } cases[] = {
        {{Row("1–2", "100", "1", "1"), Row("2–3", "100", "1", "1"), Row("3–4", "100", "1", "1")}, 2, {3}},
        {{Row("1–2", "100", "1", "1"), Row("2–3", "100", "1", "1"), Row("3–4", "100", "1", "1")}, 1, {2}},
        // The help's branches: 2 + 0,6 + 1,5 ha and more, 6,6 ha in all at 2–4.
        {{Row("1–2", "120", "0.9", "2", "1.2"), Row("3–2", "60", "0.8", "", "0.6"), Row("2–4", "90", "1.1", "1.5", "0.8")},
         2,
         {3.5, 0, 0, 0, 0, 0, 2.6}},
        {{Row("1–2", "100", "1", "0.1"), Row("3–2", "100", "1", "0.2"), Row("2–4", "100", "1", "0.7")}, 2, {1}},
    };
    for (const auto& c : cases) {
        const ReadCollector read = ReadCollectorTable(kRain, c.rows);
        const SurfaceMix area = DrainedArea(read.rows, ComputeCollector(read.inputs, read.rows), c.row);
        for (std::size_t k = 0; k < kMixPartCount; ++k) EXPECT_EQ(area.areas[k], c.areas[k]) << c.rows[c.row].name << " kind " << k + 1;
    }
}

// A new row continues from the lower node where nothing leaves it yet, and
// is a branch into it where something does: the network it makes is whole.
TEST(CollectorTable, ANewRowNeverBreaksTheNetwork) {
    const std::vector<SectionTexts> rows{Row("1–2", "", ""), Row("2–3", "", ""), Row("5–2", "", ""), Row("x", "", "")};
    EXPECT_EQ(NextSectionName(rows, 1), "3–6");
    EXPECT_EQ(NextSectionName(rows, 0), "6–2");
    EXPECT_EQ(NextSectionName(rows, 2), "6–2");
    EXPECT_EQ(NextSectionName(rows, 3), "");
    EXPECT_EQ(NextSectionName({Row("К1-К2", "", "")}, 0), "К2–1");
    // Below each row of a main line of 30, and below «9–8» beside an «8–4»:
    // the table with the new row still calculates whole.
    std::vector<SectionTexts> line;
    for (int node = 1; node <= 30; ++node) line.push_back(Row(std::to_string(node) + "–" + std::to_string(node + 1), "100", "1", "1"));
    std::vector<SectionTexts> branches{Row("8–4", "100", "1", "1"), Row("9–8", "100", "1", "1"), Row("4–0", "100", "1", "1")};
    for (const std::vector<SectionTexts>* table : {&line, &branches}) {
        for (std::size_t below = 0; below < table->size(); ++below) {
            std::vector<SectionTexts> grown = *table;
            grown.insert(grown.begin() + static_cast<std::ptrdiff_t>(below) + 1, Row(NextSectionName(*table, below), "100", "1", "1"));
            const ReadCollector read = ReadCollectorTable(kRain, grown);
            const CollectorResult result = ComputeCollector(read.inputs, read.rows);
            for (std::size_t r = 0; r < grown.size(); ++r) {
                EXPECT_TRUE(result.sections[r].Calculated()) << grown[below + 1].name << " below " << (*table)[below].name << ": " << grown[r].name;
            }
        }
    }
}

}  // namespace
}  // namespace stormflow

namespace stormflow {
namespace {

// A head's own time: any of its three cells typed, the others the
// collector's; read and marked as the collector's inputs are.
TEST(CollectorTable, AHeadsOwnTimeTakesTheCollectorsForItsEmptyCells) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2"), Row("3–2", "80", "1", "1"), Row("2–4", "50", "1"), Row("5–4", "60", "1", "1")};
    rows[1].tcon = "10";
    rows[3].lcan = "200";
    rows[3].vcan = "0";
    rows[0].vcan = "abc";
    const ReadCollector read = ReadCollectorTable(kRain, rows);
    EXPECT_FALSE(read.rows[2].headTime);
    ASSERT_TRUE(read.rows[1].headTime);
    EXPECT_EQ(read.rows[1].headTime->tcon, 10.0);
    EXPECT_EQ(read.rows[1].headTime->lcan, 100.0);  // the collector's
    EXPECT_EQ(read.rows[1].headTime->vcan, 0.8);
    EXPECT_EQ(read.reasons[3].vcan, "При lcan больше 0 нужна скорость больше 0");
    EXPECT_EQ(read.reasons[0].vcan, "Не число: запишите цифрами, например 2,5");
    EXPECT_TRUE(read.rows[0].incomplete);
    EXPECT_EQ(FirstUnwholeCell(read, rows), "участок «1–2», vcan: Не число: запишите цифрами, например 2,5");
    // Worked out: 3–2 starts at its own 10 min + the collector's tcan as written, 2,63 (0,021 · 100 / 0,8 = 2,625).
    const CollectorResult result = ComputeCollector(read.inputs, read.rows);
    EXPECT_EQ(result.sections[1].trStart, 12.63);
}

// A section's pipe as typed: i as a fraction or per mille, n and a fixed d
// of its own; with i, vp is not needed. And the pipes' rules of the collector.
TEST(CollectorTable, APipeIsTypedByItsSlope) {
    const struct {
        const char *i, *n, *d;
        std::optional<double> slope;
        std::string reason;  // of i, n or d, the first there is
    } cases[] = {
        {"0.005", "", "", 0.005, ""},     {"5‰", "", "", 0.005, ""},      {"5 ‰", "", "", 0.005, ""},
        {"0.0008", "0.013", "400", 0.0008, ""},
        {"0", "", "", std::nullopt, "Уклон трубы — больше 0"},
        {"abc", "", "", std::nullopt, "Не число: запишите цифрами, например 2,5"},
        {"‰", "", "", std::nullopt, "Введите число"},
        {"0.005", "0", "", 0.005, "n — больше 0"},
        {"0.005", "", "400.5", 0.005, "Диаметр — целое число миллиметров, например 400"},
        {"", "0.013", "", std::nullopt, "Введите уклон трубы i или отметки земли обоих узлов: без них n и d не берутся"},
    };
    for (const auto& c : cases) {
        SectionTexts row = Row("1–2", "120", "", "2");
        row.pipeSlope = c.i;
        row.roughness = c.n;
        row.diameter = c.d;
        const ReadCollector read = ReadCollectorTable(kRain, {row});
        const SectionReasons& why = read.reasons[0];
        const std::string reason = !why.pipeSlope.empty() ? why.pipeSlope : !why.roughness.empty() ? why.roughness : why.diameter;
        EXPECT_EQ(reason, c.reason) << c.i << " " << c.n << " " << c.d;
        if (c.reason.empty()) {
            // Whole without vp: the pipe gives the velocity, and the section calculates with it.
            EXPECT_EQ(read.rows[0].pipeSlope, c.slope) << c.i;
            EXPECT_TRUE(why.missing.empty()) << why.missing;
            const CollectorResult result = ComputeCollector(read.inputs, read.rows);
            ASSERT_TRUE(result.sections[0].Calculated()) << c.i;
            ASSERT_TRUE(result.sections[0].pipe);
            if (*c.d) EXPECT_EQ(result.sections[0].pipe->diameter, 400);
        } else {
            EXPECT_TRUE(read.rows[0].incomplete);
        }
    }
    // The collector's pipes: n 0,014, least d 250 mm, v 0,7 to 7 m/s unless typed otherwise.
    const ReadCollector plain = ReadCollectorTable(kRain, {});
    EXPECT_TRUE(plain.InputsRead());
    EXPECT_EQ(plain.inputs.pipes.roughness, 0.014);
    EXPECT_EQ(plain.inputs.pipes.leastDiameter, 250);
    EXPECT_EQ(plain.inputs.pipes.leastVelocity, 0.7);
    EXPECT_EQ(plain.inputs.pipes.greatestVelocity, 7.0);
    CollectorTexts inputs = kRain;
    inputs.pipes = {"0.013", "300", "0.8", "0.8"};
    const ReadCollector fast = ReadCollectorTable(inputs, {});
    EXPECT_EQ(fast.inputs.pipes.leastDiameter, 300);
    EXPECT_EQ(fast.pipeReasons[3], "Наибольшая скорость — больше наименьшей");
    EXPECT_FALSE(fast.InputsRead());
}

// Ground levels, each node's once: below 0 too; a row with both its nodes'
// levels has a pipe of a proposed slope and needs no vp, one with a level
// of one node only does; the depths are set, or not, never reversed.
TEST(CollectorTable, GroundLevelsAndDepthsAreRead) {
    const struct {
        const char* typed;
        std::optional<double> level;
        const char* reason;
    } levels[] = {{"101.25", 101.25, ""}, {"-28.5", -28.5, ""}, {"\u221228.5", -28.5, ""}, {"  7 ", 7.0, ""},
                  {"abc", std::nullopt, "Не число: запишите цифрами, например 2,5"}, {"--1", std::nullopt, "Не число: запишите цифрами, например 2,5"}};
    for (const auto& c : levels) {
        SectionTexts row = Row("1–2", "120", "1", "1");
        row.groundStart = c.typed;
        const ReadCollector read = ReadCollectorTable(kRain, {row});
        EXPECT_EQ(read.rows[0].groundStart, c.level) << c.typed;
        EXPECT_EQ(read.reasons[0].groundStart, c.reason) << c.typed;
    }
    // 1–2 has both levels (2's typed at 2–3, which leaves it), 2–3 only its upper one.
    SectionTexts upper = Row("1–2", "120", "", "1"), lower = Row("2–3", "80", "", "1");
    upper.groundStart = "101";
    lower.groundStart = "100.5";
    upper.roughness = "0.013";
    lower.diameter = "300";
    CollectorTexts inputs = kRain;
    inputs.depths = {"1.5", ""};
    const ReadCollector read = ReadCollectorTable(inputs, {upper, lower});
    EXPECT_TRUE(read.InputsRead());
    EXPECT_EQ(read.inputs.depths.least, 1.5);
    EXPECT_FALSE(read.inputs.depths.greatest);
    EXPECT_TRUE(read.reasons[0].missing.empty());
    EXPECT_FALSE(read.rows[0].incomplete);
    EXPECT_EQ(read.rows[0].roughness, 0.013);
    EXPECT_EQ(read.reasons[1].missing, "Введите vp");
    EXPECT_EQ(read.reasons[1].pipeSlope, "Введите уклон трубы i или отметки земли обоих узлов: без них n и d не берутся");
    // The outlet's level at 2–3's end: now it has both.
    lower.groundEnd = "99.8";
    const ReadCollector whole = ReadCollectorTable(inputs, {upper, lower});
    EXPECT_TRUE(whole.AllRowsWhole());
    const CollectorResult result = ComputeCollector(whole.inputs, whole.rows);
    ASSERT_TRUE(result.sections[1].pipe);
    EXPECT_EQ(result.sections[1].pipe->diameter, 300);
    EXPECT_EQ(result.sections[0].levels.invertStart, 99.5);
    for (const auto& [depths, reason] : {std::pair{std::array<std::string, 4>{"0", ""}, "Глубина — больше 0"},
                                         std::pair{std::array<std::string, 4>{"2", "1.5"}, "Наибольшая глубина — больше наименьшей"},
                                         std::pair{std::array<std::string, 4>{"", "", "0"}, "Глубина — больше 0"},
                                         std::pair{std::array<std::string, 4>{"", "", "1.8", "0"}, "Перепад — больше 0"},
                                         std::pair{std::array<std::string, 4>{"", "", "", "много"}, "Не число: запишите цифрами, например 2.5"}}) {
        inputs.depths = depths;
        const ReadCollector wrong = ReadCollectorTable(inputs, {});
        EXPECT_EQ(wrong.depthReasons[0] + wrong.depthReasons[1] + wrong.depthReasons[2] + wrong.depthReasons[3], reason) << depths[2] << depths[3];
        EXPECT_FALSE(wrong.InputsRead());
    }
    // hпр and the greatest drop read.
    inputs.depths = {"", "4", "1.8", "0.7"};
    const ReadCollector byFreezing = ReadCollectorTable(inputs, {});
    EXPECT_TRUE(byFreezing.InputsRead());
    EXPECT_EQ(byFreezing.inputs.depths.freezing, 1.8);
    EXPECT_EQ(byFreezing.inputs.depths.greatestDrop, 0.7);
    EXPECT_EQ(byFreezing.inputs.depths.LeastFor(600), 1.3);
}

// Insert puts an empty row above, named as a row added below the one above
// it; a well put into a section splits it in two that calculate as one
// network, the areas upstream of the new well, the rest copied or halved.
TEST(CollectorTable, AWellPutIntoASectionSplitsItInTwo) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2", "1.2"), Row("2–3", "95", "1.1", "1.5"), Row("3–4", "abc", "1")};
    EXPECT_EQ(RowInsertedAbove(rows, 0), SectionTexts{});
    EXPECT_EQ(RowInsertedAbove(rows, 1).name, NextSectionName(rows, 0));
    EXPECT_EQ(RowInsertedAbove(rows, 1).length, "");
    rows[1].slope = SlopeClass::From001To003;
    rows[1].tcon = "7";
    rows[1].pipeSlope = "0.004";
    rows[1].roughness = "0.013";
    rows[1].diameter = "400";
    rows[1].groundStart = "101.2";
    rows[1].groundEnd = "100.4";
    const std::optional<std::array<SectionTexts, 2>> split = SplitByNewWell(rows, 1);
    ASSERT_TRUE(split);
    const SectionTexts& upper = (*split)[0];
    const SectionTexts& lower = (*split)[1];
    EXPECT_EQ(upper.name, "2–5");
    EXPECT_EQ(lower.name, "5–3");
    EXPECT_EQ(upper.length, "47.5");
    EXPECT_EQ(lower.length, "47.5");
    EXPECT_EQ(upper.areas, rows[1].areas);
    EXPECT_EQ(lower.areas, (std::array<std::string, kMixPartCount>{}));
    EXPECT_EQ(upper.tcon, "7");
    EXPECT_EQ(lower.tcon, "");
    for (const SectionTexts* half : {&upper, &lower}) {
        EXPECT_EQ(half->velocity, "1.1");
        EXPECT_EQ(half->slope, SlopeClass::From001To003);
        EXPECT_EQ(half->pipeSlope, "0.004");
        EXPECT_EQ(half->roughness, "0.013");
        EXPECT_EQ(half->diameter, "400");
    }
    EXPECT_EQ(upper.groundStart, "101.2");
    EXPECT_EQ(upper.groundEnd, "");
    EXPECT_EQ(lower.groundStart, "");  // the new well's, to type
    EXPECT_EQ(lower.groundEnd, "100.4");
    // A length that is no number goes to both as it is, still marked; a name that is no section's has no well.
    EXPECT_EQ((*SplitByNewWell(rows, 2))[1].length, "abc");
    EXPECT_FALSE(SplitByNewWell({Row("x", "1", "1")}, 0));
    // Split, the network is whole: every section calculates, and the outlet drains what it drained.
    std::vector<SectionTexts> plain{Row("1–2", "120", "0.9", "2", "1.2"), Row("2–3", "95", "1.1", "1.5"), Row("3–4", "70", "1")};
    for (std::size_t at = 0; at < plain.size(); ++at) {
        std::vector<SectionTexts> splitRows = plain;
        const std::array<SectionTexts, 2> halves = *SplitByNewWell(plain, at);
        splitRows[at] = halves[0];
        splitRows.insert(splitRows.begin() + static_cast<std::ptrdiff_t>(at) + 1, halves[1]);
        const ReadCollector read = ReadCollectorTable(kRain, splitRows);
        const CollectorResult result = ComputeCollector(read.inputs, read.rows);
        for (std::size_t r = 0; r < splitRows.size(); ++r) EXPECT_TRUE(result.sections[r].Calculated()) << at << " " << splitRows[r].name;
        EXPECT_EQ(DrainedArea(read.rows, result, splitRows.size() - 1).areas, (std::array<double, kMixPartCount>{3.5, 0, 0, 0, 0, 0, 1.2, 0}));
    }
}

}  // namespace
}  // namespace stormflow
