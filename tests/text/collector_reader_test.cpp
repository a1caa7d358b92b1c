/*
 * Writes collectors out as calculation sheets, reads them back, and checks that the inputs return
 * and that the recalculated values agree. SheetOf goes from typed cells through the calculation to
 * a written sheet; Forms turns that sheet into the shapes in which it may be pasted.
 * ReadCollectorSheet then gives either a sheet or a reason, so a test asserts the sheet before
 * passing it on to CheckCollectorSheet. Damaged copies made by Replaced show what is reported as a
 * difference, as another coefficient or as a refusal.
 */
#include "text/collector_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/calculation_sheet.h"
#include "text/collector_text.h"
#include "text/number_text.h"
#include "text/written_collector.h"

namespace stormflow {
namespace {

// The help's example as typed: two branches meet at node 2.
const CollectorTexts kInputs{"80", "1", "5", "100", "0.8"};
// Sections 1–2 and 3–2 bring 4 and 0.6 ha to node 2, and 2–4 adds 2 ha of its own, 6.6 ha in all.
// Areas stand at indices 0, 2, 6 and 7, and the others stay empty; whole rows are compared later,
// so an empty cell has to come back empty.
std::vector<SectionTexts> Example() {
    std::vector<SectionTexts> rows(3);
    rows[0] = {"1–2", "120", "0.9", SlopeClass::Below001, {}};
    rows[0].areas[0] = "2";
    rows[0].areas[6] = "1.2";
    rows[0].areas[7] = "0.8";
    rows[1] = {"3–2", "60", "0.8", SlopeClass::Below001, {}};
    rows[1].areas[6] = "0.6";
    rows[2] = {"2–4", "90", "1.1", SlopeClass::From001To003, {}};
    rows[2].areas[0] = "1.5";
    rows[2].areas[2] = "0.5";
    return rows;
}

// The outcome of reading the cells is not looked at here, so callers must pass a table that reads
// whole.
WrittenCalculation SheetOf(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows) {
    const ReadCollector read = ReadCollectorTable(inputs, rows);
    return WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows));
}

// Changes the first occurrence only. Text without a match comes back as it was, so a test that
// relies on the change has to assert it or expect a result that the untouched sheet would not
// give.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The sheet's text and HTML, and the forms they come back in from office
// programs: cells on lines of their own, cells apart by tabs and quoted,
// Windows line ends.
std::vector<std::pair<std::string, bool>> Forms(const WrittenCalculation& sheet) {
    const std::string text = SheetText(sheet), html = SheetHtml(sheet);
    std::string tabs, crlf;
    for (const char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run of three or more spaces is a gap between cells and becomes one tab; one or two
        // spaces belong to a cell's words and are copied.
        if (text.compare(i, 3, "   ") == 0) {
            while (i < text.size() && text[i] == ' ') ++i;
            tabs += quoted ? "\"\t\"" : "\t";
            // The inner loop stops on the first character after the run, and the for's own ++i
            // would skip it.
            --i;
            continue;
        }
        if (text[i] == '\n') {
            tabs += quoted ? "\"\n\"" : "\n";
            continue;
        }
        tabs += text[i];
        quoted = !quoted && text[i] == ':';
    }
    return {{text, false}, {html, true}, {crlf, false}, {tabs, false}};
}

TEST(CollectorReader, TheExampleComesBackFromEveryFormAndAgrees) {
    const WrittenCalculation sheet = SheetOf(kInputs, Example());
    for (const auto& [form, html] : Forms(sheet)) {
        const CollectorReading reading = ReadCollectorSheet(form, html);
        ASSERT_TRUE(reading.sheet) << reading.reason << "\n" << form;
        EXPECT_EQ(reading.sheet->inputs.q20, "80");
        EXPECT_EQ(reading.sheet->inputs.vcan, "0.8");
        // Texts are compared, not numbers: the sheet's decimal comma has to come back as the typed
        // point, 0,9 as 0.9.
        EXPECT_EQ(reading.sheet->rows, Example());
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        // n, β, γ, mr, four kinds' Zi, A, tcan and seven cells of each of three sections.
        EXPECT_EQ(check.compared, 4 + 4 + 2 + 7 * 3);
        // 31 ends in 1, so the Russian message takes the singular.
        EXPECT_EQ(CheckMessage(check), "Расчет проверен: 31 значение совпадает") << form;
    }
    EXPECT_TRUE(IsCollectorSheet(SheetText(sheet), false));
}

