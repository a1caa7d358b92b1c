/*
 * Checks the help's HTML against literal texts and against what the calculation itself gives for
 * the same inputs. Elements cuts out the insides of chosen tags, Seen turns HTML into a plain
 * notation with marks for italics, indices and exponents, and Tables and Paragraph join the two.
 * Tests then take a table by its TableIndex and a cell by its position, or a paragraph by its
 * first words. Moving a table, a column or a paragraph's opening therefore breaks tests even where
 * the content is right. Where the typesetting itself matters, the raw HTML is searched instead.
 */
#include "text/help_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "calc/coefficients.h"
#include "calc/collector/collector.h"
#include "text/number_text.h"
#include "text/fault_text.h"

namespace stormflow {
namespace {

// Built once with the default options, before the tests run, and shared by them unchanged. Tests
// of other options, such as text size or bundled libraries, call HelpHtml themselves.
const std::string kHelp = HelpHtml({});

// The help's HTML as a reader sees it, in a notation that keeps what the
// typesetting says: *n* for an italic symbol, _r for an index, ^{1,2} for
// an exponent, a line break as "\n"; other tags dropped, entities read.
std::string Seen(std::string html) {
    // The rules run from top to bottom, and the order counts. Italics go first, so that a symbol
    // inside an exponent is already marked when the exponent is read: t with index r and exponent
    // 1,2·n becomes *t*_r^{1,2·*n*}. Tags are dropped before entities are read, or an escaped
    // angle bracket would be taken for a tag. The ampersand's entity comes last, so that an entity
    // name that was itself escaped stays text.
    const std::pair<const char*, const char*> rules[] = {
        {"<i>([^<]*)</i>", "*$1*"},
        {"<sub[^>]*>([^<]*)</sub>", "_$1"},
        {"<sup[^>]*>((?:[^<]|<(?!/sup>))*)</sup>", "^{$1}"},
        {"<br>\n?", "\n"},
        {"<[^>]*>", ""},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&amp;", "&"},
    };
    for (const auto& [pattern, replacement] : rules) html = std::regex_replace(html, std::regex(pattern), replacement);
    return html;
}

using Table = std::vector<std::vector<std::string>>;

// The inner texts of the elements of one tag in html, in their order:
// "<tag>" or "<tag …>" up to "</tag>" (a regular expression over a long
// paragraph recurses as deep as it is long).
std::vector<std::string> Elements(const std::string& html, const std::vector<std::string>& tags) {
    // Each pass takes the nearest opening among the given tags, so heads and cells of one row come
    // out in the order in which they stand. An element ends at the first closing tag of its name:
    // one nested in another of the same name would cut the outer one short.
    std::vector<std::string> inner;
    for (std::size_t at = 0; at < html.size();) {
        std::size_t start = std::string::npos;
        std::string tag;
        for (const std::string& name : tags) {
            for (std::size_t found = html.find("<" + name, at); found != std::string::npos; found = html.find("<" + name, found + 1)) {
                const char after = found + name.size() + 1 < html.size() ? html[found + name.size() + 1] : '\0';
                // The name must end here: a search for p would otherwise stop at pre, and one for
                // th at thead.
                if (after != '>' && after != ' ') continue;
                if (found < start) {
                    start = found;
                    tag = name;
                }
                break;
            }
        }
        if (start == std::string::npos) break;
        const std::size_t open = html.find('>', start);
        const std::size_t close = html.find("</" + tag + ">", open);
        // An element that is not closed ends the search, and what was found before it is returned.
        if (open == std::string::npos || close == std::string::npos) break;
        inner.push_back(html.substr(open + 1, close - open - 1));
        // Goes past the closing tag: its name and the three characters round it, 2 + 3 = 5 for td.
        at = close + tag.size() + 3;
    }
    return inner;
}

// The help's tables in their order, each row's cells (heads too) as seen.
std::vector<Table> Tables(const std::string& html) {
    std::vector<Table> tables;
    // Three passes, table, row and cell, each over the inside of the one before. Seen is applied
    // to the cells alone, since it drops the tags that the outer passes need.
    for (const std::string& inside : Elements(html, {"table"})) {
        Table rows;
        for (const std::string& cellsHtml : Elements(inside, {"tr"})) {
            std::vector<std::string> cells;
            for (const std::string& cell : Elements(cellsHtml, {"th", "td"})) cells.push_back(Seen(cell));
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

// The paragraph (as seen) that starts with these words.
std::string Paragraph(const std::string& html, const std::string& start) {
    // The opening words are given in Seen's notation, "*A* =" and not "A =". The first paragraph
    // that fits wins, so a test of a later section passes the HTML from that section on. Without a
    // match the result is empty, which a comparison with a real text shows as a failure.
    for (const std::string& paragraph : Elements(html, {"p"})) {
        const std::string seen = Seen(paragraph);
        if (seen.rfind(start, 0) == 0) return seen;
    }
    return "";
}

// The help writes a decimal comma, while stod in the default locale wants a point: 0,32 becomes
// 0.32. The result is the same double that a literal 0.32 gives, so the tests may compare with
// EXPECT_EQ. A cell that does not begin with a number throws.
double Read(std::string number) {
    for (char& c : number) c = c == ',' ? '.' : c;
    return std::stod(number);
}

// The collector's example is four tables of the same rows: times and flows, then pipes; ground, then inverts.
enum TableIndex {
    // Indices into what Tables returns, in the order in which the help's tables stand. A table
    // added to the help needs its name at the same place here, or the names after it point to the
    // wrong tables. kTableCount stays last and so equals the number of names before it, 12.
    kInputs, kKeys, kByP, kFixedZmid, kBands, kResults,
    kCollectorExample, kCollectorFlows, kCollectorLevels, kCollectorInverts, kNetworkExample,
    kFaults, kTableCount
};

TEST(HelpText, EachTableWhole) {
    const std::vector<Table> tables = Tables(kHelp);
    // Stops the test here, as the indices below would otherwise run past the end of a shorter
    // list.
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(kTableCount));
    EXPECT_EQ(tables[kInputs],
              (Table{{"Поле", "Что вводить", "Единица", "Обычные значения"},
                     {"*q*_20",
                      "интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного "
                      "превышения 1 год)",
                      "л/(с·га) (литров в секунду с 1 га)", "80 для Москвы"},
                     {"*P*",
                      "период однократного превышения расчетной интенсивности дождя; выбирается по условиям размещения "
                      "коллектора",
                      "годы", "благоприятные 0,33…0,5; средние 0,5…1; неблагоприятные 2…3; особо неблагоприятные 3…5"},
                     {"*t*_r", "расчетная продолжительность дождя (ниже — из чего она складывается)", "мин",
                      "3…20 у первых участков сети (подпись у поля); вдоль сети растет и у коллекторов часто намного "
                      "больше; программа принимает любое *t*_r > 0"},
                     {"*F*", "расчетная площадь стока", "га", "—"},
                     {"Поверхность", "вид поверхности стока; задает коэффициент *Z*_mid", "—",
                      "один из семи видов или несколько видов, каждый со своей площадью (ниже)"}}));
    EXPECT_EQ(tables[kByP], (Table{{"Условие", "*n*", "*β*"}, {"*P* < 1", "0,59", "0,70"}, {"*P* ≥ 1", "0,71", "0,65"}}));
    EXPECT_EQ(tables[kFixedZmid], (Table{{"Поверхность", "*Z*_mid"},
                                         {"Газоны", "0,038"},
                                         {"Грунтовые поверхности", "0,064"},
                                         {"Гравийные садово-парковые дорожки", "0,09"},
                                         {"Щебеночные покрытия, не обработанные вяжущими", "0,125"},
                                         {"Булыжные мостовые", "0,145"},
                                         {"Брусчатые мостовые и черные щебеночные покрытия", "0,224"}}));
    // Each upper bound is the lower bound of the next row, and a bound belongs to the row that it
    // closes; the next test calculates at these edges.
    EXPECT_EQ(tables[kBands], (Table{{"Параметр дождя *A*", "*Z*_mid"},
                                     {"*A* ≤ 400", "0,32"},
                                     {"400 < *A* ≤ 500", "0,30"},
                                     {"500 < *A* ≤ 600", "0,29"},
                                     {"600 < *A* ≤ 700", "0,28"},
                                     {"700 < *A* ≤ 800", "0,27"},
                                     {"800 < *A* ≤ 1000", "0,26"},
                                     {"1000 < *A* ≤ 1200", "0,25"},
                                     {"1200 < *A* ≤ 1500", "0,24"},
                                     {"*A* > 1500", "0,23"}}));
    EXPECT_EQ(tables[kResults], (Table{{"Строка", "Формула", "Единица"},
                                       {"Расход дождевых вод", "*q*_r", "л/с"},
                                       {"при уклоне местности менее 0,01", "*β* · *q*_r", "л/с"},
                                       {"при уклоне местности от 0,01 до 0,03", "*β* · *q*_r · 1,15", "л/с"},
                                       {"при уклоне местности более 0,03", "*q*_r", "л/с"},
                                       {"Максимальный объем сточных вод за дождь", "*t*_r · *q*_r · 60 / 1000", "м³"}}));
    Table faults{{"Сообщение", "Обычная причина"}};
    // The texts are asked from FaultTexts, not repeated, so the help has to show the messages in
    // the program's own words and in this order of kinds.
    for (FaultKind kind : {FaultKind::InvalidArgument, FaultKind::DivisionByZero, FaultKind::Overflow}) {
        faults.push_back({FaultTexts(kind).message, FaultTexts(kind).cause});
    }
    EXPECT_EQ(tables[kFaults], faults);
    // The menu items by the names the window's menus give them.
    EXPECT_EQ(tables[kKeys],
              (Table{{"Enter", "Рассчитать: расчет по введенным данным, из любого поля окна (кнопка «Рассчитать»)."},
                     {"Esc", "Выйти: закрыть программу (кнопка «Выйти»)."},
                     {"Ctrl+Shift+C",
                      "Копировать расчет в буфер обмена: исходные данные, коэффициенты, формулы с подставленными числами "
                      "и результаты, текстом и таблицей. В Word или LibreOffice Writer расчет вставляется таблицей с "
                      "набранными формулами, в Excel или LibreOffice Calc — по одному значению в ячейке, числа остаются "
                      "числами. Доступно после расчета; то же — пункт «Копировать расчет» в контекстном меню строк "
                      "результатов."},
                     {"Ctrl+Shift+V",
                      "Вставить расчет: лист расчета из буфера обмена возвращается в окно, пересчитывается и сверяется "
                      "(раздел ниже); то же — пункт «Вставить расчет» в контекстном меню полей. Ctrl+V в поле вставляет "
                      "текст в само поле."},
                     {"Ctrl+Shift+F",
                      "Несколько видов поверхности: площадь стока из нескольких видов, каждый со своей площадью (раздел "
                      "ниже); то же — пункт «Несколько видов поверхности…» в контекстном меню группы «Поверхность» и "
                      "поля F."},
                     {"Ctrl+Shift+K",
                      "Расчет коллектора по участкам: окно с таблицей участков, их расходы и лист расчета для записки "
                      "(раздел ниже); то же — пункт «Расчет коллектора по участкам…» в контекстном меню полей и группы "
                      "«Поверхность»."},
                     {"F1", "Справка (это окно); то же — пункт «Справка» в контекстном меню полей."},
                     {"Tab, Shift+Tab", "Переход между полями, группой поверхностей и кнопками."},
                     {"↑, ↓", "Выбор вида поверхности, когда фокус в группе поверхностей."}}));
    // The same table once more from WindowKeys: the literal rows above hold the wording, this
    // holds the list and the help together.
    Table keys;
    for (const KeyHelp& key : WindowKeys()) keys.push_back({key.keys, key.action});
    EXPECT_EQ(tables[kKeys], keys);
}

// The numbers of the tables are the calculation's: each fixed Zmid, each
// band with its bounds, n and β on either side of P = 1.
TEST(HelpText, TheTablesNumbersAreTheCalculations) {
    const std::vector<Table> tables = Tables(kHelp);
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(kTableCount));
    // Row 0 is the heading and kind 0 has no row, as its Zmid goes by the bands of A; from 1 on,
    // the kind's number is also its row. The A passed, 0.0, has no part in these fixed values.
    for (int kind = 1; kind < kSurfaceKindCount; ++kind) {
        EXPECT_EQ(Read(tables[kFixedZmid][kind][1]), ZmidForSurface(static_cast<SurfaceKind>(kind), 0.0)) << kind;
    }
    // regex_match wants the whole cell, so the pattern with no lower bound cannot take a band such
    // as 400 < *A* ≤ 500.
    const std::regex lowest("\\*A\\* ≤ ([0-9]+)"), highest("\\*A\\* > ([0-9]+)"), band("([0-9]+) < \\*A\\* ≤ ([0-9]+)");
    std::smatch m;
    for (std::size_t r = 1; r < tables[kBands].size(); ++r) {
        const std::string& bound = tables[kBands][r][0];
        const double zmid = Read(tables[kBands][r][1]);
        double holdsFrom = 0, holdsTo = 0;
        if (std::regex_match(bound, m, band)) {
            // The lower bound is outside the band, so the check starts at the next double above
            // it, and the upper bound is inside. For 400 < *A* ≤ 500 that gives a value just over
            // 400 and 500 itself, both with 0,30.
            holdsFrom = std::nextafter(std::stod(m[1]), INFINITY), holdsTo = std::stod(m[2]);
        } else if (std::regex_match(bound, m, lowest)) {
            holdsFrom = 0, holdsTo = std::stod(m[1]);
        } else if (std::regex_match(bound, m, highest)) {
            // The last band has no upper bound: a large A, 1e12, is tried, and the step past the
            // end below is left out.
            holdsFrom = std::nextafter(std::stod(m[1]), INFINITY), holdsTo = 1e12;
        } else {
            ADD_FAILURE() << bound;
        }
        EXPECT_EQ(ZmidForA(holdsFrom), zmid) << bound;
        EXPECT_EQ(ZmidForA(holdsTo), zmid) << bound;
        if (holdsTo < 1e12) {
            // One double past the upper bound has to give another Zmid; this fails if the help
            // splits a band or draws a bound too low.
            EXPECT_NE(ZmidForA(std::nextafter(holdsTo, INFINITY)), zmid) << bound;
        }
    }
    // The two sides of the change: 0.999 belongs to the row P < 1, and 1.0 already to the row P ≥
    // 1.
    for (const auto& [row, P] : {std::pair{1, 0.999}, std::pair{2, 1.0}}) {
        EXPECT_EQ(Read(tables[kByP][row][1]), RainExponentForP(P).n);
        EXPECT_EQ(Read(tables[kByP][row][2]), RainExponentForP(P).beta);
    }
}

// The collector's example is the program's: its rows' design flows are
// those the collector works out, and the lower section takes the sum of the
// areas above it.
// Two tables of the same rows side by side, as one: the second's names
// dropped, where they are the first's.
Table SideBySide(const Table& left, const Table& right) {
    // Both halves must have the same rows in the same order: a different count or a different
    // first cell gives an empty table, and the size asserted by the caller then fails. Otherwise
    // the second table's cells follow the first's, from its second column on.
    Table joined = left;
    if (left.size() != right.size()) return {};
    for (std::size_t r = 0; r < left.size(); ++r) {
        if (right[r].empty() || right[r].front() != left[r].front()) return {};
        joined[r].insert(joined[r].end(), right[r].begin() + 1, right[r].end());
    }
    return joined;
}

TEST(HelpText, TheCollectorsExampleIsTheCalculation) {
    const std::vector<Table> tables = Tables(kHelp);
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(kTableCount));
    const Table example = SideBySide(tables[kCollectorExample], tables[kCollectorFlows]);
    ASSERT_EQ(example.size(), 5u);
    EXPECT_EQ(example[0].front(), "Участок");
    auto area = [](std::initializer_list<std::pair<MixPart, double>> parts) {
        SurfaceMix mix;
        for (const auto& [part, value] : parts) mix.SetArea(part, value);
        return mix;
    };
    // The inputs and sections are the ones that the help's example paragraph, held at the end of
    // this test, gives in words; a changed example has to be changed in both places.
    CollectorInputs in{80, 1, 5, 100, 0.8};
    in.depths.least = 1.6;
    // The first three with pipes, 3–2's slope proposed from the levels; the last, with no outlet's level, with a typed velocity.
    std::vector<Section> rows{
        {"1–2", 120, 0, SlopeClass::Below001, area({{MixPart::Lawn, 2}, {MixPart::Roofs, 1.2}, {MixPart::Asphalt, 0.8}})},
        {"3–2", 60, 0, SlopeClass::Below001, area({{MixPart::Roofs, 0.6}})},
        {"2–4", 90, 0, SlopeClass::From001To003, area({{MixPart::Lawn, 1.5}, {MixPart::GravelPath, 0.5}})},
        {"4–5", 200, 1.4, SlopeClass::Above003, area({{MixPart::Lawn, 0.3}})}};
    rows[0].pipeSlope = 0.005;
    rows[2].pipeSlope = 0.004;
    // Ground levels in the order of the rows, each at the section's start. Node 2's 100.40 m is
    // thus entered once, with 2–4, and serves as the end of both 1–2 and 3–2; node 5 starts no
    // section and has no level.
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r].groundStart = std::array{101.00, 101.05, 100.40, 100.10}[r];
    const CollectorResult result = ComputeCollector(in, rows);
    // The levels' table: each level, depth and slope as the sheet writes them; what the text after it says.
    const Table levels = SideBySide(tables[kCollectorLevels], tables[kCollectorInverts]);
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0], (std::vector<std::string>{"Участок", "Земля нач., м", "Земля кон., м", "Уклон земли", "*i* при *v*_min", "*i*",
                                                   "Лоток нач., м", "Лоток кон., м", "*H* нач., м", "*H* кон., м"}));
    // A value that the calculation could not give is a dash in the help, so an empty optional is
    // written as one.
    const auto written = [](const std::optional<double>& value, int decimals) { return value ? TableDocumentNumber(*value, decimals).text : "—"; };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SectionLevels& l = result.sections[r].levels;
        // The column *i* has three cases: a dash without a pipe, the typed slope where there is
        // one, and else the slope that the calculation chose. They are met by 4–5, by 1–2 and 2–4,
        // and by 3–2.
        EXPECT_EQ(levels[r + 1], (std::vector<std::string>{rows[r].name, written(l.groundStart, 2), written(l.groundEnd, 2),
                                                          written(l.groundSlope, 4), written(l.leastSlope, 4),
                                                          !result.sections[r].pipe ? "—" : rows[r].pipeSlope ? TableDocumentNumber(*rows[r].pipeSlope, 4).text
                                                                                                             : written(result.sections[r].pipe->slope, 4),
                                                          written(l.invertStart, 2), written(l.invertEnd, 2), written(l.depthStart, 2),
                                                          written(l.depthEnd, 2)}))
            << rows[r].name;
    }
    EXPECT_TRUE(result.sections[1].levels.slopeProposed);
    EXPECT_EQ(result.sections[2].levels.joinedTo, std::optional<std::size_t>(1));  // 3–2's crown
    EXPECT_FALSE(result.sections[3].pipe);
    // The levels' rules as the sheet's lines give them: each well once, the slope proposed, the crowns, the roundings.
    const std::string rules = Paragraph(kHelp, "Отметки и глубины.");
    // Phrases are held rather than the whole paragraph, so the sentences between them may be
    // reworded. If the paragraph's opening words change, rules is empty and each phrase fails.
    for (const char* words : {"Отметку земли у колодца вводят один раз", "больший из уклона земли (*z*_1 − *z*_2) / *l*_p",
                              "*i* = *v*_min² / (*C*² · *R*); оба округлены вверх до 0,0001", "соединяют по шелыгам",
                              "не лежит выше земли минус *H*_min", "Отметка лотка в начале округлена вниз до 0,01 м",
                              "минус падение *i* · *l*_p, округленное до 0,01 м",
                              "*h*_пр − 0,3 м при *d* до 500 мм и *h*_пр − 0,5 м при большем *d*, но не меньше 0,7 м над шелыгой",
                              "земли в конце минус *H*_min плюс *i* · *l*_p", "перепад больше *h*_пер",
                              "50 м при *d* 200–450 мм, 75 м — 500–600, 100 м — 700–900, 150 м — 1000–1400, 200 м — 1500–2000",
                              "⌈*l*_p / *s*⌉ − 1", "правилу «наименьший диаметр в пределах Hmax»",
                              "не глубже *H*_max", "«Hmax: принят наименьший уклон»"}) {
        EXPECT_NE(rules.find(words), std::string::npos) << words << "\n" << rules;
    }
    EXPECT_NE(Paragraph(kHelp, "Уклон трубы 3–2 не введен").find("по шелыге трубы 3–2, которая в узле 2 ниже шелыги трубы 1–2"), std::string::npos);
    // Columns are counted in the joined table: 7 is the design flow, 8 the diameter, 9 the
    // velocity. The name is compared first, so that a shifted row is seen as such.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(example[r + 1][0], rows[r].name);
        EXPECT_EQ(example[r + 1][7], TableDocumentNumber(result.sections[r].designFlow, 2).text) << rows[r].name;
        // Each pipe's d, v and Q full; none where the section has no pipe.
        EXPECT_EQ(example[r + 1][8], result.sections[r].pipe ? std::to_string(result.sections[r].pipe->diameter) : "—") << rows[r].name;
        if (result.sections[r].pipe) EXPECT_EQ(example[r + 1][9], TableDocumentNumber(result.sections[r].pipe->full.velocity, 2).text);
    }
    EXPECT_EQ(example[0], (std::vector<std::string>{"Участок", "*t*_p, мин", "*t*_r, мин", "*F*, га", "*Z*_mid", "*q*_r, л/с",
                                                    "*q*_r наиб., л/с", "*q*_cal прин., л/с", "*d*, мм", "*v*, м/с", "*Q*, л/с"}));
    // The lowest section, on steeper ground, takes 2–4's qr as its flow.
    EXPECT_EQ(example[4][6], example[3][5]);
    EXPECT_EQ(example[4][7], TableDocumentNumber(result.sections[2].runoff.qr, 2).text);
    EXPECT_EQ(example[3][3], "6,6");  // 2 + 1,2 + 0,8 + 0,6 + 1,5 + 0,5
    // The sections as typed, so that a reader can work the table again.
    EXPECT_NE(Paragraph(kHelp, "Пример. *q*_20 = 80, *P* = 1, *t*_con")
                  .find("3–2: *l*_p = 60 м, *i* трубы — по отметкам, земля в начале 101,05 м, уклон местности < 0,01, Кровля зданий и "
                        "сооружений — 0,6 га; 2–4: *l*_p = 90 м, *i* трубы = 0,004, земля в начале 100,40 м, уклон местности 0,01–0,03, "
                        "Газоны — 1,5 га, Гравийные садово-парковые дорожки — 0,5 га; 4–5: *l*_p = 200 м, *v*_p = 1,4 м/с, земля в "
                        "начале 100,10 м, уклон местности > 0,03, Газоны — 0,3 га:"),
              std::string::npos)
        << Paragraph(kHelp, "Пример. *q*_20 = 80, *P* = 1, *t*_con");
}

