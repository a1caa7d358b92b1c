#include "text/collector/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "text/collector/section_text.h"
#include "text/collector/sheet.h"
#include "text/exact_decimal.h"
#include "text/number_text.h"

namespace stormflow {

namespace {

// The grid's column of row heads and the room before the path's first well, mm.
constexpr double kHeadColumn = kProfileHeadColumn;
constexpr double kStartRoom = 12;
constexpr double kEndRoom = 15;
// The grid's rows, from the top, mm: each a value's height and room round it.
constexpr double kRowHeights[] = {17, 17, 17, 10, 8, 15, 8};
static_assert(std::size(kRowHeights) == std::size(kProfileRowHeads));
// Above the highest ground: the wells' names, then the heading.
constexpr double kTopRoom = 24;

enum GridRow { kGroundRow, kInvertRow, kDepthRow, kSlopeRow, kDiameterRow, kDistanceRow, kWellRow };

// A row's lower edge, from the grid's foot.
double RowBottom(int row) {
    double y = 0;
    for (int r = static_cast<int>(std::size(kRowHeights)) - 1; r > row; --r) y += kRowHeights[r];
    return y;
}
double RowTop(int row) { return RowBottom(row) + kRowHeights[row]; }

// A written cell's number, where it has one.
std::optional<double> NumberOf(const WrittenCell& cell) {
    if (cell.plain.empty()) return std::nullopt;
    return ReadDocumentNumber({cell.value, cell.plain});
}

}  // namespace

const char* ProfileLayerName(ProfileLayer layer) {
    switch (layer) {
    case ProfileLayer::Ground: return "Земля";
    case ProfileLayer::Pipe: return "Труба";
    case ProfileLayer::Wells: return "Колодцы";
    case ProfileLayer::Drops: return "Перепады";
    case ProfileLayer::Grid: return "Сетка";
    case ProfileLayer::Texts: return "Тексты";
    }
    return "";
}

std::string ProfilePathName(const std::vector<Section>& rows, const std::vector<std::size_t>& path, bool main) {
    if (path.empty()) return "";
    const auto name = [&](std::size_t r) { return std::string(TrimmedText(rows[r].name)); };
    const std::string run = name(path.front()) + (path.size() > 1 ? " … " + name(path.back()) : "");
    return main ? "Главный коллектор: " + run : "От участка " + name(path.front()) + ": " + run;
}

double ProfileY(const ProfileDrawing& drawing, double level) { return drawing.datumY + (level - drawing.datum) * 1000.0 / drawing.scales.vertical; }
double ProfileX(const ProfileDrawing& drawing, double chainage) {
    return kHeadColumn + kStartRoom + (chainage - drawing.startChainage) * 1000.0 / drawing.scales.horizontal;
}

ProfileDrawing DrawProfile(const std::vector<Section>& rows, const CollectorResult& result, const std::vector<WrittenTableRow>& sheetRows,
                           const std::vector<std::size_t>& path, ProfileScales scales, const ProfilePart& part) {
    ProfileDrawing drawing;
    drawing.scales = scales;
    drawing.startChainage = ParseInputNumber(part.startChainage) + part.shift;
    drawing.sections = path;
    drawing.datumY = RowTop(kGroundRow);
    if (path.empty()) return drawing;
    const auto cell = [&](std::size_t r, std::size_t c) -> const WrittenCell& { return sheetRows.at(r).cells.at(c); };
    const auto name = [&](std::size_t r) { return std::string(TrimmedText(rows[r].name)); };

    // The wells: the path's upper node, then each section's lower one, at their chainages, added exactly.
    std::string chainage = part.startChainage;
    for (std::size_t k = 0; k <= path.size(); ++k) {
        const std::optional<SectionNodes> nodes = ParseSectionName(rows[path[std::min(k, path.size() - 1)]].name);
        const std::string node = !nodes ? "" : k < path.size() ? nodes->from : nodes->to;
        drawing.wells.push_back({0, node, ParseInputNumber(chainage)});
        if (k < path.size()) chainage = AddPlainDecimals(chainage, ExactDocumentNumber(rows[path[k]].length).plain);
    }
    // The datum: a whole metre at least a metre below the lowest invert (or ground, where no pipe is laid).
    std::optional<double> lowest, highest;
    for (const std::size_t r : path) {
        for (const std::size_t c : {section_cell::kInvertStart, section_cell::kInvertEnd, section_cell::kGroundStart, section_cell::kGroundEnd}) {
            const std::optional<double> level = NumberOf(cell(r, c));
            if (!level) continue;
            if (c == section_cell::kInvertStart || c == section_cell::kInvertEnd || !lowest) lowest = lowest ? std::min(*lowest, *level) : *level;
            highest = highest ? std::max(*highest, *level) : *level;
        }
    }
    drawing.datum = lowest ? std::floor(*lowest - 1.0) : 0.0;
    for (ProfileWell& well : drawing.wells) well.x = ProfileX(drawing, well.chainage);
    const double right = drawing.wells.back().x + kEndRoom;
    drawing.width = right;
    drawing.height = ProfileY(drawing, highest.value_or(drawing.datum)) + kTopRoom;
    for (std::size_t k = 0; k < path.size(); ++k) drawing.spans.emplace_back(drawing.wells[k].x, drawing.wells[k + 1].x);

    const auto line = [&](ProfileLayer layer, double x1, double y1, double x2, double y2) { drawing.lines.push_back({layer, x1, y1, x2, y2}); };
    const auto text = [&](double x, double y, double height, int angle, std::string words, bool centred = false) {
        drawing.texts.push_back({ProfileLayer::Texts, x, y, height, angle, std::move(words), centred, false});
    };
    const auto head = [&](double y, double height, std::string words) {
        drawing.texts.push_back({ProfileLayer::Texts, 2, y, height, 0, std::move(words), false, true});
    };
    // A value turned upright at a well, in a row: on the well's line, or, of two that differ, one on each side.
    const auto upright = [&](double x, int row, const std::string& words, int side) {
        const double at = side < 0 ? x - 0.6 : side > 0 ? x + 0.6 + kValueLetters : x + kValueLetters / 2;
        text(at, RowBottom(row) + 1.5, kValueLetters, 90, words);
    };

    // The grid: its rows, the heads' column, each well's line through it; the datum written at its left end.
    for (int row = 0; row <= static_cast<int>(std::size(kRowHeights)); ++row) {
        const double y = row == 0 ? RowTop(0) : RowBottom(row - 1);
        line(ProfileLayer::Grid, 0, y, right, y);
    }
    line(ProfileLayer::Grid, 0, 0, 0, drawing.datumY);
    line(ProfileLayer::Grid, kHeadColumn, 0, kHeadColumn, drawing.datumY);
    line(ProfileLayer::Grid, right, 0, right, drawing.datumY);
    for (int row = 0; row < static_cast<int>(std::size(kProfileRowHeads)); ++row) {
        head(RowBottom(row) + (kRowHeights[row] - kHeadLetters) / 2, kHeadLetters, kProfileRowHeads[row]);
    }
    head(drawing.datumY + 1.5, kValueLetters, "Усл. горизонт " + TableDocumentNumber(drawing.datum, kLevelDecimals).text + " м");
    for (const ProfileWell& well : drawing.wells) line(ProfileLayer::Grid, well.x, 0, well.x, drawing.datumY);

    // Each section: the ground, the pipe's invert and crown, its slope and length, its diameter.
    for (std::size_t k = 0; k < path.size(); ++k) {
        const std::size_t r = path[k];
        const double x1 = drawing.wells[k].x, x2 = drawing.wells[k + 1].x, middle = (x1 + x2) / 2;
        const std::optional<double> groundStart = NumberOf(cell(r, section_cell::kGroundStart)), groundEnd = NumberOf(cell(r, section_cell::kGroundEnd));
        if (groundStart && groundEnd) line(ProfileLayer::Ground, x1, ProfileY(drawing, *groundStart), x2, ProfileY(drawing, *groundEnd));
        const std::optional<double> invertStart = NumberOf(cell(r, section_cell::kInvertStart)), invertEnd = NumberOf(cell(r, section_cell::kInvertEnd));
        const std::optional<double> diameter = NumberOf(cell(r, section_cell::kDiameter));
        if (invertStart && invertEnd && diameter) {
            const double crown = *diameter / 1000.0;
            line(ProfileLayer::Pipe, x1, ProfileY(drawing, *invertStart), x2, ProfileY(drawing, *invertEnd));
            line(ProfileLayer::Pipe, x1, ProfileY(drawing, *invertStart + crown), x2, ProfileY(drawing, *invertEnd + crown));
        }
        // The slope in per mille, to 0,1, over the length as written.
        const WrittenCell& slope = cell(r, section_cell::kLevelSlope).plain.empty() ? cell(r, section_cell::kPipeSlope) : cell(r, section_cell::kLevelSlope);
        if (!slope.plain.empty()) {
            const double perMille = ParseInputNumber(MultiplyPlainDecimals(slope.plain, "1000"));
            text(middle, RowTop(kSlopeRow) - 4.0, kValueLetters, 0, TableDocumentNumber(perMille, 1).text, true);
        }
        text(middle, RowBottom(kSlopeRow) + 1.2, kValueLetters, 0, cell(r, section_cell::kLength).value, true);
        text(middle, RowBottom(kDiameterRow) + (kRowHeights[kDiameterRow] - kValueLetters) / 2, kValueLetters, 0, cell(r, section_cell::kDiameter).value,
             true);
    }
    // Each well: its line from the ground to the lowest invert, its name, the levels and depths at its sides, a drop, what flows in.
    for (std::size_t k = 0; k <= path.size(); ++k) {
        const ProfileWell& well = drawing.wells[k];
        const std::optional<std::size_t> before = k > 0 ? std::optional<std::size_t>(path[k - 1]) : std::nullopt;
        const std::optional<std::size_t> after = k < path.size() ? std::optional<std::size_t>(path[k]) : std::nullopt;
        const WrittenCell* ground = after ? &cell(*after, section_cell::kGroundStart) : &cell(*before, section_cell::kGroundEnd);
        if (ground->plain.empty() && before) ground = &cell(*before, section_cell::kGroundEnd);
        upright(well.x, kGroundRow, ground->value, 0);
        // The inverts and depths: the one ending here on the left, the one starting here on the right, where they differ.
        for (const auto& [row, endCell, startCell] : {std::tuple{kInvertRow, section_cell::kInvertEnd, section_cell::kInvertStart},
                                                      std::tuple{kDepthRow, section_cell::kDepthEnd, section_cell::kDepthStart}}) {
            const WrittenCell* ending = before ? &cell(*before, endCell) : nullptr;
            const WrittenCell* starting = after ? &cell(*after, startCell) : nullptr;
            if (ending && starting && ending->value != starting->value) {
                upright(well.x, row, ending->value, -1);
                upright(well.x, row, starting->value, 1);
            } else {
                upright(well.x, row, (starting ? starting : ending)->value, 0);
            }
        }
        upright(well.x, kDistanceRow, TableDocumentNumber(well.chainage, 2).text, 0);
        text(well.x, RowBottom(kWellRow) + (kRowHeights[kWellRow] - kValueLetters) / 2, kValueLetters, 0, well.node, true);
        std::optional<double> top = NumberOf(*ground), bottom;
        for (const WrittenCell* invert : {before ? &cell(*before, section_cell::kInvertEnd) : nullptr, after ? &cell(*after, section_cell::kInvertStart) : nullptr}) {
            if (!invert) continue;
            if (const std::optional<double> level = NumberOf(*invert)) bottom = bottom ? std::min(*bottom, *level) : *level;
        }
        if (top && bottom) {
            line(ProfileLayer::Wells, well.x, ProfileY(drawing, *top), well.x, ProfileY(drawing, *bottom));
            text(well.x, ProfileY(drawing, *top) + 2.0, kValueLetters, 0, well.node, true);
        }
        if (!after) continue;
        const SectionLevels& levels = result.sections[*after].levels;
        if (levels.drop && levels.invertStart) {
            // The drop: from the level the pipes flowing in give down to this section's start.
            const WrittenCell& start = cell(*after, section_cell::kInvertStart);
            if (const std::optional<double> invert = NumberOf(start)) {
                const double joined = *invert + ParseInputNumber(TableDocumentNumber(*levels.drop, kLevelDecimals).plain);
                line(ProfileLayer::Drops, well.x, ProfileY(drawing, joined), well.x, ProfileY(drawing, *invert));
                drawing.texts.push_back({ProfileLayer::Drops, well.x + 1.0, ProfileY(drawing, *invert) - 4.0, kValueLetters, 0,
                                         "перепад " + TableDocumentNumber(*levels.drop, kLevelDecimals).text, false, false});
            }
        }
        // The sections joined here from off the path, by name.
        std::string joined;
        int joining = 0;
        for (const std::size_t up : result.sections[*after].incoming) {
            if (before && up == *before) continue;
            joined += (joined.empty() ? "" : ", ") + name(up);
            ++joining;
        }
        if (!joined.empty() && top) text(well.x + 1.0, ProfileY(drawing, *top) + 6.0, kValueLetters, 0, (joining > 1 ? "впадают " : "впадает ") + joined);
    }
    drawing.heading = !part.heading.empty() ? part.heading
                                            : "Продольный профиль коллектора " + name(path.front()) + (path.size() > 1 ? " … " + name(path.back()) : "");
    head(drawing.height - 6.0, kHeadLetters, drawing.heading);
    head(drawing.height - 11.0, kValueLetters,
         "Масштабы: горизонтальный 1:" + std::to_string(scales.horizontal) + ", вертикальный 1:" + std::to_string(scales.vertical));
    return drawing;
}

std::vector<ProfileDrawing> ProfileSheets(const std::vector<Section>& rows, const CollectorResult& result,
                                          const std::vector<WrittenTableRow>& sheetRows, const std::vector<std::size_t>& path,
                                          ProfileScales scales, double sheetWidth) {
    std::vector<ProfileDrawing> sheets;
    if (path.empty()) return sheets;
    const auto name = [&](std::size_t r) { return std::string(TrimmedText(rows[r].name)); };
    const std::string heading = "Продольный профиль коллектора " + name(path.front()) + (path.size() > 1 ? " … " + name(path.back()) : "");
    const double room = sheetWidth - kHeadColumn - kStartRoom - kEndRoom;  // mm of the path a sheet holds
    std::string start = "0";
    for (std::size_t from = 0; from < path.size();) {
        // Whole sections while they fit; one at least.
        std::size_t to = from;
        double length = 0;
        while (to < path.size() && (to == from || (length + rows[path[to]].length) * 1000.0 / scales.horizontal <= room)) length += rows[path[to++]].length;
        const std::vector<std::size_t> part(path.begin() + static_cast<std::ptrdiff_t>(from), path.begin() + static_cast<std::ptrdiff_t>(to));
        sheets.push_back(DrawProfile(rows, result, sheetRows, part, scales, {start, heading}));
        // A section longer than a sheet goes on over the next ones, each taking the sheet's room of it on (its
        // wells off the sheet): kProfileHeadColumn is where a sheet's own drawing begins.
        const double metres = room * scales.horizontal / 1000.0;
        for (double shown = metres; part.size() == 1 && shown < rows[part.front()].length; shown += metres) {
            ProfilePart on{start, heading};
            on.shift = shown;
            sheets.push_back(DrawProfile(rows, result, sheetRows, part, scales, on));
        }
        for (const std::size_t r : part) start = AddPlainDecimals(start, ExactDocumentNumber(rows[r].length).plain);
        from = to;
    }
    return sheets;
}

}  // namespace stormflow
