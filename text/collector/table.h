#pragma once

// text/collector/: every text of the collector, written or read back: its
// table as typed, blocks of cells, its sheet, the sheet read back, its file.
//
// The collector's table as the engineer types it: the texts of its cells,
// how each is read, why one is not, the collector's inputs above it, and
// the name a new row takes. The window keeps only texts; every rule of
// reading them is here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/collector/collector.h"
#include "text/collector/hydraulic_table.h"

namespace stormflow {

inline constexpr const char* kCollectorWindowTitle = "Расчет коллектора по участкам";
// The command that opens the window, in the context menus, and its keys.
inline constexpr const char* kCollectorCommand = "Расчет коллектора по участкам…";
inline constexpr const char* kCollectorKeys = "Ctrl+Shift+K";
// The row's command that takes a section to the main window, and its keys.
inline constexpr const char* kToMainWindowCommand = "В главное окно";
// The menu's switch of K for rain that falls unevenly over 500 ha and more.
inline constexpr const char* kUnevenRainCommand = "Учитывать K при площади стока 500 га и более";
// The «Расчет» menu's rules of the slopes proposed from the levels.
inline constexpr const char* kLeastDepthSlopesCommand = "Уклоны по отметкам: наименьшая глубина";
inline constexpr const char* kWithinHmaxSlopesCommand = "Уклоны по отметкам: наименьший диаметр в пределах Hmax";
inline constexpr const char* kToMainWindowKeys = "Ctrl+Return";
// The table's keys of a well put into a section, and of cells copied with their heads.
inline constexpr const char* kInsertWellKeys = "Ctrl+K";
inline constexpr const char* kCopyWithHeadsKeys = "Ctrl+Alt+C";

// A row's texts, as typed.
struct SectionTexts {
    std::string name, length, velocity;
    SlopeClass slope = SlopeClass::Below001;
    std::array<std::string, kMixPartCount> areas;  // by MixPart 1..8
    // A head's own tcon, lcan and vcan; empty where it takes the collector's.
    std::string tcon, lcan, vcan;
    // Its pipe: the slope i (0.005, or 5‰), where it has one; a roughness n
    // of its own and a fixed diameter in mm, empty where the collector's n
    // is taken and the diameter chosen.
    std::string pipeSlope, roughness, diameter;
    // The ground levels, m: at its upper node, and at its lower node where
    // no section leaves it (the outlet); each node's level typed once.
    std::string groundStart, groundEnd;
    friend bool operator==(const SectionTexts&, const SectionTexts&) = default;
};

// The collector's own inputs as typed: q20, P, tcon, lcan, vcan.
struct CollectorTexts {
    std::string q20, P, tcon, lcan, vcan;
    // Whether K for rain that falls unevenly is applied from 500 ha on.
    bool unevenRain = true;
    // What the pipes share: n, the least diameter (mm), the least and the
    // greatest velocity full (m/s).
    std::array<std::string, 4> pipes{"0.014", "250", "0.7", "7"};
    // The pipes' least depth at the heads and greatest depth, m, to the
    // invert: the engineer sets them, and there is no default.
    // hпр, the freezing depth, where no Hmin is typed, and the greatest drop
    // in a well without a drop well (0,5 m where empty).
    std::array<std::string, 4> depths;
    // The rule of the slopes proposed from the levels: a table of 1.6.0 (a
    // file without it) has the least depth's; a new collector, within Hmax.
    SlopeRule slopes = SlopeRule::LeastDepth;
    // The sheet's form: a table of 1.7.0 (a file without it) has 1.6.0's tables; a new collector, the hydraulic table.
    SheetForm sheetForm = SheetForm::PortraitTables;
    friend bool operator==(const CollectorTexts&, const CollectorTexts&) = default;
};

// Why a cell cannot be read; empty where it can.
struct SectionReasons {
    std::string name, length, velocity;
    std::array<std::string, kMixPartCount> areas;
    std::string tcon, lcan, vcan;
    std::string pipeSlope, roughness, diameter;
    std::string groundStart, groundEnd;
    // What the row still lacks (l or v not yet typed): no mark, for a row
    // being typed is no error, but it does not calculate yet.
    std::string missing;
    bool Any() const;
};

// A typed value read, and yet out of the collector's own bounds: marked
// where it stands, as a value pasted into the wrong column would be, and
// calculated as typed.
struct SectionWarnings {
    std::string velocity;  // vp outside vmin–vmax, in a row without a pipe
    std::string groundStart, groundEnd;  // a level more than kFarGround from a neighbouring well's
    bool Any() const { return !velocity.empty() || !groundStart.empty() || !groundEnd.empty(); }
};
// How far apart the levels of two wells joined by a section may be before one is taken for a slip, m.
inline constexpr double kFarGround = 100.0;

struct ReadCollector {
    CollectorInputs inputs{};
    std::array<std::string, 5> inputReasons;  // q20, P, tcon, lcan, vcan
    std::array<std::string, 4> pipeReasons;   // n, the least diameter, the least and greatest velocity
    std::array<std::string, 4> depthReasons;  // the least and greatest depth, hпр, the greatest drop
    std::vector<Section> rows;                // every row, in the table's order; incomplete where a cell is not read
    std::vector<SectionReasons> reasons;      // by table row
    std::vector<SectionWarnings> warnings;    // by table row
    SheetForm sheetForm = SheetForm::PortraitTables;  // the form its sheet is written in
    bool InputsRead() const;
    // Whether every row is whole: no cell marked, nothing missing.
    bool AllRowsWhole() const;
};

// A number of a cell or of an input box: a plain decimal of 0 or more, with
// a full stop; empty is 0 where zero means something (no gutters, no area).
struct CellNumber {
    std::optional<double> value;
    std::string reason;
};
CellNumber ReadCellNumber(std::string_view text, bool emptyIsZero);
// A pipe's slope i as typed: a fraction (0.005), or per mille with «‰»
// (5‰, 5 ‰); above 0.
CellNumber ReadPipeSlope(std::string_view text);
// A diameter in mm: a whole number above 0.
CellNumber ReadDiameter(std::string_view text);
// A ground level in m: a decimal, below 0 too (with a hyphen or a minus sign).
CellNumber ReadLevel(std::string_view text);

// What «В главное окно» says where it changes the main window's q20 or P
// (the main window's texts before, the collector's): "" where it changes
// neither.
std::string MainWindowInputsChange(const std::string& q20Before, const std::string& q20, const std::string& PBefore,
                                   const std::string& P);

// A typed number as the table shows it, with a decimal comma, and as it is
// kept and read, with a full stop.
std::string ShownCellNumber(std::string_view kept);
std::string KeptCellNumber(std::string_view shown);

// Why a typed name is no section's, or "": not two nodes, or one node twice.
std::string SectionNameReason(std::string_view name);
// A section's name as the table shows it: its nodes as typed, with one dash
// between them ("8-9" and "8—9" are "8–9"); any other text as typed.
std::string ShownSectionName(std::string_view typed);

// The rows begun: all but the blank ones at the table's end (nothing typed
// in them but a name), such as the row Tab or Enter adds past the last cell.
// Those stand nowhere and calculate nothing.
std::size_t RowsBegun(const std::vector<SectionTexts>& rows);
inline constexpr const char* kRowNotBegun = "В строке еще ничего не введено";
// What a time of its own says on a section that others flow into.
inline constexpr const char* kHeadTimeNotTaken =
    "Свое время задают только головному участку: в этот участок впадают другие, и его начало — их наибольшее tr";
// What a ground level says where its node's level is typed elsewhere too, differently.
inline constexpr const char* kGroundTypedTwice =
    "Отметка земли этого колодца введена и у другого участка, и они различаются: ни одна не берется";
// What the window says when a worked-out cell is typed on.
inline constexpr const char* kWorkedOutCell = "Эту ячейку программа рассчитывает сама: ее не вводят";

// Reads every cell. A row with a cell that cannot be read is incomplete: it
// does not calculate, nor do the rows below it, which say so; the rest of
// the table still calculates.
ReadCollector ReadCollectorTable(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows);

// The name of a row added below this one, which never breaks the network:
// from its lower node to a new one ("2–3" below "1–2" when 3 is not yet a
// node), or, where a section already leaves that lower node, from a new node
// into it, a branch ("7–2" below "1–2" beside a "2–3"); "" where the row's
// name is no section's.
std::string NextSectionName(const std::vector<SectionTexts>& rows, std::size_t below);

// The row Insert puts above row `at`: empty, named as a row added below the
// one above it would be ("" at the top, where no row is above).
SectionTexts RowInsertedAbove(const std::vector<SectionTexts>& rows, std::size_t at);

// A well put into a section: 3–4 becomes 3–N and N–4, N the next free node
// number; lp halved in both, for the engineer to correct; the areas, a
// head's own times and the ground at 3 stay with 3–N, the ground at 4 (the
// outlet's) goes with N–4; vp, the slope, i, own n and a fixed d go to
// both; the ground at N is left to type. None where the row's name is no
// section's.
std::optional<std::array<SectionTexts, 2>> SplitByNewWell(const std::vector<SectionTexts>& rows, std::size_t row);

// The whole area drained to a calculated section's end by part, each part's
// area the exact sum of the typed ones (0,1 + 0,2 is 0,3), as the main
// window takes it.
SurfaceMix DrainedArea(const std::vector<Section>& rows, const CollectorResult& result, std::size_t row);

// Why a row of the table is not calculated: the collector's inputs not
// read, a cell marked, l or v still missing, or the network's or the
// calculation's reason; empty for a row that is calculated.
std::string RowFaultReason(const ReadCollector& read, const CollectorResult& result, std::size_t row);

// The first cell of the rows that is marked, or the first thing a row still
// lacks, as a message names it: "участок «1–2», vp: Не число: …"; empty
// where every row is whole.
std::string FirstUnwholeCell(const ReadCollector& read, const std::vector<SectionTexts>& rows);

// Why a ground level typed at a well is not taken, naming the section that
// has it otherwise: «Отметка земли колодца 2 введена и у участка 2–3
// (100,50 м), и они различаются: ни одна не берется».
std::string GroundTypedTwiceReason(const ReadCollector& read, std::size_t row, bool atStart);

// Whether a row is marked: a cell that cannot be read, its name's fault in
// the network, a time of its own not taken, a level typed twice, or what is
// wrong with its pipe or its levels.
bool RowMarked(const ReadCollector& read, const CollectorResult& result, std::size_t row);

// What the window says while nothing of the table can be calculated, or
// how many sections are: "Рассчитано участков: 3 из 4", of the rows begun,
// and how many rows are marked ("; отмечено: 2"); where the table has rows
// but none is begun, what to type.
std::string CollectorVerdict(const ReadCollector& read, const CollectorResult& result, std::size_t rowsBegun, std::size_t tableRows);

// A part's column head: short, as an area balance heads its columns; the
// full name is its tooltip.
std::string PartColumnHead(MixPart part);

}  // namespace stormflow