// The network that can be built: the help's table is the calculation's,
// and what it says holds: on flat ground the smallest pipe that carries its
// flow deepened within Hmax (no smaller one carries it at any slope within
// vmax there); below it, the steep section's start lowered so that its pipe
// ends Hmin deep, a drop in the well higher than 0,5 m, a drop well.
TEST(HelpText, TheNetworkExampleIsTheCalculation) {
    const std::vector<Table> tables = Tables(kHelp);
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(kTableCount));
    CollectorInputs in{80, 1, 5, 100, 0.8};
    // Hmin, Hmax and the slope rule are part of the example: the rule alone can change a diameter,
    // as the comparison with LeastDepth below shows.
    in.depths.least = 1.6;
    in.depths.greatest = 4.0;
    in.slopes = SlopeRule::SmallestWithinHmax;
    // The sections are the ones that NetworkExampleRows gives, not a copy typed here, so a changed
    // slope or length shows up as a difference from the table.
    const std::vector<Section> rows = NetworkExampleRows();
    const CollectorResult result = ComputeCollector(in, rows);
    const Table& table = tables[kNetworkExample];
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"Участок", "*d*, мм", "*i*", "Лоток нач., м", "Лоток кон., м", "*H* нач., м", "*H* кон., м"}));
    const auto written = [](const std::optional<double>& value) { return value ? TableDocumentNumber(*value, 2).text : "—"; };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SectionResult& s = result.sections[r];
        ASSERT_TRUE(s.pipe) << rows[r].name;
        // Column 1 is the diameter, 3 the invert at the start and 6 the depth at the end; the
        // ASSERT before it is needed because the pipe is optional.
        EXPECT_EQ(table[r + 1][1], std::to_string(s.pipe->diameter));
        EXPECT_EQ(table[r + 1][3], written(s.levels.invertStart));
        EXPECT_EQ(table[r + 1][6], written(s.levels.depthEnd));
    }
    // Flat ground: a pipe no deeper than Hmax at its end, and not the least depth's larger, flatter one.
    const SectionResult& flat = result.sections[0];
    EXPECT_LE(*flat.levels.depthEnd, 4.0);
    // The same rows worked out again with one setting changed. Strictly smaller is asked for: an
    // equal diameter would mean that the rule made no difference in this example.
    CollectorInputs leastDepth = in;
    leastDepth.slopes = SlopeRule::LeastDepth;
    EXPECT_LT(flat.pipe->diameter, ComputeCollector(leastDepth, rows).sections[0].pipe->diameter);
    // The steep section: a drop well, its height as the help says it, and its pipe Hmin deep at its end.
    const SectionLevels& steep = result.sections[1].levels;
    // The drop is an optional that the checks below read, so the test stops here if it is empty.
    ASSERT_TRUE(steep.drop);
    EXPECT_TRUE(steep.dropWell);
    EXPECT_GT(*steep.drop, 0.5);
    // Levels are rounded to 0.01 m, so the depth may miss 1.6 by one step; the extra 0.001 leaves
    // room for binary fractions.
    EXPECT_NEAR(*steep.depthEnd, 1.6, 0.011);
    const std::string said = Paragraph(kHelp, "На ровной земле 1–2");
    // The drop and the diameter named in the prose are built from the result, so the sentence
    // cannot keep old numbers once the calculation changes.
    EXPECT_NE(said.find("перепад " + TableDocumentNumber(*steep.drop, 2).text + " м"), std::string::npos) << said;
    EXPECT_NE(said.find("трубу " + std::to_string(flat.pipe->diameter) + " мм"), std::string::npos) << said;
}

