#pragma once

// The longitudinal profile of a path of the collector as a drawing: lines
// and texts in millimetres of paper, at the chosen scales, with the layers
// a drawing program keeps them on. The window, the PDF, the SVG and the DXF
// all draw this one drawing, so that no number on any of them differs from
// the sheet's: every value is the sheet's own cell.
//
// The drawing's axes are a drawing program's: x to the right, y up, from
// the grid's lower left corner. Above the grid, whose top line is the
// datum (условный горизонт), a level z stands at (z − datum) / vertical
// scale; a well at its chainage / horizontal scale from the path's start.

#include <cstddef>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "text/written_calculation.h"

namespace stormflow {

enum class ProfileLayer { Ground, Pipe, Wells, Drops, Grid, Texts };
inline constexpr int kProfileLayerCount = 6;
// The layers' names, as a drawing program lists them.
const char* ProfileLayerName(ProfileLayer layer);

struct ProfileScales {
    int horizontal = 1000;  // 1:1000
    int vertical = 100;     // 1:100
};
// The scales to choose from, the defaults first.
inline constexpr int kHorizontalScales[] = {1000, 500, 2000};
inline constexpr int kVerticalScales[] = {100, 50, 200};

// Letters of the heading and the grid's row heads, and of the values, mm.
inline constexpr double kHeadLetters = 3.5;
inline constexpr double kValueLetters = 2.5;

struct ProfileLine {
    ProfileLayer layer;
    double x1, y1, x2, y2;  // mm
};

// A text from its baseline's start, turned by its angle (0 or 90°, read
// from below), its letters' height in mm; centred on x where it is.
struct ProfileText {
    ProfileLayer layer;
    double x, y;
    double height;
    int angle;  // degrees, counterclockwise
    std::string text;
    bool centred = false;
    bool head = false;  // of the sheet, not of the path: the grid's row heads, the datum, the heading and the scales
};

// One well of the path: its x, its node's name, the levels written at it.
struct ProfileWell {
    double x;
    std::string node;
    double chainage;  // m from the path's start
};

struct ProfileDrawing {
    double width = 0, height = 0;  // mm
    std::vector<ProfileLine> lines;
    std::vector<ProfileText> texts;
    double datum = 0;  // m, the level of the grid's top line
    double startChainage = 0;  // m, of its first well from the path's start: a sheet that goes on from another
    ProfileScales scales;
    // The grid's top: the datum line's y.
    double datumY = 0;
    std::vector<ProfileWell> wells;
    // The path's sections by table row, and each one's x from its upper well to its lower.
    std::vector<std::size_t> sections;
    std::vector<std::pair<double, double>> spans;
    // The heading: «Продольный профиль коллектора 1–2 … 8–9».
    std::string heading;
};

// The grid's column of row heads, from the drawing's left edge, mm: a sheet
// that goes on from another repeats it.
inline constexpr double kProfileHeadColumn = 62;

// The row heads of the grid, from the top.
inline constexpr const char* kProfileRowHeads[] = {"Отметка земли, м", "Отметка лотка, м", "Глубина заложения, м", "Уклон, ‰ / длина, м",
                                                   "Диаметр, мм", "Расстояние, м", "Номер колодца"};
// A level's y above the datum line and a chainage's x, mm, as the drawing places them.
double ProfileY(const ProfileDrawing& drawing, double level);
double ProfileX(const ProfileDrawing& drawing, double chainage);

// A path as the profile's list of paths names it: «Главный коллектор:
// 1–2 … 8–9», «От участка 3–2: 3–2 … 8–9».
std::string ProfilePathName(const std::vector<Section>& rows, const std::vector<std::size_t>& path, bool main);

// A part of a path drawn on a sheet of its own: its first well's distance
// from the path's start, exact («190.5»), and the whole path's heading.
struct ProfilePart {
    std::string startChainage = "0";
    std::string heading;  // none: the path's own
    // m of it already on the sheets before, where one section is longer than a sheet: its start lies left of the sheet.
    double shift = 0;
};

// The profile of the sections `path` (from a head down, as PathDown gives
// them), of the sheet's rows (SectionRows) with their levels.
ProfileDrawing DrawProfile(const std::vector<Section>& rows, const CollectorResult& result, const std::vector<WrittenTableRow>& sheetRows,
                           const std::vector<std::size_t>& path, ProfileScales scales = {}, const ProfilePart& part = {});

// The profile cut into sheets of this width, mm, as a drawing is printed:
// as many whole sections a sheet as it holds (a section longer than a sheet
// over as many as it takes), each sheet with the grid's heads, its own
// datum where its fall needs it, the distances going on from the sheet
// before, and the path's heading. What lies left of the heads' column is
// another sheet's: a sheet is painted clipped to it (ProfilePaint).
std::vector<ProfileDrawing> ProfileSheets(const std::vector<Section>& rows, const CollectorResult& result,
                                          const std::vector<WrittenTableRow>& sheetRows, const std::vector<std::size_t>& path,
                                          ProfileScales scales, double sheetWidth);

}  // namespace stormflow
