#include "text/collector/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "text/calculation_sheet.h"
#include "text/collector/section_text.h"
#include "text/number_text.h"
#include "text/pasted_text.h"
#include "text/sheet_words.h"
#include "text/collector/sheet.h"

namespace stormflow {
namespace {

// A typed number as the sheet gives it back: the same value, at the table's digits («0,005» comes back «0,0050»).
std::optional<double> NumberOf(const std::optional<std::string>& typed) {
    if (!typed) return std::nullopt;
    return ParseInputNumber(*typed);
}

// The help's example as typed: two branches meet at node 2.
const CollectorTexts kInputs{"80", "1", "5", "100", "0.8"};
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

bool AllAgreeIn(const std::string& message) { return message.rfind("Расчет проверен: все ", 0) == 0; }

WrittenCalculation SheetOf(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows, SheetForm form = SheetForm::PortraitTables) {
    const ReadCollector read = ReadCollectorTable(inputs, rows);
    return WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows), form);
}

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
        if (text.compare(i, 3, "   ") == 0) {
            while (i < text.size() && text[i] == ' ') ++i;
            tabs += quoted ? "\"\t\"" : "\t";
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
        EXPECT_EQ(reading.sheet->rows, Example());
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        // n, β, γ, mr, four kinds' Zi, A, tcan and twelve cells of each of three sections.
        EXPECT_EQ(check.compared, 4 + 4 + 2 + 12 * 3);
        EXPECT_EQ(CheckMessage(check), "Расчет проверен: все 46 значений совпадают") << form;
    }
    EXPECT_TRUE(IsCollectorSheet(SheetText(sheet), false));
}