TEST(HelpText, FormulasAndTheTextAroundThem) {
    // The three formulas are one paragraph; its line breaks come out as new lines, and a symbol in
    // an exponent keeps its mark, ^{*n*}.
    EXPECT_EQ(Paragraph(kHelp, "*A* ="),
              "*A* = *q*_20 · 20^{*n*} · (1 + lg *P* / lg *m*_r)^{*γ*}\n"
              "*q*_r = *Z*_mid · *A*^{1,2} · *F* / *t*_r^{1,2·*n* − 0,1}\n"
              "*q*_cal = *β* · *q*_r");
    // This finds the method's explanation, as it is the first paragraph to begin so; the one with
    // *F*_i is looked for in its own section.
    EXPECT_EQ(Paragraph(kHelp, "где"),
              "где *m*_r — среднее количество дождей за год, *m*_r = 150; *γ* — показатель степени, *γ* = 1,54; *β* — "
              "коэффициент, учитывающий заполнение свободной емкости сети в момент возникновения напорного режима; lg — "
              "десятичный логарифм.");
    // The introduction names every input by the code's name, P among them.
    EXPECT_EQ(Paragraph(kHelp, "Программа рассчитывает"),
              "Программа рассчитывает расход дождевых вод с расчетной площади стока по методу предельных интенсивностей "
              "СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения». По интенсивности дождя, периоду однократного "
              "превышения расчетной интенсивности, продолжительности дождя, площади и виду поверхности она находит параметр "
              "дождя *A*, коэффициент *Z*_mid, расход *q*_r, расчетные расходы для трех уклонов местности и максимальный "
              "объем стока за дождь.");
    EXPECT_EQ(Paragraph(kHelp, "Для поверхности"),
              "Для поверхности «Кровля зданий и сооружений, асфальтобетонные покрытия дорог» *Z*_mid зависит от *A* и "
              "берется по полосе, без интерполяции. Граница полосы относится к нижней полосе: при *A* = 400 *Z*_mid = "
              "0,32.");
    // The paragraph's example is also calculated: 400 lies on a bound and takes the lower band's
    // 0.32, where just above it 0.30 begins.
    EXPECT_EQ(ZmidForA(400), 0.32);
}

