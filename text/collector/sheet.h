#pragma once

// A collector's calculation as written out for a reviewer who checks every
// cell by hand from the written numbers of its row and of the rows that flow
// into it:
//   tp  = 0,017 · l / v, rounded to the table's decimals of time;
//   tr  = the largest tr of the sections flowing in (tcon + tcan at a head)
//         + tp, added exactly;
//   F, Σ(Zi·Fi) = the section's own areas by kind (the balance) and their
//         Zi·Fi, + those of the sections flowing in, added exactly;
//   Zmid = Σ(Zi·Fi) / F;  qr from Zmid, A, F and tr;  qcal from qr by the
//         slope;  qr наиб., the largest written qr at or above it, named;
//   qcal прин. = its slope's flow of qr наиб., or the larger of a section
//         flowing in, named.
// Each is worked from the written cells it is made of and written at its
// column's decimals (calc/collector.h), with its trailing zeros, so that it
// checks out by hand by construction and no row changes another's digits.
// A collector worked exactly (a 1.4.0 sheet, checked as written then) is
// written as 1.4.0 wrote it: the times at one number of decimals, the fewest
// for which every row checks out, Zmid and qr at the fewest of their own.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "text/collector/hydraulic_table.h"
#include "text/formula_text.h"
#include "text/written_calculation.h"

