// The longitudinal profile: the path of the main collector, and the
// drawing's geometry against a calculation written here from the rules'
// words, over generated networks with ground levels.

#include "text/collector/profile_drawing.h"
#include "text/collector/profile_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <map>
#include <stdexcept>
#include <random>
#include <string>
#include <vector>

#include "calc/collector/profile_path.h"
#include "text/collector/sheet.h"
#include "text/number_text.h"

namespace stormflow {
namespace {

double Written(double value, int decimals) { return std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals); }

// A tree "k–down" of sections with ground levels at every node, typed once.
std::vector<Section> RandomNetwork(std::mt19937_64& rng, int count) {
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    std::map<int, double> ground{{0, Written(uniform(90, 110), 2)}};
    std::vector<Section> rows;
    for (int node = 1; node <= count; ++node) {
        Section row;
        const int down = node == 1 ? 0 : pick(std::max(0, node - 5), node - 1);
        row.name = std::to_string(node) + "–" + std::to_string(down);
        row.length = Written(uniform(20, 300), pick(0, 2));
        row.velocity = 1;
        row.slope = static_cast<SlopeClass>(pick(0, 2));
        row.area.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), Written(uniform(0.05, 20), 2));
        const int terrain = pick(0, 3);  // rising, flat, gently or steeply falling
        const double fall = terrain == 0 ? -uniform(0, 0.004) : terrain == 1 ? 0.0 : terrain == 2 ? uniform(0, 0.008) : uniform(0.01, 0.05);
        ground[node] = Written(ground[down] + fall * row.length, 2);
        row.groundStart = ground[node];
        // A pipe's slope typed flatter than steep ground: its start goes down, a drop in its upper well.
        if (pick(0, 4) == 0) row.pipeSlope = Written(uniform(0.001, 0.006), 4);
        if (node == 1) row.groundEnd = ground[0];
        rows.push_back(row);
    }
    std::shuffle(rows.begin(), rows.end(), rng);
    return rows;
}

// By hand: each head's path down by the names, its time to the outlet (its
// start, then each section's tp added in turn) and its length; the main
// collector's head is the one of the longest time, of two alike the longer.
std::size_t MainHeadByHand(const std::vector<Section>& rows, const CollectorResult& result) {
    std::map<std::string, std::size_t> leaving;
    std::map<std::string, bool> ends;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SectionNodes nodes = *ParseSectionName(rows[r].name);
        leaving[nodes.from] = r;
        ends[nodes.to] = true;
    }
    std::optional<std::size_t> best;
    double bestTime = 0, bestLength = 0;
    for (std::size_t head = 0; head < rows.size(); ++head) {
        if (ends.count(ParseSectionName(rows[head].name)->from)) continue;  // something flows into it
        double time = result.sections[head].trStart, length = 0;
        for (std::optional<std::size_t> at = head; at;) {
            time += result.sections[*at].tp;
            length += rows[*at].length;
            const auto down = leaving.find(ParseSectionName(rows[*at].name)->to);
            at = down == leaving.end() ? std::nullopt : std::optional<std::size_t>(down->second);
        }
        if (!best || time > bestTime || (time == bestTime && length > bestLength)) {
            best = head;
            bestTime = time;
            bestLength = length;
        }
    }
    return *best;
}

const ProfileLine* LineAt(const ProfileDrawing& drawing, ProfileLayer layer, double x1, double x2, double y1) {
    for (const ProfileLine& line : drawing.lines) {
        if (line.layer == layer && std::fabs(line.x1 - x1) < 1e-9 && std::fabs(line.x2 - x2) < 1e-9 && std::fabs(line.y1 - y1) < 1e-9) return &line;
    }
    return nullptr;
}