// Indices and exponents are set so that Qt, which draws them at two thirds
// of their size in whole points, draws them at about 4/5 of the text.
TEST(HelpText, IndicesAreLegibleAtTheTextsSize) {
    for (int size : {9, 10, 12}) {
        HelpOptions options;
        options.textPointSize = size;
        const std::string html = HelpHtml(options);
        const int formula = HelpFormulaPointSize(size);
        EXPECT_NE(html.find("<p style=\"font-size: " + std::to_string(formula) + "pt;"), std::string::npos);
        // The style is optional in the pattern so that an index without a size is found too; the
        // ASSERT on group 1 then reports it.
        const std::regex script("<su[bp]( style=\"font-size:([0-9]+)pt\")?>");
        int scripts = 0;
        for (auto s = std::sregex_iterator(html.begin(), html.end(), script); s != std::sregex_iterator(); ++s) {
            ASSERT_TRUE((*s)[1].matched) << (*s)[0];
            // Multiplied before dividing, in whole numbers, so that the result is a whole point
            // size: 12 pt is drawn at 24 / 3 = 8 and 11 pt at 22 / 3 = 7. Beside 10 pt text 8
            // passes, the range being 7.5 to 10.
            const int drawn = std::stoi((*s)[2]) * 2 / 3;
            // Either beside the text or beside the formulas' larger type.
            const bool legible = (drawn >= 0.75 * size && drawn <= size) || (drawn >= 0.75 * formula && drawn <= formula);
            EXPECT_TRUE(legible) << size << " pt text, " << (*s)[0];
            ++scripts;
        }
        // Without this, a pattern that matched nothing would let the loop pass unseen.
        EXPECT_GT(scripts, 30);
    }
}