namespace stormflow {

// The pipes' rules of the collector, written where a row has a pipe.
extern const Quantity kPipeRoughness;     // n
extern const Quantity kLeastDiameter;     // dmin, mm
extern const Quantity kLeastVelocity;     // vmin, m/s
extern const Quantity kGreatestVelocity;  // vmax, m/s
// The depths of the pipes, written where a row has a ground level.
extern const Quantity kLeastDepth;     // Hmin, m
extern const Quantity kGreatestDepth;  // Hmax, m
extern const Quantity kFreezingDepth;  // hпр, m
extern const Quantity kGreatestDrop;   // the greatest drop without a drop well, m
// The collector's own quantities, beside those of text/formula_text.h.
extern const Quantity kConcentration;   // tcon, min
extern const Quantity kGutterLength;    // lcan, m
extern const Quantity kGutterVelocity;  // vcan, m/s
extern const Quantity kGutterTime;      // tcan, min

inline constexpr const char* kCollectorSheetTitle = "Расчет расходов дождевых вод по участкам коллектора";
inline constexpr const char* kFormulasSection = "Формулы";
inline constexpr const char* kSectionsSection = "Участки коллектора";
// The heads that have a time of their own, a line each, where any has.
inline constexpr const char* kHeadTimesSection = "Свое время головных участков";
inline constexpr const char* kBalanceSection = "Площади участков по видам поверхности";
// Where a network has more than one outlet well: a line for each section ending at one, its area and flow.
inline constexpr const char* kOutletsSection = "Выпуски коллектора";
// The line on K, where a section drains 500 ha or more: applied, with its
// table; or not (the engineer turned it off), which the reader reads back.
std::string UnevenRainLine();
inline constexpr const char* kUnevenRainOffLine =
    "K — коэффициент, учитывающий неравномерность выпадения дождя по площади стока 500 га и более, — не применен (K = 1): "
    "так задано в расчете.";
// The caption's words of the kinds' Zi, table 1.
inline constexpr const char* kKindsTable = "Коэффициенты Zi видов поверхности";
// What a row's note says where the design flow of a section flowing into it
// is taken, and where the qr of a section above it is the largest.
// How the table's cells are worked: each from the written cells it is made
// of, at its column's decimals (those of calc/collector.h).
inline constexpr const char* kWorkedAsWrittenLine =
    "Каждая величина таблицы участков вычислена по записанным значениям, из которых она получается, и записана "
    "с постоянным числом знаков: время — до 0,01 мин, A — до 0,01, Zmid — до 0,001, расходы — до 0,01 л/с; площади — "
    "как введены, их суммы — точно.";
inline constexpr const char* kTakenNote = "принят расход участка ";
inline constexpr const char* kLargestQrNote = "qr наиб. участка ";

// The cells of a section's row, after its name, as the sheet writes them
// in its three tables of the same rows: times, areas, flows (kSectionTables).
namespace section_cell {
// kTrStart is tr at its start, kTrFrom the section it comes from (a dash at
// a head); kOwnF its own area, kUpstreamF the areas flowing in (a dash at a
// head); kQr its own qr, kLargestQr the largest at or above it where that is
// another's; kOwnQcal its own qr's flow by its slope, kQcal the design flow
// accepted.
// kK and kUnevenQr are K and K · qr, written where a row has K < 1. The
// pipe's cells, where a row has one: its i, n, d (mm), v and Q full (m/s,
// l/s), its fall i · lp (m) and the pipe's note; a piped row's kVelocity is
// the pipe's v. Its levels, where a row has a ground level: the ground at
// its upper and lower node, the ground's fall (z1 − z2) / lp, the least
// slope for vmin where the slope is proposed (a dash where it was typed),
// the slope and the fall again (the levels are checked from them), the
// inverts and depths at both ends, and the levels' note.
inline constexpr std::size_t kLength = 0, kVelocity = 1, kTp = 2, kTrStart = 3, kTrFrom = 4, kTr = 5, kOwnF = 6,
                             kUpstreamF = 7, kF = 8, kProductSum = 9, kZmid = 10, kQr = 11, kK = 12, kUnevenQr = 13,
                             kLargestQr = 14, kSlope = 15, kOwnQcal = 16, kQcal = 17, kNote = 18, kPipeSlope = 19,
                             kRoughness = 20, kDiameter = 21, kPipeVelocity = 22, kCapacity = 23, kFall = 24, kPipeNote = 25,
                             kGroundStart = 26, kGroundEnd = 27, kGroundSlope = 28, kLeastSlope = 29, kLevelSlope = 30,
                             kLevelFall = 31, kInvertStart = 32, kInvertEnd = 33, kDepthStart = 34, kDepthEnd = 35,
                             kLevelNote = 36, kRadius = 37, kExponent = 38, kChezy = 39, kPipeLeastDepth = 40, kDrop = 41,
                             kColumnsLevelNote = 42, kCount = 43;
// Those the hydraulic table alone writes: the pipe's R (m), y and C, its Hmin
// by hпр (where Hmin is not typed) and the drop in the well at its start (m);
// and the levels' note without those two, which it writes in columns.
}
// The sheet's tables of sections: each its caption's words and its cells.
struct SectionSheetTable {
    const char* caption;
    std::size_t first, end;  // section_cell
};
inline constexpr SectionSheetTable kSectionTables[] = {
    {"Время протекания дождевых вод", section_cell::kLength, section_cell::kOwnF},
    {"Площади стока", section_cell::kOwnF, section_cell::kQr},
    {"Расходы дождевых вод", section_cell::kQr, section_cell::kPipeSlope},
};
// What a pipe's note says where its diameter was fixed by the engineer.
inline constexpr const char* kFixedDiameterNote = "d задан";
// The pipes' table, where a row has a pipe.
inline constexpr SectionSheetTable kPipeTable{"Гидравлический расчет", section_cell::kPipeSlope, section_cell::kGroundStart};
// The levels' table, where a row has a ground level.
inline constexpr SectionSheetTable kLevelTable{"Отметки и глубины заложения", section_cell::kGroundStart, section_cell::kLevelNote + 1};
// What a levels' note says where a section's start is joined to the crown
// of a pipe flowing in, or put at the least depth below the pipes flowing in.
inline constexpr const char* kJoinedNote = "по шелыгам с трубой участка ";
inline constexpr const char* kAtLeastDepthNote = "в начале — Hmin";
// A start laid deeper, so that the pipe reaches its lower well Hmin deep.
inline constexpr const char* kAtLeastDepthAtEndNote = "в конце — Hmin";
// The words that name the rule of the slopes proposed from the levels, which the reader finds.
inline constexpr const char* kWithinHmaxSlopesWords = "уклоны, предложенные по отметкам, — по правилу «наименьший диаметр в пределах Hmax»";
inline constexpr const char* kLeastDepthSlopesWords = "уклоны, предложенные по отметкам, — по правилу «наименьшая глубина»";
// How the fall i · lp is taken for the levels, which the reader finds (1.7.0 took it exactly).
inline constexpr const char* kFallRoundedWords = " округлено до 0,01 м, как записано";
// A drop in the well at a section's start, and one high enough for a drop well.
inline constexpr const char* kDropNote = "перепад ";
inline constexpr const char* kDropWellNote = "перепадный колодец: перепад ";
// The hydraulic table's mark of a drop well, whose height is in its column.
inline constexpr const char* kDropWellMark = "перепадный колодец";
// The line on how the levels are worked, where a row has one.
std::vector<WrittenLine> LevelFormulas();
// The heads of the sections' cells, the name's first, as the tables head
// them (the reader looks for them too); and those of 1.4.0's one table,
// which had no largest qr and one qcal, the accepted, by 1.4.0's cells:
// l, v, tp, tr, F, Σ(Zi·Fi), Zmid, qr, slope, qcal.
std::vector<Markup> SectionHeads();
std::vector<Markup> SectionHeadsOf140();
// The cells of one of kSectionTables, by section_cell; K and K · qr only
// where a row has K < 1.
std::vector<std::size_t> SectionTableCells(const SectionSheetTable& table, bool withK);
// Its heads, the name's first.
std::vector<Markup> SectionTableHeads(const SectionSheetTable& table, bool withK);
// The sheet's cells of each section, in the rows' order, by section_cell,
// whichever form its tables take; none where it is not a collector's.
const std::vector<WrittenTableRow>& SectionRows(const WrittenCalculation& sheet);
// Those of the section at this place among the rows; none where the sheet has no such row.
std::optional<WrittenTableRow> SectionRow(const WrittenCalculation& sheet, std::size_t row);

// What the single sheet of a section sent to the main window says of it:
// that the collector works each cell from the written ones (its A as
// written) and the flow it accepts for the section, with the row's note
// (whose flow is taken, K); its cells as SectionRow gives them.
std::string SentSectionNote(const WrittenTableRow& row, double A);

// The sheet of the collector: inputs, coefficients with the kinds' Zi,
// formulas, the table of sections in the rows' order, then each section's
// own areas. A section that is not calculated keeps its typed cells, and its
// note says why. Raises std::invalid_argument where nothing calculates (tcan
// faults) or no section does.
// Its sections in the hydraulic table of text/collector/hydraulic_table.h, or
// in 1.6.0's tables of the same rows (the default, which the checks of
// every cell read).
WrittenCalculation WriteCollector(const CollectorInputs& inputs, const std::vector<Section>& rows,
                                  const CollectorResult& result, SheetForm form = SheetForm::PortraitTables);

}  // namespace stormflow