// A network of two outlets: the sheet gives a line for each, its drained
// area and flow taken as its row writes them, and still comes back whole
// from every form and agrees. One outlet has no such lines.
TEST(CollectorReader, EachOutletHasItsLineAndTheSheetComesBack) {
    std::vector<SectionTexts> rows = Example();
    rows.push_back({"20–21", "50", "1", SlopeClass::Above003, {}});
    rows.back().areas[7] = "0.4";
    const WrittenCalculation sheet = SheetOf(kInputs, rows);
    const std::string text = SheetText(sheet);
    const auto row = [&](std::size_t r) { return *SectionRow(sheet, r); };
    for (const std::size_t r : {2u, 3u}) {
        const std::string line = "Выпуск " + rows[r].name + ": F = " + row(r).cells.at(section_cell::kF).value + " га, qcal прин. = " +
                                 row(r).cells.at(section_cell::kQcal).value + " л/с";
        EXPECT_NE(text.find(kOutletsSection + std::string("\n") + (r == 2 ? line : "")), std::string::npos) << text;
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(SheetText(SheetOf(kInputs, Example())).find(kOutletsSection), std::string::npos);
    // Two sections that end at one well are one outlet: no lines, and the status line names no outlets.
    std::vector<SectionTexts> oneWell = Example();
    oneWell.push_back({"5–4", "50", "1", SlopeClass::Above003, {}});
    oneWell.back().areas[7] = "0.4";
    EXPECT_EQ(SheetText(SheetOf(kInputs, oneWell)).find(kOutletsSection), std::string::npos);
    const ReadCollector read = ReadCollectorTable(kInputs, oneWell);
    EXPECT_EQ(CollectorVerdict(read, ComputeCollector(read.inputs, read.rows), 4, 4), "Рассчитано участков: 4 из 4");
    // Beside another well's, the well's sections are named together.
    oneWell.push_back({"20–21", "50", "1", SlopeClass::Above003, {}});
    oneWell.back().areas[7] = "0.4";
    const ReadCollector two = ReadCollectorTable(kInputs, oneWell);
    EXPECT_EQ(CollectorVerdict(two, ComputeCollector(two.inputs, two.rows), 5, 5), "Рассчитано участков: 5 из 5; 2 выпуска: 2–4 и 5–4, 20–21");
    for (const auto& [form, html] : Forms(sheet)) {
        const CollectorReading reading = ReadCollectorSheet(form, html);
        ASSERT_TRUE(reading.sheet) << reading.reason << "\n" << form;
        EXPECT_EQ(reading.sheet->rows, rows);
        EXPECT_TRUE(AllAgreeIn(CheckMessage(CheckCollectorSheet(*reading.sheet)))) << CheckMessage(CheckCollectorSheet(*reading.sheet));
    }
}

// An edited cell is named by its section and column; another program's
// coefficient as such; the roofs' Zi as a value that disagrees.
TEST(CollectorReader, AnEditedCellIsNamed) {
    const std::string sheet = SheetText(SheetOf(kInputs, Example()));
    const struct {
        std::string from, to;
        std::vector<std::string> differences, others;
    } cases[] = {
        {"7,63                    —      8,91", "7,63                    —      8,81", {"Участок 3–2, tr: в расчете 8,81 мин, по исходным данным 8,91 мин"}, {}},
        {"β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима (по n, как в таблице СНиП) = 0,65",
         "β — коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима (по n, как в таблице СНиП) = 0,6",
         {},
         {"β: в расчете 0,6, в программе 0,65"}},
    };
    for (const auto& c : cases) {
        const std::string edited = Replaced(sheet, c.from, c.to);
        ASSERT_NE(edited, sheet) << c.from;
        const CollectorReading reading = ReadCollectorSheet(edited, false);
        ASSERT_TRUE(reading.sheet) << reading.reason;
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        EXPECT_EQ(check.differences, c.differences);
        EXPECT_EQ(check.otherCoefficients, c.others);
    }
    // An edited area gives other sums below it, each named.
    const CollectorReading area = ReadCollectorSheet(Replaced(sheet, "3–2                     —                 —               0,6", "3–2                     —                 —               0,7"), false);
    ASSERT_TRUE(area.sheet);
    EXPECT_EQ(area.sheet->rows[1].areas[6], "0.7");
    const SheetCheck check = CheckCollectorSheet(*area.sheet);
    EXPECT_NE(std::find(check.differences.begin(), check.differences.end(), "Участок 3–2, F: в расчете 0,6 га, по исходным данным 0,7 га"),
              check.differences.end());
}

// What comes back otherwise than written, or written otherwise than the
// inputs now give: each as a reader of the sheet would take it.
TEST(CollectorReader, ACellIsComparedAtItsWrittenDigits) {
    const auto check = [](const std::string& text) {
        const CollectorReading reading = ReadCollectorSheet(text, false);
        EXPECT_TRUE(reading.sheet) << reading.reason;
        return reading.sheet ? CheckCollectorSheet(*reading.sheet) : SheetCheck{};
    };
    std::vector<SectionTexts> roofs(1);
    roofs[0] = {"1–2", "105", "1", SlopeClass::Below001, {}};
    roofs[0].areas[6] = "2";
    const std::string roofSheet = SheetText(SheetOf(kInputs, roofs));
    // Zmid of roofs alone is their Zi, 0,28, written to its column's three decimals.
    ASSERT_NE(roofSheet.find(" 0,280\n"), std::string::npos) << roofSheet;
    // Calc gives a number back with its last zeros dropped: the same value.
    EXPECT_TRUE(check(Replaced(roofSheet, " 0,280\n", " 0,28\n")).Agrees()) << CheckMessage(check(Replaced(roofSheet, " 0,280\n", " 0,28\n")));

    // An edit in the seventh significant digit of an area's sum is named.
    std::vector<SectionTexts> large(1);
    large[0] = {"1–2", "100", "1", SlopeClass::Below001, {}};
    large[0].areas[6] = "123.4567";
    const std::string largeSheet = SheetText(SheetOf(kInputs, large));
    // In the row of the table of sections, before the balance.
    const std::size_t at = largeSheet.find("123,4567", largeSheet.find("\n1–2 ", largeSheet.find(kSectionsSection)));
    ASSERT_LT(at, largeSheet.find(kBalanceSection));
    const std::string edited = largeSheet.substr(0, at) + "123,4568" + largeSheet.substr(at + 8);
    EXPECT_EQ(check(edited).differences, std::vector<std::string>{"Участок 1–2, F участка: в расчете 123,4568 га, по исходным данным 123,4567 га"});

    // A section whose v is now 0 no longer calculates, nor do those below
    // it: every cell of theirs written as a number is named, and A and tcan,
    // which nobody touched, are not.
    // The sheet's own example.
    std::vector<SectionTexts> rows(4);
    rows[0] = {"1–2", "120", "0.9", SlopeClass::Below001, {}};
    rows[0].areas = {"2", "", "", "", "", "", "1.2", "0.8"};
    rows[1] = {"2–3", "90", "1.1", SlopeClass::From001To003, {}};
    rows[1].areas = {"1.5", "", "0.5", "", "", "", "", "0.4"};
    rows[2] = {"5–2", "60", "0.8", SlopeClass::Below001, {}};
    rows[2].areas[6] = "0.6";
    rows[3] = {"3–4", "200", "1.4", SlopeClass::Above003, {}};
    rows[3].areas[0] = "0.3";
    const std::string sheet = SheetText(SheetOf(kInputs, rows));
    ASSERT_NE(sheet.find("= 671,15\n"), std::string::npos) << sheet;
    // A sheet that writes a value with more digits than the program does,
    // agreeing at the program's: the same value. Otherwise it is named.
    const std::string zmid12 = "0,636   0,159\n", qr12 = "\n1–2        279,85 ";
    ASSERT_NE(sheet.find(zmid12), std::string::npos) << sheet;
    ASSERT_NE(sheet.find(qr12), std::string::npos) << sheet;
    EXPECT_TRUE(check(Replaced(Replaced(sheet, zmid12, "0,636   0,158667\n"), qr12, "\n1–2        279,8483 ")).Agrees());
    EXPECT_EQ(check(Replaced(sheet, zmid12, "0,636   0,15849\n")).differences,
              std::vector<std::string>{"Участок 1–2, Zmid: в расчете 0,15849, по исходным данным 0,159"});
    const struct {
        std::string row, stopped;
        std::vector<std::string> below;
    } stops[] = {{"1–2         120       0,9", "1–2         120         0", {"1–2", "2–3", "3–4"}},
                 {"5–2          60       0,8", "5–2          60         0", {"5–2", "2–3", "3–4"}},
                 {"3–4         200       1,4", "3–4         200         0", {"3–4"}}};
    for (const auto& stop : stops) {
        const SheetCheck stopped = check(Replaced(sheet, stop.row, stop.stopped));
        EXPECT_FALSE(stopped.Agrees()) << stop.row;
        std::set<std::string> named;
        for (const std::string& difference : stopped.differences) {
            const std::string section = difference.substr(0, difference.find(','));
            named.insert(section);
            EXPECT_TRUE(difference.find(": в расчете ") != std::string::npos && difference.ends_with("по исходным данным —")) << difference;
        }
        std::set<std::string> expected;
        for (const std::string& name : stop.below) expected.insert("Участок " + name);
        EXPECT_EQ(named, expected) << CheckMessage(stopped);
    }
}

// Sheets written by 1.4.0's own code (built from the history): one qcal, the
// accepted, and no largest qr. Where the terrain steepens downstream, 1.4.0
// took too small a flow: the message names it and says why; elsewhere every
// value agrees.
TEST(CollectorReader, SheetsOf140ComeBack) {
    const auto fixture = [](const std::string& name) {
        std::ifstream file(std::string(STORMFLOW_SHEET_FIXTURES) + "/" + name, std::ios::binary);
        EXPECT_TRUE(file) << name;
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    for (const char* form : {".txt", ".html"}) {
        SCOPED_TRACE(form);
        const bool html = std::string_view(form) == ".html";
        const CollectorReading flat = ReadCollectorSheet(fixture(std::string("1.4.0-branches") + form), html);
        ASSERT_TRUE(flat.sheet) << flat.reason;
        EXPECT_EQ(flat.sheet->rows.size(), 4u);
        const SheetCheck agreed = CheckCollectorSheet(*flat.sheet);
        EXPECT_EQ(CheckMessage(agreed), "Расчет проверен: все 38 значений совпадают");

        const CollectorReading steep = ReadCollectorSheet(fixture(std::string("1.4.0-terrain-steepens") + form), html);
        ASSERT_TRUE(steep.sheet) << steep.reason;
        ASSERT_EQ(steep.sheet->rows.size(), 3u);
        EXPECT_EQ(steep.sheet->rows[2].slope, SlopeClass::Above003);
        const SheetCheck check = CheckCollectorSheet(*steep.sheet);
        EXPECT_EQ(check.differences, std::vector<std::string>{"Участок 3–4, qcal прин.: в расчете 1176,04 л/с, по исходным данным 1809,29 л/с"});
        EXPECT_EQ(check.notes, std::vector<std::string>{kEarlierDesignFlowNote});
    }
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
        {Replaced(sheet, "0,01–0,03      269", "крутой      269"), "В строке «2–4» нет уклона"},
        {sheet + std::string(kPastedTextLimit + 1, 'x'), TooLongReason()},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadCollectorSheet(c.text, false).reason, c.reason) << c.text.substr(0, 200);
    // The hydraulic table's: cut after its caption, a head not its own, a row's number not the next.
    const std::string hydraulic = SheetText(SheetOf(kInputs, Example(), SheetForm::HydraulicTableA4));
    const std::string caption = "Гидравлический расчет дождевой сети";
    const std::string cut = hydraulic.substr(0, hydraulic.find(caption) + caption.size());
    const std::string unknownHeads = "В расчете нет таблицы гидравлического расчета с известными заголовками";
    EXPECT_EQ(ReadCollectorSheet(cut, false).reason, unknownHeads);
    EXPECT_EQ(ReadCollectorSheet(cut + " ", false).reason, unknownHeads);
    EXPECT_EQ(ReadCollectorSheet(Replaced(hydraulic, "Zmid   Время", "Zсред   Время"), false).reason, unknownHeads);
    EXPECT_EQ(ReadCollectorSheet(Replaced(hydraulic, "\n2   3–2", "\n5   3–2"), false).reason, "В таблице участков нет строки 2");
}

// Generated collectors come back whole, as text and as HTML, in either form
// of the sheet (the hydraulic table's, with its pages' heads again), and agree.
TEST(CollectorReader, ManyCollectorsComeBackAndAgree) {
    std::mt19937_64 rng(44);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return RoundedDocumentNumber(value, decimals).plain; };
    for (int c = 0; c < 60; ++c) {
        std::vector<SectionTexts> rows;
        const int count = pick(1, 25);
        for (int node = 1; node <= count; ++node) {
            SectionTexts row{std::to_string(node) + "–" + std::to_string(node == 1 ? 0 : pick(std::max(0, node - 5), node - 1)),
                             typed(uniform(20, 400), pick(0, 1)), typed(uniform(0.6, 3), 2), static_cast<SlopeClass>(pick(0, 2)), {}};
            for (int kinds = pick(1, 3); kinds > 0; --kinds) row.areas[static_cast<std::size_t>(pick(0, 7))] = typed(uniform(0.01, 30), pick(0, 3));
            rows.push_back(row);
        }
        CollectorTexts inputs{typed(uniform(40, 200), pick(0, 2)), pick(0, 1) ? "0.5" : typed(uniform(1, 3), 1), typed(uniform(3, 10), 0),
                              pick(0, 1) ? "0" : typed(uniform(20, 300), 0), typed(uniform(0.5, 2), 1)};
        // Every other collector with ground levels at its nodes, a slope proposed where none is typed.
        if (c % 2 == 0) {
            std::map<std::string, double> ground{{"0", uniform(50, 150)}};
            for (SectionTexts& row : rows) {
                const SectionNodes nodes = *ParseSectionName(row.name);
                ground[nodes.from] = ground[nodes.to] + uniform(-0.004, 0.02) * ParseInputNumber(row.length);
                row.groundStart = typed(ground[nodes.from], 2);
                if (nodes.to == "0") row.groundEnd = typed(ground["0"], 2);
                if (pick(0, 2) == 0) row.velocity.clear();
                if (pick(0, 3) == 0) row.pipeSlope = typed(uniform(0.001, 0.01), 4);
                if (pick(0, 5) == 0) row.roughness = "0.013";
            }
            // Hmin typed, or by hпр (a column of each pipe's Hmin in the hydraulic table).
            const bool byFreezing = c % 4 == 2;
            inputs.depths = {byFreezing ? "" : typed(uniform(1.2, 2.5), 2), pick(0, 1) ? "" : typed(uniform(3, 5), 1),
                             byFreezing ? typed(uniform(1.4, 2.6), 1) : ""};
        }
        for (const auto& [form, html] : {std::pair{SheetForm::PortraitTables, false}, std::pair{SheetForm::PortraitTables, true},
                                         std::pair{SheetForm::HydraulicTableA4, false}, std::pair{SheetForm::HydraulicTableA4, true},
                                         std::pair{SheetForm::HydraulicTableA3, true}}) {
            const WrittenCalculation sheet = SheetOf(inputs, rows, form);
            const CollectorReading reading = ReadCollectorSheet(html ? SheetHtml(sheet) : SheetText(sheet), html);
            ASSERT_TRUE(reading.sheet) << reading.reason << SheetText(sheet);
            // A pasted sheet says not which paper it was on: the hydraulic table is taken for A4.
            EXPECT_EQ(reading.sheet->inputs.sheetForm, form == SheetForm::PortraitTables ? form : SheetForm::HydraulicTableA4);
            ASSERT_EQ(reading.sheet->rows.size(), rows.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                // Each cell as the sheet writes it: the same number.
                ASSERT_EQ(reading.sheet->rows[r].name, rows[r].name);
                ASSERT_EQ(ParseInputNumber(reading.sheet->rows[r].length), ParseInputNumber(rows[r].length));
                ASSERT_EQ(reading.sheet->rows[r].slope, rows[r].slope);
                ASSERT_EQ(ReadLevel(reading.sheet->rows[r].groundStart).value, ReadLevel(rows[r].groundStart).value) << rows[r].name;
                ASSERT_EQ(ReadLevel(reading.sheet->rows[r].groundEnd).value, ReadLevel(rows[r].groundEnd).value) << rows[r].name;
                ASSERT_EQ(NumberOf(reading.sheet->rows[r].pipeSlope), NumberOf(rows[r].pipeSlope)) << rows[r].name;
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

namespace stormflow {
namespace {

// A head's own time comes back into its row from every form, its tcan
// checked; an edited one is named.
TEST(CollectorReader, AHeadsOwnTimeComesBackAndIsChecked) {
    std::vector<SectionTexts> rows = Example();
    rows[1].tcon = "10";  // 3–2: its own tcon, the collector's gutters
    rows[0].lcan = "250";
    rows[0].vcan = "0.5";
    const WrittenCalculation sheet = SheetOf(kInputs, rows);
    const std::string text = SheetText(sheet);
    ASSERT_NE(text.find("Участок 3–2: tcon = 10 мин, lcan = 100 м, vcan = 0,8 м/с; tcan = 0,021 · lcan / vcan = 0,021 · 100 / 0,8 = 2,63 мин"),
              std::string::npos) << text;
    for (const auto& [form, html] : Forms(sheet)) {
        const CollectorReading reading = ReadCollectorSheet(form, html);
        ASSERT_TRUE(reading.sheet) << reading.reason << "\n" << form;
        EXPECT_EQ(reading.sheet->inputs.lcan, "100");  // the collector's own, not a head's
        EXPECT_EQ(reading.sheet->rows[1].tcon, "10");
        EXPECT_EQ(reading.sheet->rows[1].lcan, "100");
        EXPECT_EQ(reading.sheet->rows[0].lcan, "250");
        EXPECT_EQ(reading.sheet->rows[0].vcan, "0.5");
        EXPECT_TRUE(reading.sheet->rows[2].tcon.empty());
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        EXPECT_EQ(check.compared, 4 + 4 + 2 + 12 * 3 + 2);
        EXPECT_TRUE(check.differences.empty()) << CheckMessage(check);
    }
    const CollectorReading edited = ReadCollectorSheet(Replaced(text, "0,021 · 250 / 0,5 = 10,50 мин", "0,021 · 250 / 0,5 = 10,60 мин"), false);
    ASSERT_TRUE(edited.sheet) << edited.reason;
    EXPECT_EQ(CheckCollectorSheet(*edited.sheet).differences,
              std::vector<std::string>{"Участок 1–2, tcan: в расчете 10,60 мин, по исходным данным 10,50 мин"});
}

}  // namespace
}  // namespace stormflow

namespace stormflow {
namespace {

// The fields of a row of the plain sheet's table: apart by three blanks or more.
std::vector<std::string> TableFieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t from = 0; from < line.size();) {
        const std::size_t gap = line.find("   ", from);
        fields.push_back(line.substr(from, gap - from));
        if (gap == std::string::npos) break;
        from = line.find_first_not_of(' ', gap);
    }
    return fields;
}

// The plain sheet with one cell of a section's row edited by hand: in the
// table whose caption starts so, the row's cell at this place (its name is
// the first) made what `by` makes of it; "" where the row has no such cell.
std::string WithCellEdited(const std::string& text, const std::string& table, const std::string& section, std::size_t cell,
                           const std::function<std::string(const std::string&)>& by) {
    const std::size_t row = text.find("\n" + section + " ", text.find(table));
    if (row == std::string::npos) return "";
    const std::vector<std::string> cells = TableFieldsOf(text.substr(row + 1, text.find('\n', row + 1) - row - 1));
    if (cell >= cells.size()) return "";
    // That field, not an equal one before it: each field found after the one before.
    std::size_t at = row + 1;
    for (std::size_t c = 0; c <= cell; ++c) at = text.find(cells[c], at) + (c < cell ? cells[c].size() : 0);
    return text.substr(0, at) + by(cells[cell]) + text.substr(at + cells[cell].size());
}

// A collector of 500 ha and more comes back from every form with its K, or
// with K turned off; an edited K·qr is named.
TEST(CollectorReader, KComesBackAppliedOrNot) {
    std::vector<SectionTexts> rows = Example();
    rows[2].areas[0] = "600";  // 2–4 drains 606,6 ha
    for (const bool on : {true, false}) {
        CollectorTexts inputs = kInputs;
        inputs.unevenRain = on;
        const WrittenCalculation sheet = SheetOf(inputs, rows);
        for (const auto& [form, html] : Forms(sheet)) {
            const CollectorReading reading = ReadCollectorSheet(form, html);
            ASSERT_TRUE(reading.sheet) << reading.reason << "\n" << form;
            EXPECT_EQ(reading.sheet->inputs.unevenRain, on);
            const SheetCheck check = CheckCollectorSheet(*reading.sheet);
            EXPECT_TRUE(check.Agrees()) << CheckMessage(check);
        }
    }
    // Its K·qr, the fourth cell of the row of flows, one hundredth more.
    const std::string edited = WithCellEdited(SheetText(SheetOf(kInputs, rows)), "Таблица 4", "2–4", 3, [](const std::string& cell) {
        return RoundedDocumentNumber(ParseInputNumber(WithFullStop(cell)) + 0.01).text;
    });
    ASSERT_FALSE(edited.empty());
    const CollectorReading reading = ReadCollectorSheet(edited, false);
    ASSERT_TRUE(reading.sheet) << reading.reason;
    const SheetCheck check = CheckCollectorSheet(*reading.sheet);
    ASSERT_FALSE(check.differences.empty());
    EXPECT_EQ(check.differences.front().rfind("Участок 2–4, K·qr: в расчете ", 0), 0u) << check.differences.front();
}

}  // namespace
}  // namespace stormflow

namespace stormflow {
namespace {

// A collector with pipes comes back from every form with each pipe as
// typed (its i, its own n, a fixed d) and the collector's pipes' rules, and
// agrees; an edited Q of a pipe is named.
TEST(CollectorReader, PipesComeBackAsTyped) {
    std::vector<SectionTexts> rows = Example();
    rows[0].pipeSlope = "0.005";
    rows[1].pipeSlope = "0.004";
    rows[1].roughness = "0.013";
    rows[2].pipeSlope = "0.003";
    rows[2].diameter = "600";
    rows[0].velocity = rows[1].velocity = rows[2].velocity = "";
    CollectorTexts inputs = kInputs;
    inputs.pipes = {"0.014", "300", "0.75", "6"};
    const WrittenCalculation sheet = SheetOf(inputs, rows);
    for (const auto& [form, html] : Forms(sheet)) {
        const CollectorReading reading = ReadCollectorSheet(form, html);
        ASSERT_TRUE(reading.sheet) << reading.reason << "\n" << form;
        EXPECT_EQ(reading.sheet->inputs.pipes, inputs.pipes);
        ASSERT_EQ(reading.sheet->rows.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(NumberOf(reading.sheet->rows[r].pipeSlope), NumberOf(rows[r].pipeSlope)) << r;
            EXPECT_EQ(reading.sheet->rows[r].roughness, rows[r].roughness) << r;
            EXPECT_EQ(reading.sheet->rows[r].diameter, rows[r].diameter) << r;
            EXPECT_EQ(reading.sheet->rows[r].velocity, rows[r].velocity) << r;
        }
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        EXPECT_TRUE(check.Agrees()) << CheckMessage(check);
    }
    // 1–2's Q, one more.
    const std::string edited = WithCellEdited(SheetText(sheet), "Таблица 5", "1–2", 5, [](const std::string& cell) {
        return RoundedDocumentNumber(ParseInputNumber(WithFullStop(cell)) + 1).text;
    });
    ASSERT_FALSE(edited.empty());
    const CollectorReading reading = ReadCollectorSheet(edited, false);
    ASSERT_TRUE(reading.sheet) << reading.reason;
    const SheetCheck check = CheckCollectorSheet(*reading.sheet);
    ASSERT_EQ(check.differences.size(), 1u) << CheckMessage(check);
    EXPECT_EQ(check.differences.front().rfind("Участок 1–2, Q: в расчете ", 0), 0u) << check.differences.front();
}

// The levels come back as typed, each node's once, from every form: a slope
// proposed stays untyped, a typed one typed, a level below 0 too; the depths
// with them. An edited invert is named; a level typed twice, differently, stays so.
// The numbers a levels' note writes are checked as cells are: a drop, the
// pipe's Hmin by hпр and the wells needed between, each edited alone, is
// named with the value the inputs give; unedited, every value agrees.
TEST(CollectorReader, TheLevelsNotesNumbersAreChecked) {
    // Flat ground above a steep slope whose pipe is typed flatter: a drop well at 2, 1–2's pipe by hпр, 150 m needing wells.
    std::vector<SectionTexts> rows(2);
    rows[0] = {"1–2", "150", "", SlopeClass::Below001, {}};
    rows[0].areas[6] = "3";
    rows[0].areas[7] = "2";
    rows[0].groundStart = "100.00";
    rows[1] = {"2–3", "100", "", SlopeClass::Above003, {}};
    rows[1].areas[0] = "1";
    rows[1].pipeSlope = "0.005";
    rows[1].groundStart = "100.00";
    rows[1].groundEnd = "96.00";
    CollectorTexts inputs = kInputs;
    inputs.depths = {"", "4", "1.9", ""};  // Hmin by hпр
    inputs.slopes = SlopeRule::SmallestWithinHmax;
    const WrittenCalculation sheet = SheetOf(inputs, rows);
    const std::string text = SheetText(sheet);
    const std::string note1 = SectionRow(sheet, 0)->cells.at(section_cell::kLevelNote).value;
    const std::string note2 = SectionRow(sheet, 1)->cells.at(section_cell::kLevelNote).value;
    ASSERT_NE(note2.find("перепадный колодец: перепад "), std::string::npos) << note2;
    ASSERT_NE(note1.find("Hmin трубы "), std::string::npos) << note1;
    ASSERT_NE(note1.find("нужно "), std::string::npos) << note1;
    const CollectorReading unedited = ReadCollectorSheet(text, false);
    ASSERT_TRUE(unedited.sheet) << unedited.reason;
    EXPECT_TRUE(AllAgreeIn(CheckMessage(CheckCollectorSheet(*unedited.sheet)))) << CheckMessage(CheckCollectorSheet(*unedited.sheet));
    // Each number of the notes edited by one in its last digit: named, the value now beside the one written.
    const auto edited = [](std::string note, const std::string& words) {
        const std::size_t at = note.rfind(words) + words.size();
        const std::size_t end = note.find(' ', at);
        std::string& digit = note;
        const std::size_t last = end - 1;
        digit[last] = digit[last] == '9' ? '8' : static_cast<char>(digit[last] + 1);
        return note;
    };
    const struct {
        const std::string& note;
        const char* words;
        const char* named;
    } cases[] = {{note2, "перепад ", "Участок 2–3, перепад: в расчете "},
                 {note1, "Hmin трубы ", "Участок 1–2, Hmin трубы: в расчете "},
                 {note1, "нужно ", "Участок 1–2, промежуточных колодцев: в расчете "}};
    for (const auto& c : cases) {
        const std::string changed = Replaced(text, c.note, edited(c.note, c.words));
        ASSERT_NE(changed, text) << c.words;
        const CollectorReading reading = ReadCollectorSheet(changed, false);
        ASSERT_TRUE(reading.sheet) << reading.reason;
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        ASSERT_EQ(check.differences.size(), 1u) << CheckMessage(check);
        EXPECT_EQ(check.differences.front().rfind(c.named, 0), 0u) << check.differences.front();
    }
}

TEST(CollectorReader, LevelsComeBackAsTyped) {
    std::vector<SectionTexts> rows = Example();  // 1–2 and 3–2 into 2–4
    rows[0].groundStart = "-1.20";
    rows[1].groundStart = "-1.5";
    rows[2].groundStart = "-1.75";
    rows[2].groundEnd = "-2.9";
    rows[1].pipeSlope = "0.004";
    rows[0].velocity = rows[2].velocity = "";
    CollectorTexts inputs = kInputs;
    inputs.depths = {"1.8", "4"};
    const WrittenCalculation sheet = SheetOf(inputs, rows);
    EXPECT_NE(SheetText(sheet).find("\u22121,20"), std::string::npos);
    for (const auto& [form, html] : Forms(sheet)) {
        const CollectorReading reading = ReadCollectorSheet(form, html);
        ASSERT_TRUE(reading.sheet) << reading.reason << "\n" << form;
        EXPECT_EQ(reading.sheet->inputs.depths, inputs.depths);
        ASSERT_EQ(reading.sheet->rows.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(ReadLevel(reading.sheet->rows[r].groundStart).value, ReadLevel(rows[r].groundStart).value) << r;
            EXPECT_EQ(reading.sheet->rows[r].groundEnd.empty(), rows[r].groundEnd.empty()) << r;
            EXPECT_EQ(NumberOf(reading.sheet->rows[r].pipeSlope), NumberOf(rows[r].pipeSlope)) << r;
        }
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        EXPECT_TRUE(check.Agrees()) << CheckMessage(check);
    }
    // Each worked cell of the levels edited by hand is named, alone.
    const std::pair<std::size_t, std::string> edits[] = {
        {3, "уклон земли"}, {6, "i · lp в таблице отметок"}, {7, "лоток нач."}, {8, "лоток кон."}, {9, "H нач."}, {10, "H кон."}};
    for (const auto& [cell, name] : edits) {
        const std::string edited = WithCellEdited(SheetText(sheet), "Таблица 6", "2–4", cell, [](const std::string& written) {
            return written.find(',') != std::string::npos && written.size() - written.find(',') == 5 ? std::string("0,0999")
                   : written.find("\u2212") == 0                                                    ? std::string("\u22129,99")
                                                                                                    : std::string("9,99");
        });
        ASSERT_FALSE(edited.empty()) << name;
        const CollectorReading reading = ReadCollectorSheet(edited, false);
        ASSERT_TRUE(reading.sheet) << reading.reason;
        const SheetCheck check = CheckCollectorSheet(*reading.sheet);
        ASSERT_EQ(check.differences.size(), 1u) << name << ": " << CheckMessage(check);
        EXPECT_EQ(check.differences.front().rfind("Участок 2–4, " + name + ": в расчете ", 0), 0u) << name << ": " << check.differences.front();
    }
    // Node 2 typed twice, differently: it comes back so, and agrees; without
    // node 2's level, 1–2 and 2–4 have no pipe, and take vp.
    rows[0].groundEnd = "-1.70";
    rows[0].velocity = "0.9";
    rows[2].velocity = "1.1";
    const CollectorReading twice = ReadCollectorSheet(SheetText(SheetOf(inputs, rows)), false);
    ASSERT_TRUE(twice.sheet) << twice.reason;
    EXPECT_EQ(twice.sheet->rows[0].groundEnd, "-1.70");
    EXPECT_TRUE(CheckCollectorSheet(*twice.sheet).Agrees()) << CheckMessage(CheckCollectorSheet(*twice.sheet));
}

}  // namespace
}  // namespace stormflow