TEST(HelpText, FaultsAndLimitsSayWhatTheProgramDoes) {
    EXPECT_EQ(Paragraph(kHelp, "Если шаг расчета"),
              "Если шаг расчета выходит за область метода, программа показывает сообщение об ошибке. После нажатия «ОК» "
              "введенные данные остаются как были, строки результатов пусты (копировать нечего), а фокус возвращается "
              "туда, где был, обычно в поле, в котором нажата Enter: исправьте данные и рассчитайте снова.");
    EXPECT_EQ(Paragraph(kHelp, "Постоянные формулы."),
              "Постоянные формулы. Показатель *n* (0,59 при *P* < 1, 0,71 при *P* ≥ 1), *m*_r = 150 и *γ* = 1,54 заданы в "
              "программе постоянными. СНиП 2.04.03-85 дает *n*, *m*_r и *γ* по климатическим районам, поэтому для площади "
              "стока в другом районе сначала сверьте их со СНиП.");
    // The numbers in the sentence are literal text, so the calculation is asked for the same n on
    // both sides of P = 1.
    EXPECT_EQ(RainExponentForP(0.5).n, 0.59);
    EXPECT_EQ(RainExponentForP(1).n, 0.71);
    EXPECT_EQ(Paragraph(kHelp, "Продолжительность дождя."),
              "Продолжительность дождя. По СНиП *t*_r = *t*_con + *t*_can + *t*_p: время поверхностной концентрации, "
              "время протекания по уличным лоткам и время протекания по трубам до рассчитываемого участка. Время "
              "поверхностной концентрации СНиП принимает 3–5 мин, если в кварталах есть закрытая дождевая сеть, и "
              "5–10 мин, если ее нет. Поэтому *t*_r растет вдоль сети и для коллектора часто намного больше 20 мин, "
              "указанных у поля. Программа принимает любое *t*_r > 0 как введено.");
    EXPECT_EQ(Paragraph(kHelp, "Большие площади."),
              "Большие площади. Для площади стока 500 га и более СНиП вводит поправочный коэффициент *K*, учитывающий "
              "неравномерность выпадения дождя по площади. Региональные нормы, повторяющие текст СНиП 2.04.03-85, дают "
              "его таблицей: 0,95 при 500 га, 0,90 при 1000 га, 0,85 при 2000 га, 0,80 при 4000 га, 0,70 при 6000 га, "
              "0,60 при 8000 га, 0,55 при 10\u00a0000 га; между точками таблицы программа берет значение в меньшей точке "
              "(большее *K*, в запас). Отдельный расчет главного окна *K* не применяет: его лист несет примечание с *K* для "
              "введенной площади, умножьте на него расходы и покажите это в записке. Расчет коллектора применяет *K* "
              "(раздел «Расчет коллектора по участкам»).");
    EXPECT_EQ(Paragraph(kHelp, "Коэффициенты."),
              "Коэффициенты. *Z*_mid кровель и асфальтобетонных покрытий берется по полосам *A* (таблица выше), без "
              "интерполяции. Множитель 1,15 при уклоне от 0,01 до 0,03 — верхний предел увеличения на 10–15 %, которое "
              "дает СНиП.");
    EXPECT_EQ(Paragraph(kHelp, "Редакция норм."),
              "Редакция норм. Тот же метод изложен в СП 32.13330 «Канализация. Наружные сети и сооружения», "
              "актуализированной редакции СНиП 2.04.03-85; сверяйте коэффициенты с редакцией, действующей для вашего "
              "проекта.");
    EXPECT_EQ(Paragraph(kHelp, "Дробную часть"),
              "Дробную часть отделяйте точкой: запятая, набранная или вставленная в поле, сама становится точкой "
              "(1,5 → 1.5). Результаты округляются до двух знаков после точки.");
    // What is known of the arithmetic, and how.
    EXPECT_EQ(Paragraph(kHelp, "Каждое произведение"),
              "Каждое произведение и частное считается в двойной точности IEEE 754 в порядке формул. Логарифм и "
              "степень программа для Windows несет в себе (из библиотеки mingw-w64, с которой она собрана), поэтому на "
              "любом компьютере с Windows она считает так же, как в тестах, которые проверяют ее под Wine. Программы "
              "для Linux берут их из библиотеки C системы (glibc). Тесты сравнивают программы для Windows и Linux на "
              "20 000 расчетов: листы расчета и строки результатов совпадают знак в знак, а промежуточные значения "
              "изредка различаются в последних двоичных разрядах.");
    // The program works out several kinds itself: no advice to add flows by hand.
    EXPECT_EQ(Paragraph(kHelp, "Несколько видов поверхности."), "");
    // Paragraph's empty result above speaks only of a paragraph with those opening words; this
    // search covers the phrase anywhere in the help, whatever stands before it.
    EXPECT_EQ(kHelp.find("сложите расходы"), std::string::npos);
}