TEST(CollectorProfile, TheMainCollectorIsThePathOfTheOutletsTr) {
    std::mt19937_64 rng(47);
    for (int c = 0; c < 80; ++c) {
        const std::vector<Section> rows = RandomNetwork(rng, 1 + c % 40);
        CollectorInputs in{80, 1, 5, 0, 0};
        in.depths.least = 1.6;
        const CollectorResult result = ComputeCollector(in, rows);
        ASSERT_EQ(MainHead(rows, result), MainHeadByHand(rows, result)) << c;
        // Down from it: each section the one leaving the last one's lower node, to the outlet.
        const std::vector<std::size_t> path = PathDown(rows, result, *MainHead(rows, result));
        for (std::size_t k = 1; k < path.size(); ++k) {
            EXPECT_EQ(ParseSectionName(rows[path[k]].name)->from, ParseSectionName(rows[path[k - 1]].name)->to);
        }
        EXPECT_EQ(ParseSectionName(rows[path.back()].name)->to, "0");
    }
    // Two branches of equal time into one well: the longer is the main collector's.
    SurfaceMix lawn;
    lawn.SetArea(MixPart::Lawn, 1);
    const std::vector<Section> tie{{"1–2", 100, 1, SlopeClass::Below001, lawn}, {"3–2", 200, 2, SlopeClass::Below001, lawn},
                                   {"2–4", 50, 1, SlopeClass::Below001, lawn}};
    const CollectorResult tied = ComputeCollector({80, 1, 5, 0, 0}, tie);
    ASSERT_EQ(tied.sections[0].tr, tied.sections[1].tr);
    EXPECT_EQ(MainHead(tie, tied), std::optional<std::size_t>(1));
    // A branch drawn down to the well where it joins the main collector.
    EXPECT_EQ(PathDown(tie, tied, 0, PathDown(tie, tied, 1)), std::vector<std::size_t>{0});
}

// Each well at its chainage over the horizontal scale, each level at its
// height above the datum over the vertical one, the crown at the invert
// plus d, a drop as two inverts at one well; the datum a whole metre at
// least one metre below the lowest invert; every value the sheet's.
TEST(CollectorProfile, TheDrawingPutsEveryLevelWhereItsScalesSay) {
    std::mt19937_64 rng(74);
    int drops = 0, sides = 0, checkedWells = 0;
    for (int c = 0; c < 60; ++c) {
        const std::vector<Section> rows = RandomNetwork(rng, 1 + c % 30);
        CollectorInputs in{80, 1, 5, 0, 0};
        in.depths.least = Written(std::uniform_real_distribution<double>(1.2, 2.4)(rng), 2);
        in.depths.greatestDrop = 0.3;
        const CollectorResult result = ComputeCollector(in, rows);
        const std::vector<WrittenTableRow> sheet = SectionRows(WriteCollector(in, rows, result));
        const ProfileScales scales{kHorizontalScales[c % 3], kVerticalScales[(c / 3) % 3]};
        for (const std::size_t head : ProfileHeads(rows, result)) {
            const std::vector<std::size_t> path = PathDown(rows, result, head);
            const ProfileDrawing drawing = DrawProfile(rows, result, sheet, path, scales);
            ASSERT_EQ(drawing.wells.size(), path.size() + 1);
            const auto number = [&](std::size_t r, std::size_t cell) { return ReadDocumentNumber({sheet[r].cells[cell].value, sheet[r].cells[cell].plain}); };
            const auto y = [&](double level) { return drawing.datumY + (level - drawing.datum) * 1000.0 / scales.vertical; };
            double lowest = 1e9, chainage = 0;
            for (std::size_t k = 0; k < path.size(); ++k) {
                const std::size_t r = path[k];
                lowest = std::min({lowest, number(r, section_cell::kInvertStart), number(r, section_cell::kInvertEnd)});
                EXPECT_NEAR(drawing.wells[k].x - drawing.wells[0].x, chainage * 1000.0 / scales.horizontal, 1e-9);
                chainage += rows[r].length;
                const double x1 = drawing.wells[k].x, x2 = drawing.wells[k + 1].x, d = number(r, section_cell::kDiameter) / 1000.0;
                const ProfileLine* invert = LineAt(drawing, ProfileLayer::Pipe, x1, x2, y(number(r, section_cell::kInvertStart)));
                const ProfileLine* crown = LineAt(drawing, ProfileLayer::Pipe, x1, x2, y(number(r, section_cell::kInvertStart) + d));
                ASSERT_TRUE(invert && crown) << rows[r].name;
                EXPECT_NEAR(invert->y2, y(number(r, section_cell::kInvertEnd)), 1e-9);
                EXPECT_NEAR(crown->y2, y(number(r, section_cell::kInvertEnd) + d), 1e-9);
                const ProfileLine* ground = LineAt(drawing, ProfileLayer::Ground, x1, x2, y(number(r, section_cell::kGroundStart)));
                ASSERT_TRUE(ground);
                EXPECT_NEAR(ground->y2, y(number(r, section_cell::kGroundEnd)), 1e-9);
                // A drop: a line at the well from the crowns joined down to this section's start.
                if (result.sections[r].levels.drop) {
                    const double start = number(r, section_cell::kInvertStart);
                    const double joined = start + Written(*result.sections[r].levels.drop, 2);
                    const ProfileLine* drop = LineAt(drawing, ProfileLayer::Drops, x1, x1, y(joined));
                    ASSERT_TRUE(drop) << rows[r].name;
                    EXPECT_NEAR(drop->y2, y(start), 1e-9);
                    ++drops;
                }
            }
            EXPECT_NEAR(drawing.wells.back().x - drawing.wells[0].x, chainage * 1000.0 / scales.horizontal, 1e-9);
            EXPECT_EQ(drawing.datum, std::floor(drawing.datum));
            EXPECT_LE(drawing.datum, lowest - 1.0);
            EXPECT_GT(drawing.datum, lowest - 2.0);
            // The grid: each well's ground, as the sheet writes it, upright on the well's line, in the ground's row.
            for (std::size_t k = 0; k <= path.size(); ++k) {
                const WrittenCell& groundCell = k < path.size() ? sheet[path[k]].cells[section_cell::kGroundStart] : sheet[path.back()].cells[section_cell::kGroundEnd];
                const auto found = std::find_if(drawing.texts.begin(), drawing.texts.end(), [&](const ProfileText& t) {
                    return t.angle == 90 && t.text == groundCell.value && std::fabs(t.x - (drawing.wells[k].x + kValueLetters / 2)) < 1e-9 &&
                           t.y < drawing.datumY && t.y > drawing.datumY - 17;
                });
                EXPECT_NE(found, drawing.texts.end()) << groundCell.value;
                ++checkedWells;
                // Two inverts at a well whose pipes differ: one each side of it.
                if (k > 0 && k < path.size() && sheet[path[k - 1]].cells[section_cell::kInvertEnd].value != sheet[path[k]].cells[section_cell::kInvertStart].value) {
                    const std::string& left = sheet[path[k - 1]].cells[section_cell::kInvertEnd].value;
                    const std::string& right = sheet[path[k]].cells[section_cell::kInvertStart].value;
                    const auto at = [&](const std::string& value, double x) {
                        return std::any_of(drawing.texts.begin(), drawing.texts.end(),
                                           [&](const ProfileText& t) { return t.text == value && t.angle == 90 && std::fabs(t.x - x) < 1e-9; });
                    };
                    EXPECT_TRUE(at(left, drawing.wells[k].x - 0.6)) << left;
                    EXPECT_TRUE(at(right, drawing.wells[k].x + 0.6 + kValueLetters)) << right;
                    ++sides;
                }
            }
        }
    }
    EXPECT_GT(drops, 10);
    EXPECT_GT(sides, 20);
    EXPECT_GT(checkedWells, 500);
}

}  // namespace
}  // namespace stormflow

