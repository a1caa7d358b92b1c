#include "text/collector/hydraulic_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/calc/by_hand.h"
#include "tests/text/sheet_review.h"
#include "text/calculation_sheet.h"
#include "text/collector/sheet.h"
#include "text/number_text.h"

namespace stormflow {
namespace {

using by_hand::Written;
using sheet_review::DecimalsOf;
using sheet_review::ValueOf;

// The hydraulic table of a sheet: its last table, on landscape pages.
const WrittenTable& HydraulicOf(const WrittenCalculation& sheet) {
    for (const WrittenSection& section : sheet.sections) {
        if (section.table && section.table->landscape) return *section.table;
    }
    throw std::logic_error("no hydraulic table");
}

// A column's cell by its head, as the table shows it ("" where it has no such column).
std::string CellUnder(const WrittenTable& table, std::size_t row, const std::string& head, std::size_t nth = 0) {
    for (std::size_t h = 1; h < table.heads.size(); ++h) {
        if (table.heads[h].Plain() == head && nth-- == 0) return table.rows[row].cells[h - 1].value;
    }
    return "";
}

// The portrait tables' cell of a row by its table's caption words and head.
std::string PortraitCell(const WrittenCalculation& sheet, const std::string& caption, std::size_t row, const std::string& head) {
    for (const WrittenSection& section : sheet.sections) {
        if (!section.table || section.table->caption.find(caption) == std::string::npos) continue;
        for (std::size_t h = 1; h < section.table->heads.size(); ++h) {
            if (section.table->heads[h].Plain() == head) return section.table->rows[row].cells[h - 1].value;
        }
    }
    return "";
}

// A number as the sheet writes it, read back: a typeset minus below 0.
long double Number(const std::string& written) {
    const std::string minus = "\u2212";
    return written.rfind(minus, 0) == 0 ? -ValueOf(written.substr(minus.size())) : ValueOf(written);
}

// The number after words in a note, as «перепад 0,35 м» writes it; "" where it has none.
std::string NumberAfter(const std::string& note, const std::string& words) {
    const std::size_t at = note.find(words);
    if (at == std::string::npos) return "";
    const std::size_t from = at + words.size();
    return note.substr(from, note.find(' ', from) - from);
}

// Collectors with pipes, levels and now and then a roughness of a pipe's own
// and Hmin by hпр, each in both forms: the hydraulic table writes what the
// portrait tables write, each pipe's R, y and C worked by hand from its d
// and n (and its v from them), the fall and the slopes at their digits,
// the drop and Hmin by hпр in columns where the portrait note names them,
// the row's notes as one; its pages begin at the rows PageStarts gives.
TEST(CollectorHydraulicTable, WritesTheSheetsCellsAndEachPipeChecksOutFromThePage) {
    std::mt19937_64 rng(49);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return Written(value, decimals); };
    int piped = 0, drops = 0, byFreezing = 0, ownN = 0, pages = 0;
    for (int c = 0; c < 40; ++c) {
        std::vector<Section> rows;
        std::map<std::string, double> ground{{"0", typed(uniform(50, 150), 2)}};
        const int count = pick(2, 30);
        for (int node = 1; node <= count; ++node) {
            Section row;
            const int down = node == 1 ? 0 : pick(std::max(0, node - 5), node - 1);
            row.name = std::to_string(node) + "–" + std::to_string(down);
            row.length = typed(uniform(30, 300), pick(0, 1));
            row.velocity = typed(uniform(0.7, 2.5), 2);
            row.slope = static_cast<SlopeClass>(pick(0, 2));
            row.area.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), typed(uniform(0.1, 25), pick(0, 2)));
            ground[std::to_string(node)] = typed(ground[std::to_string(down)] + uniform(-0.3, 2.5), 2);
            row.groundStart = ground[std::to_string(node)];
            if (down == 0) row.groundEnd = ground["0"];
            if (pick(0, 3) == 0) row.pipeSlope = typed(uniform(0.001, 0.01), pick(3, 5));
            if (pick(0, 6) == 0) row.roughness = 0.013;
            rows.push_back(row);
        }
        CollectorInputs in{typed(uniform(60, 120), 0), 1, 5, 0, 1};
        if (c % 2 == 0) in.depths.least = typed(uniform(1.3, 2.2), 2);
        else in.depths.freezing = typed(uniform(1.4, 2.6), 1);
        if (pick(0, 1) == 0) in.depths.greatest = typed(uniform(3, 5), 1);
        const CollectorResult result = ComputeCollector(in, rows);
        const WrittenCalculation portrait = WriteCollector(in, rows, result);
        const WrittenCalculation sheet = WriteCollector(in, rows, result, c % 3 == 0 ? SheetForm::HydraulicTableA3 : SheetForm::HydraulicTableA4);
        const WrittenTable& table = HydraulicOf(sheet);
        ASSERT_EQ(table.rows.size(), rows.size());
        // Its caption is the sheet's last table's, after the areas'.
        EXPECT_EQ(table.caption, "Таблица 3 — Гидравлический расчет дождевой сети");
        EXPECT_NE(SheetText(sheet).find("Таблица 2 — Площади участков по видам поверхности"), std::string::npos);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(table.rows[r].name.Plain(), rows[r].name);
            // What both forms write alike.
            for (const auto& [caption, head, hydraulicHead] :
                 {std::tuple{"Время", "tp, мин", "tp, мин"}, {"Время", "tr, мин", "tr, мин"}, {"Площади стока", "F, га", "F, га"},
                  {"Площади стока", "Zmid", "Zmid"}, {"Расходы", "qcal прин., л/с", "qcal прин., л/с"}, {"Гидравлический", "d, мм", "d, мм"},
                  {"Гидравлический", "Q, л/с", "Q, л/с"}, {"Отметки", "Лоток нач., м", "нач."}}) {
                const std::size_t nth = std::string(hydraulicHead) == "нач." ? 1 : 0;  // the inverts, after the ground
                EXPECT_EQ(CellUnder(table, r, hydraulicHead, nth), PortraitCell(portrait, caption, r, head)) << rows[r].name << " " << head;
            }
            const std::string d = CellUnder(table, r, "d, мм");
            const std::string note = table.rows[r].cells.back().value;
            const std::string levelNote = PortraitCell(portrait, "Отметки", r, "Примечание");
            // The drop and Hmin by hпр: in the portrait note, in the hydraulic table's columns, never in its note.
            const std::string drop = NumberAfter(levelNote, "перепад "), hmin = NumberAfter(levelNote, "Hmin трубы ");
            EXPECT_EQ(CellUnder(table, r, "Перепад, м"), drop.empty() ? "—" : drop) << rows[r].name;
            if (in.depths.freezing) EXPECT_EQ(CellUnder(table, r, "Hmin трубы, м"), hmin.empty() ? "—" : hmin) << rows[r].name;
            EXPECT_EQ(note.find("перепад "), std::string::npos) << note;
            EXPECT_EQ(note.find("Hmin трубы"), std::string::npos) << note;
            drops += !drop.empty();
            byFreezing += !hmin.empty();
            // Its notes: the flows', the pipe's and the levels' (less what the columns say), as one.
            for (const std::string& part : {PortraitCell(portrait, "Расходы", r, "Примечание"), PortraitCell(portrait, "Гидравлический", r, "Примечание")}) {
                EXPECT_NE(note.find(part), std::string::npos) << part << " / " << note;
            }
            if (d == "—" || d.empty()) continue;
            ++piped;
            // R = d / 4, y by Pavlovsky, C = R^y / n: each to its digits; v = C · √(R · i) from them, as the row writes v.
            const long double R = ValueOf(d) / 4000, n = rows[r].roughness.value_or(in.pipes.roughness);
            ownN += rows[r].roughness.has_value();
            const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L), C = std::pow(R, y) / n;
            const std::string i = CellUnder(table, r, "i");
            EXPECT_EQ(CellUnder(table, r, "R, м"), TableDocumentNumber(Written(R, 4), 4).text);
            EXPECT_EQ(CellUnder(table, r, "y"), TableDocumentNumber(Written(y, 4), 4).text) << rows[r].name;
            EXPECT_EQ(CellUnder(table, r, "C"), TableDocumentNumber(Written(C, 2), 2).text) << rows[r].name;
            EXPECT_EQ(CellUnder(table, r, "v, м/с"), TableDocumentNumber(Written(C * std::sqrt(R * ValueOf(i)), 2), 2).text) << rows[r].name;
            // i at 0,0001 at least, as typed beyond; the fall i · lp to 0,01 m.
            EXPECT_GE(DecimalsOf(i), 4) << i;
            EXPECT_EQ(CellUnder(table, r, "i · lp, м"), TableDocumentNumber(Written(ValueOf(i) * rows[r].length, 2), 2).text) << rows[r].name;
            // The invert at the end is the start's less that fall.
            const std::string start = CellUnder(table, r, "нач.", 1), end = CellUnder(table, r, "кон.", 1);
            if (start != "—") {
                EXPECT_EQ(Written(Number(start) - Number(CellUnder(table, r, "i · lp, м")), 2), static_cast<double>(Number(end))) << rows[r].name;
            }
        }
        // Its pages: as PageStarts gives them, each after the one before.
        const LandscapePages& landscape = *table.landscape;
        for (std::size_t p = 1; p < landscape.pageStarts.size(); ++p) EXPECT_LT(landscape.pageStarts[p - 1], landscape.pageStarts[p]);
        if (!landscape.pageStarts.empty()) EXPECT_LT(landscape.pageStarts.back(), rows.size());
        pages += static_cast<int>(landscape.pageStarts.size());
        EXPECT_EQ(landscape.width, c % 3 == 0 ? 420 : 297);
    }
    // Every case was met.
    EXPECT_GT(piped, 100);
    EXPECT_GT(drops, 5);
    EXPECT_GT(byFreezing, 20);
    EXPECT_GT(ownN, 5);
    EXPECT_GT(pages, 10);
}

// Rows of these heights on pages of this room: each page as many whole rows
// as it holds, a row taller than a page on one of its own.
TEST(CollectorHydraulicTable, APageHoldsTheWholeRowsThatFitIt) {
    const struct {
        std::vector<double> heights;
        double first, room;
        std::vector<std::size_t> starts;
    } cases[] = {
        {{10, 10, 10}, 30, 30, {}},
        {{10, 10, 10, 10}, 30, 30, {3}},
        {{10, 10, 10, 10}, 20, 30, {2}},
        {{25, 10, 25, 10}, 30, 30, {1, 2, 3}},
        {{50, 10, 10}, 30, 30, {1}},
        {{10, 50, 10}, 30, 30, {1, 2}},
        {{}, 30, 30, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PageStarts(c.heights, c.first, c.room), c.starts);
}

}  // namespace
}  // namespace stormflow