// The rule, an example in the program's own numbers, and the dialog: how to
// open it, what it takes, what it leaves in the window, how to end it.
TEST(HelpText, SeveralKindsOfSurface) {
    // Runs from the anchor to the end of the help, not to the next heading. Paragraph gives the
    // first match, which is why an opening such as "Пример.", used in more than one section, finds
    // this one's. An anchor that is gone makes substr throw, and the test fails.
    const std::string section = kHelp.substr(kHelp.find("<a name=\"mix\">"));
    EXPECT_EQ(Seen(section.substr(0, section.find("</h2>"))), "Несколько видов поверхности");
    EXPECT_EQ(Paragraph(section, "*F* = "), "*F* = Σ*F*_i, *Z*_mid = Σ(*Z*_i·*F*_i) / *F*");
    EXPECT_EQ(Paragraph(section, "где *F*_i"),
              "где *F*_i — площадь вида поверхности, га; *Z*_i — его коэффициент по таблицам выше, для «Кровля зданий и "
              "сооружений, асфальтобетонные покрытия дорог» — по полосе *A*, общего для всей площади (*A* от "
              "поверхности не зависит). Дальше *q*_r и остальные результаты считаются, как для одной поверхности, с "
              "этими *F* и *Z*_mid.");
    // The sums can be followed: *A* = 671,15 lies in the band from 600 to 700, hence 0,28; 4 ·
    // 0,28 + 6 · 0,038 = 1,12 + 0,228 = 1,348, and divided by 10 ha 0,1348. The flows of the parts
    // add up likewise, 290,42 + 59,12 = 349,54.
    EXPECT_EQ(Paragraph(section, "Пример."),
              "Пример. *q*_20 = 80, *P* = 1, *t*_r = 20; 4 га кровли и 6 га газонов. *A* = 671,15, *Z*_i кровли 0,28, "
              "газонов 0,038; *Z*_mid = Σ(*Z*_i·*F*_i) / *F* = 1,348 / 10 = 0,1348; *q*_r = 349,54 л/с — столько же, "
              "сколько кровля и газоны по отдельности: 290,42 л/с и 59,12 л/с.");
    // The wording alone is held here. No dialog is opened, so a change of its keys, titles or
    // buttons has to be carried over to this text by hand.
    EXPECT_EQ(Paragraph(section, "Как задать."),
              "Как задать. Нажмите Ctrl+Shift+F или выберите «Несколько видов поверхности…» в контекстном меню группы "
              "«Поверхность» или поля *F*. В окне «Площадь стока из нескольких видов поверхности» введите площадь "
              "каждого вида в гектарах; пустое поле — 0. Кровли и асфальтобетонные покрытия — две строки, как в "
              "балансе территории, с одним *Z*_i; в листе расчета они тоже идут двумя строками, а в группе "
              "«Поверхность» остаются одним видом. Под строками видны сумма *F* и *Z*_mid, который она дает. "
              "Поле, в котором не число 0 или больше, выделяется, и рядом сказано почему; пока такое поле есть или "
              "сумма равна 0, кнопка «ОК» недоступна. Enter — «ОК», Esc — «Отмена»: ничего не меняется. F1 открывает "
              "этот раздел.");
    EXPECT_EQ(Paragraph(section, "После «ОК»"),
              "После «ОК» с двумя видами и более у каждого вида в группе «Поверхность» видна его площадь, заголовок "
              "группы — «Несколько видов:», ни один вид не выбран, в поле *F* — сумма площадей, и вводить в него "
              "нельзя. Строки результатов сереют, как после любого изменения; Enter рассчитывает. В листе расчета после "
              "строки «Поверхность: несколько видов» идет таблица видов с *F*_i, *Z*_i, *Z*_i·*F*_i и их суммами, а "
              "среди коэффициентов — строка *Z*_mid.");
    EXPECT_EQ(Paragraph(section, "Как изменить"),
              "Как изменить и закончить. Откройте окно снова: в нем площади, которые действуют сейчас. Чтобы снова "
              "считать один вид поверхности, выберите его в группе «Поверхность» мышью или пробелом (стрелки там только "
              "переводят фокус): поле *F* сохраняет сумму, а кнопка «Прежние площади» в окне «Площадь стока из "
              "нескольких видов поверхности» возвращает в поля площади видов, которые действовали до этого. Если после "
              "«ОК» площадь есть только у одного вида, это то же, что выбрать его и ввести его площадь в поле *F*.");
}