namespace stormflow {
namespace {

// A profile longer than a sheet goes on to the next: whole sections on each,
// as many as its width holds, one at least; the distances going on; each
// sheet's datum a whole metre at least a metre below its own lowest invert;
// every sheet under the whole path's heading.
TEST(CollectorProfile, ALongProfileGoesOnFromSheetToSheet) {
    std::mt19937_64 rng(11);
    int sheetsSeen = 0, continued = 0;
    for (int c = 0; c < 20; ++c) {
        const std::vector<Section> rows = RandomNetwork(rng, 10 + c);
        CollectorInputs in{80, 1, 5, 0, 0};
        in.depths.least = 1.6;
        const CollectorResult result = ComputeCollector(in, rows);
        const std::vector<WrittenTableRow> sheet = SectionRows(WriteCollector(in, rows, result));
        const std::vector<std::size_t> path = PathDown(rows, result, *MainHead(rows, result));
        const ProfileScales scales{kHorizontalScales[c % 3], 100};
        const double width = 150 + 10 * c;
        const std::vector<ProfileDrawing> sheets = ProfileSheets(rows, result, sheet, path, scales, width);
        const ProfileDrawing whole = DrawProfile(rows, result, sheet, path, scales);
        std::vector<std::size_t> sections;
        double chainage = 0;
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            const ProfileDrawing& part = sheets[k];
            EXPECT_EQ(part.heading, whole.heading);
            // A section longer than a sheet goes on over the next ones, its start left of them by the sheets' room.
            if (k > 0 && part.sections == sheets[k - 1].sections) {
                // The room a sheet gives the path: its width less the room before the first well and after the last.
                const double room = width - whole.wells.front().x - (whole.width - whole.wells.back().x);
                EXPECT_NEAR((part.startChainage - sheets[k - 1].startChainage) * 1000.0 / scales.horizontal, room, 1e-6);
                ++continued;
                continue;
            }
            EXPECT_TRUE(part.width <= width + 1e-9 || part.sections.size() == 1) << part.width << " of " << width;
            // The next sheet's first section would not have fitted on this one.
            const std::size_t next = k + 1;
            if (next < sheets.size() && sheets[next].sections != part.sections) {
                EXPECT_GT(part.width + rows[sheets[next].sections.front()].length * 1000.0 / scales.horizontal, width);
            }
            EXPECT_NEAR(part.wells.front().chainage, chainage, 1e-9);
            double lowest = 1e9;
            for (const std::size_t r : part.sections) {
                lowest = std::min({lowest, ReadDocumentNumber({sheet[r].cells[section_cell::kInvertStart].value, sheet[r].cells[section_cell::kInvertStart].plain}),
                                   ReadDocumentNumber({sheet[r].cells[section_cell::kInvertEnd].value, sheet[r].cells[section_cell::kInvertEnd].plain})});
                chainage += rows[r].length;
            }
            EXPECT_EQ(part.datum, std::floor(lowest - 1.0));
            // Its last well's distance, as written, from the path's start.
            const std::string last = TableDocumentNumber(chainage, 2).text;
            EXPECT_TRUE(std::any_of(part.texts.begin(), part.texts.end(), [&](const ProfileText& t) { return t.text == last && t.angle == 90; })) << last;
            sections.insert(sections.end(), part.sections.begin(), part.sections.end());
        }
        EXPECT_EQ(sections, path);
        sheetsSeen += static_cast<int>(sheets.size());
    }
    EXPECT_GT(sheetsSeen, 40);
    EXPECT_GT(continued, 3);
}

// The DXF of a profile: an entity for each line and text of the drawing,
// every coordinate with a full stop whatever the locale, and the words in
// the code page its header names (Windows-1251).
TEST(CollectorProfile, TheDxfHoldsEveryLineAndTextInItsCodePage) {
    std::mt19937_64 rng(9);
    const std::vector<Section> rows = RandomNetwork(rng, 12);
    CollectorInputs in{80, 1, 5, 0, 0};
    in.depths.least = 1.6;
    const CollectorResult result = ComputeCollector(in, rows);
    const ProfileDrawing drawing =
        DrawProfile(rows, result, SectionRows(WriteCollector(in, rows, result)), PathDown(rows, result, *MainHead(rows, result)));
    std::string dxf;
    try {
        const std::locale before = std::locale::global(std::locale("ru_RU.UTF-8"));
        dxf = ProfileDxf(drawing);
        std::locale::global(before);
    } catch (const std::runtime_error&) {
        dxf = ProfileDxf(drawing);  // no Russian locale here: written as anywhere
    }
    const auto count = [&](const std::string& group) {
        std::size_t n = 0;
        for (std::size_t at = dxf.find(group); at != std::string::npos; at = dxf.find(group, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\n  0\nLINE\n"), drawing.lines.size());
    EXPECT_EQ(count("\n  0\nTEXT\n"), drawing.texts.size());
    EXPECT_NE(dxf.find("$INSUNITS\n 70\n4\n"), std::string::npos);
    EXPECT_NE(dxf.find("$DWGCODEPAGE\n  3\nANSI_1251\n"), std::string::npos);
    // Every x and y a number with a full stop.
    for (const char* code : {"\n 10\n", "\n 20\n", "\n 11\n", "\n 21\n"}) {
        for (std::size_t at = dxf.find(code); at != std::string::npos; at = dxf.find(code, at + 1)) {
            const std::string value = dxf.substr(at + 5, dxf.find('\n', at + 5) - at - 5);
            ASSERT_EQ(value.find(','), std::string::npos) << value;
            ASSERT_NE(value.find('.'), std::string::npos) << value;
        }
    }
    // «Земля» and «Номер колодца» in Windows-1251: А is 0xC0, а 0xE0, in the alphabet's order.
    EXPECT_EQ(DxfText("Земля"), "\xC7\xE5\xEC\xEB\xFF");
    EXPECT_NE(dxf.find("\xCD\xEE\xEC\xE5\xF0 \xEA\xEE\xEB\xEE\xE4\xF6\xE0"), std::string::npos);
    EXPECT_EQ(DxfText("1–2 … −0,5 ‰"), "1\x96" "2 \x85 -0,5 \x89");
    EXPECT_EQ(DxfText("→"), "\\U+2192");
}

}  // namespace
}  // namespace stormflow