// An edited cell is named by its section and column; another program's
// coefficient as such; the roofs' Zi as a value that disagrees.
TEST(CollectorReader, AnEditedCellIsNamed) {
    const std::string sheet = SheetText(SheetOf(kInputs, Example()));
    const struct {
        std::string from, to;
        std::vector<std::string> differences, others;
    } cases[] = {
        {"8,9     0,6", "8,8     0,6", {"Участок 3–2, tr: в расчете 8,8 мин, по исходным данным 8,9 мин"}, {}},
        {"β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима (P ≥ 1) = 0,65",
         "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима (P ≥ 1) = 0,6",
         {},
         {"β: в расчете 0,6, в программе 0,65"}},
    };
    for (const auto& c : cases) {
        const std::string edited = Replaced(sheet, c.from, c.to);
        // Guards against a sheet whose spacing or wording has changed: Replaced would then leave
        // it alone and the case would test nothing.
        ASSERT_NE(edited, sheet) << c.from;
        const CollectorReading reading = ReadCollectorSheet(edited, false);
        ASSERT_TRUE(reading.sheet) << reading.reason;
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        // A coefficient is reported apart from the differences: the sheet's β of 0,6 against 0,65
        // leaves differences empty, while the changed tr of 3–2 leaves otherCoefficients empty.
        EXPECT_EQ(check.differences, c.differences);
        EXPECT_EQ(check.otherCoefficients, c.others);
    }
    // An edited area gives other sums below it, each named.
    const CollectorReading area = ReadCollectorSheet(Replaced(sheet, "3–2            —        —      0,6", "3–2            —        —      0,7"), false);
    ASSERT_TRUE(area.sheet);
    EXPECT_EQ(area.sheet->rows[1].areas[6], "0.7");
    const SheetCheck check = CheckCollectorSheet(*area.sheet);
    // The sheet still shows F as 0,6 while the inputs now sum to 0,7. Values that depend on F
    // disagree as well, so this one is looked for among the others.
    EXPECT_NE(std::find(check.differences.begin(), check.differences.end(), "Участок 3–2, F: в расчете 0,6 га, по исходным данным 0,7 га"),
              check.differences.end());
}

TEST(CollectorReader, WhatIsNoCollectorsSheetIsRefusedWithItsReason) {
    const std::string sheet = SheetText(SheetOf(kInputs, Example()));
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "В буфере обмена нет расчета коллектора"},
        {"Расчет расхода дождевых вод\nq20 — … = 80", "В буфере обмена нет расчета коллектора"},
        {Replaced(sheet, "= 100 м", "= сто м"), "В строке «lcan — длина пути по уличным лоткам до первого дождеприемника» нет числа"},
        {Replaced(sheet, "   90   ", "   девяносто   "), "В таблице участков нет чисел в строке «2–4»"},
        {sheet.substr(0, sheet.find(kBalanceSection)), "В расчете нет таблицы площадей участков"},
        {Replaced(sheet, "0,01–0,03      270", "крутой      270"), "В строке «2–4» нет уклона"},
        {sheet + std::string(2 * 1024 * 1024, 'x'), TooLongReason()},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadCollectorSheet(c.text, false).reason, c.reason) << c.text.substr(0, 200);
}

// Generated collectors come back whole, as text and as HTML, and agree.
TEST(CollectorReader, ManyCollectorsComeBackAndAgree) {
    std::mt19937_64 rng(44);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return RoundedDocumentNumber(value, decimals).plain; };
    for (int c = 0; c < 60; ++c) {
        std::vector<SectionTexts> rows;
        const int count = pick(1, 25);
        for (int node = 1; node <= count; ++node) {
            // Each node starts one section, which leads to one of the five nodes before it or to
            // the outlet 0: node 7 to one of 2–6, node 3 to one of 0–2, node 1 to 0. Numbers fall
            // along the flow, so no loop can arise.
            SectionTexts row{std::to_string(node) + "–" + std::to_string(node == 1 ? 0 : pick(std::max(0, node - 5), node - 1)),
                             typed(uniform(20, 400), pick(0, 1)), typed(uniform(0.6, 3), 2), static_cast<SlopeClass>(pick(0, 2)), {}};
            // The same kind may be drawn twice; the later area then replaces the earlier one.
            for (int kinds = pick(1, 3); kinds > 0; --kinds) row.areas[static_cast<std::size_t>(pick(0, 7))] = typed(uniform(0.01, 30), pick(0, 3));
            rows.push_back(row);
        }
        // P is 0.5 about half the time and otherwise 1 or more, so both sides of P = 1, with their
        // own n and β, are met; a gutter length of 0 is drawn as often.
        const CollectorTexts inputs{typed(uniform(40, 200), pick(0, 2)), pick(0, 1) ? "0.5" : typed(uniform(1, 3), 1), typed(uniform(3, 10), 0),
                                    pick(0, 1) ? "0" : typed(uniform(20, 300), 0), typed(uniform(0.5, 2), 1)};
        const WrittenCalculation sheet = SheetOf(inputs, rows);
        for (const bool html : {false, true}) {
            const CollectorReading reading = ReadCollectorSheet(html ? SheetHtml(sheet) : SheetText(sheet), html);
            ASSERT_TRUE(reading.sheet) << reading.reason << SheetText(sheet);
            ASSERT_EQ(reading.sheet->rows.size(), rows.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                // Each cell as the sheet writes it: the same number.
                ASSERT_EQ(reading.sheet->rows[r].name, rows[r].name);
                ASSERT_EQ(ParseInputNumber(reading.sheet->rows[r].length), ParseInputNumber(rows[r].length));
                ASSERT_EQ(reading.sheet->rows[r].slope, rows[r].slope);
                for (std::size_t k = 0; k < kMixPartCount; ++k) {
                    ASSERT_EQ(ParseInputNumber(reading.sheet->rows[r].areas[k]), ParseInputNumber(rows[r].areas[k])) << rows[r].name;
                }
            }
            const SheetCheck check = CheckCollectorSheet(*reading.sheet);
            ASSERT_TRUE(check.Agrees()) << CheckMessage(check) << SheetText(sheet);
        }
    }
}

}  // namespace
}  // namespace stormflow