// What pasting a sheet does, and what it never does with the clipboard.
TEST(HelpText, PastingASheetBack) {
    const std::string section = kHelp.substr(kHelp.find("<a name=\"paste\">"));
    EXPECT_EQ(Seen(section.substr(0, section.find("</h2>"))), "Расчет из буфера обмена");
    EXPECT_EQ(Paragraph(section, "Лист расчета"),
              "Лист расчета, скопированный программой, — это и есть файл расчета. Скопируйте его из пояснительной записки "
              "(LibreOffice Writer или Calc, текстовый файл; из Word — так же, но это не проверялось) и нажмите "
              "Ctrl+Shift+V в окне программы. Исходные данные листа встают в поля так, как их вводят с клавиатуры, вид "
              "поверхности или несколько видов с их площадями — в группу «Поверхность», и программа считает. Затем она "
              "сравнивает с новым расчетом каждое значение листа, округлив новое до тех знаков, с которыми значение "
              "записано (коэффициенты таблиц и F как сумма площадей видов — точно), и говорит итог одним сообщением: "
              "все значения совпадают, или какие строки расходятся и чем, или что лист составлен с другими "
              "коэффициентами (какими). Лист прежней версии программы возвращается так же, насколько в нем есть "
              "исходные данные.");
    EXPECT_EQ(Paragraph(section, "Если в буфере"),
              "Если в буфере обмена нет расчета, в листе нет строки или в строке нет числа, окно остается как было, а "
              "сообщение называет причину; если по исходным данным листа расчет невозможен, сообщение называет строку "
              "листа с ее значением и ошибку расчета. Программа читает только текст или HTML из буфера обмена, не больше 8192 КБ; ничего "
              "из него не запускает, не открывает ни ссылок, ни файлов и ничего никуда не отправляет.");
}

// Formulas and symbols in the serif faces of the window's formula pictures,
// where γ, l and I differ; the words beside them in the text's face.
TEST(HelpText, FormulasAndSymbolsAreSetInTheFormulaFace) {
    // Has to match the help's opening span byte for byte, as it is searched for in the raw HTML;
    // Seen would drop the span and with it what this test is about.
    const std::string serif =
        "<span style=\"font-family:'Liberation Serif', 'Times New Roman', 'DejaVu Serif', serif\">";
    EXPECT_NE(kHelp.find(serif + "<i>γ</i></span>"), std::string::npos);
    EXPECT_NE(kHelp.find(serif + " · (1 + lg </span>" + serif + "<i>P</i></span>"), std::string::npos);
    EXPECT_NE(kHelp.find(serif + "<i>Z</i><sub"), std::string::npos);
    // "lg" where the text names it too, not a sans "Ig".
    EXPECT_NE(kHelp.find(serif + "lg</span> — десятичный логарифм"), std::string::npos);
    // In the text around a formula, symbols only: "параметр дождя A".
    EXPECT_NE(kHelp.find("находит параметр дождя " + serif + "<i>A</i></span>, коэффициент"), std::string::npos);
    // Every symbol and number of the method's formulas is in that face.
    const std::string formulas = kHelp.substr(kHelp.find("line-height: 160%\">"));
    const std::string body = formulas.substr(0, formulas.find("</p>"));
    // The ++at steps off the tag just found, or the search would find it again forever.
    for (std::size_t at = 0; (at = body.find("<i>", at)) != std::string::npos; ++at) {
        // The last span opening at or before the symbol has to end exactly where the italic tag
        // begins. With none before it rfind gives npos, which fails as well.
        EXPECT_EQ(body.rfind(serif, at), at - serif.size()) << body.substr(at, 20);
    }
}

// Every contents link leads to a section of that name.
TEST(HelpText, EveryContentsLinkHasItsSection) {
    const std::regex link("<a href=\"#([a-z]+)\">"), name("<a name=\"([a-z]+)\">");
    std::vector<std::string> links, names;
    for (auto l = std::sregex_iterator(kHelp.begin(), kHelp.end(), link); l != std::sregex_iterator(); ++l) links.push_back((*l)[1]);
    for (auto n = std::sregex_iterator(kHelp.begin(), kHelp.end(), name); n != std::sregex_iterator(); ++n) names.push_back((*n)[1]);
    EXPECT_EQ(links, (std::vector<std::string>{"inputs", "keys", "method", "mix", "collector", "paste", "faults", "limits", "about"}));
    // Equal lists mean more than a target for each link: the sections stand in the order of the
    // contents, none twice and none left out of it.
    EXPECT_EQ(names, links);
}

TEST(HelpText, AboutNamesTheVersionTheLicenceAndWhatIsBundled) {
    // The expected version comes from a macro, so the number is not repeated here. The std::string
    // comes first because two character arrays cannot be joined with +.
    EXPECT_EQ(Paragraph(kHelp, "Расход дождевых вод, версия"),
              std::string("Расход дождевых вод, версия ") + STORMFLOW_EXPECTED_VERSION + ".");
    // An installed program: the libraries are not bundled, and the licence is named by the place
    // given. The help puts that place after the preposition «в», hence the case of «файле».
    HelpOptions installed;
    installed.licencePlace = "файле /usr/share/doc/stormflow/copyright";
    const std::string linux = HelpHtml(installed);
    EXPECT_EQ(Paragraph(linux, "Это свободная программа"),
              "Это свободная программа: ее можно распространять и изменять на условиях GNU General Public License "
              "версии 3 или, по вашему выбору, любой более поздней версии (GPL-3.0-or-later). Программа "
              "распространяется в надежде, что она будет полезной, но БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ, даже без "
              "подразумеваемой гарантии ТОВАРНОЙ ПРИГОДНОСТИ или ПРИГОДНОСТИ ДЛЯ ОПРЕДЕЛЕННОЙ ЦЕЛИ. Текст лицензии — "
              "в файле /usr/share/doc/stormflow/copyright.");
    EXPECT_EQ(Paragraph(linux, "Окно программы"),
              "Окно программы построено на библиотеке Qt (GNU Lesser General Public License, версия 3: LGPL-3.0), "
              "установленной в системе. О Qt");
    EXPECT_EQ(linux.find("THIRD-PARTY"), std::string::npos);
    EXPECT_EQ(linux.find("<pre"), std::string::npos);
    // The link is searched for in the raw HTML, since Seen keeps only its words, as the paragraph
    // above shows.
    EXPECT_NE(linux.find(std::string("<a href=\"") + kAboutQtLink + "\">О Qt</a>"), std::string::npos);

    // The notice holds an ampersand and angle brackets, so the check of the page's end also shows
    // that it is escaped.
    HelpOptions bundled{true, "zlib & libpng <notice>"};
    const std::string windows = HelpHtml(bundled);
    EXPECT_EQ(Paragraph(windows, "Программа содержит"),
              "Программа содержит библиотеку Qt (GNU Lesser General Public License, версия 3: LGPL-3.0) и входящие в нее "
              "библиотеки, скомпонованные статически; их уведомления и лицензии — в файле THIRD-PARTY.txt рядом с "
              "программой и в конце этой справки. О Qt");
    EXPECT_NE(windows.find(">zlib &amp; libpng &lt;notice&gt;</pre>\n</body>"), std::string::npos);
    EXPECT_EQ(windows.find("установленной в системе"), std::string::npos);
}

}  // namespace
}  // namespace stormflow
