#pragma once

// calc/collector/: a rain collector's sections worked out whole, by the method
// alone (no text, no window): the network, its flows, each pipe and its levels.
//
// A rain collector, section by section. Each section runs between two nodes
// (wells) and is named by them, upstream first: "1–2". The names alone give
// the network: a section "a–b" receives every section that ends at "a".
// At each section's downstream end, its design cross-section:
//   tr = tcon + tcan + tp,  tcan = 0,021 · lcan / vcan,  tp = 0,017 · Σ(lp / vp)
// with the largest tr of the sections flowing into a section as the tr at
// its start (tcon + tcan at a head, the collector's or the head's own), and
// its own 0,017 · l / v added; its
// drained area is its own by kind of surface and all the areas upstream of
// it, F = ΣFi and Zmid = Σ(Zi·Fi) / F over them; qr follows as for one
// point, times K from 500 ha on (rain falls unevenly over a large area).
// The code takes the whole area, or the part of it that gives the largest
// flow: a section's qr is taken as the largest K·qr at or above it,
// its own terrain slope turns that qr into its flow (β·qr, β·qr·1,15 or qr),
// and its design flow is never less than that of a section flowing into it.
//
// A section the network cannot place (its name, a name repeated, a node
// left by two sections, a loop), or whose calculation faults, carries its
// fault; the rest of the collector still calculates.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/collector/pipe.h"
#include "calc/runoff.h"

namespace stormflow {

// The times of the code's formulas, in minutes from lengths in m and
// velocities in m/s.
inline constexpr double kGutterTimeFactor = 0.021;  // tcan = 0,021 · lcan / vcan
inline constexpr double kPipeTimeFactor = 0.017;    // tp = 0,017 · lp / vp

// The terrain slope along a section, which chooses its design flow.
enum class SlopeClass { Below001, From001To003, Above003 };

// What the collector's pipes share: their roughness where a section has
// none of its own, the least diameter (of a street network), and the
// velocities full between which a pipe is to run.
struct PipeRules {
    double roughness = kConcretePipeRoughness;
    int leastDiameter = 250;     // mm
    double leastVelocity = 0.7;  // m/s
    double greatestVelocity = 7; // m/s
};

// How the collector's cells are worked out. As a hand calculation writes
// them: each from the cells it is made of as they are written, each written
// at its column's decimals (below), so that every cell checks out by hand at
// its written digits and no row changes the digits of another. Or exactly,
// every step in doubles, as 1.4.0 worked it; its sheets are checked so.
enum class CellWorking { AsWritten, Exact };

// The decimals of the cells worked as written: times in min, Zmid, flows in
// l/s, velocities in m/s, A.
inline constexpr int kTimeDecimals = 2;
inline constexpr int kZmidDecimals = 3;
inline constexpr int kFlowDecimals = 2;
inline constexpr int kVelocityDecimals = 2;
inline constexpr int kRainParameterDecimals = 2;
// Levels and depths in m, as a longitudinal profile writes them, and a
// slope proposed from the levels.
inline constexpr int kLevelDecimals = 2;
inline constexpr int kProposedSlopeDecimals = 4;
// What a pipe's v and Q are worked from, as the note's table writes them for
// a reviewer: R in m, Pavlovsky's y, Chézy's C.
inline constexpr int kRadiusDecimals = 4;
inline constexpr int kExponentDecimals = 4;
inline constexpr int kChezyDecimals = 2;

// The least depth of a sewer by the freezing depth hпр, where the area has
// no experience of its own: hпр less 0,3 m for pipes up to 500 mm, less
// 0,5 m for larger ones; and never less than 0,7 m of cover above the crown.
inline constexpr double kFreezingAllowanceSmall = 0.3;  // m, d ≤ 500 mm
inline constexpr double kFreezingAllowanceLarge = 0.5;  // m, d > 500 mm
inline constexpr int kFreezingAllowanceBound = 500;     // mm
inline constexpr double kLeastCover = 0.7;              // m above the crown
// The greatest drop in a well without a drop well of its own, m, where the
// engineer sets none.
inline constexpr double kGreatestPlainDrop = 0.5;

// The depths the collector's pipes are laid at, to the invert, in m: the
// least, as the engineer sets it from experience of the area (it holds for
// every diameter), or else by the freezing depth hпр and the pipe's size;
// the greatest, beyond which a row is marked; and the greatest drop in a
// well before it is a drop well. None where not set.
struct DepthRules {
    std::optional<double> least, greatest;
    std::optional<double> freezing;  // hпр
    double greatestDrop = kGreatestPlainDrop;
    // Whether the levels can be laid: by Hmin, or by hпр.
    bool Known() const { return least || freezing; }
    // Hmin of a pipe of d mm: Hmin as set, or hпр less its allowance, never
    // less than the cover and the pipe; as written, to 0,01 m.
    std::optional<double> LeastFor(int diameter) const;
    // A depth that is beyond the greatest: a mark.
    bool Deep(double depth) const { return greatest && depth > *greatest; }
};

// How a slope is proposed where the levels are known and none is typed.
// LeastDepth: for each diameter from the least allowed, the larger of the
// ground's fall and the least slope for vmin, and the first that carries
// the flow: the pipe lies as shallow as it may. SmallestWithinHmax (with
// Hmax): for each diameter, the slope as close to the ground's fall as vmin,
// the flow and vmax allow, and the first whose pipe ends within Hmax: on flat
// ground the smaller pipe is deepened as far as Hmax allows before a larger
// one is taken; on steep ground the pipe runs at the steepest slope within
// vmax, its drop at its upper well.
enum class SlopeRule { LeastDepth, SmallestWithinHmax };

// What the whole collector shares.
struct CollectorInputs {
    double q20;   // l/s per ha
    double P;
    double tcon;  // time of surface concentration, min
    double lcan;  // the gutters' length to the first inlet at the heads, m (0: none)
    double vcan;  // the velocity in them, m/s
    PipeRules pipes{};
    DepthRules depths{};
    CellWorking working = CellWorking::AsWritten;
    // Whether qr is multiplied by K for rain that falls unevenly over an
    // area of 500 ha and more; the engineer turns it off (K = 1) where the
    // local code says otherwise.
    bool unevenRain = true;
    SlopeRule slopes = SlopeRule::LeastDepth;
    // Whether the slopes are proposed within Hmax: that rule, and Hmax set.
    bool SlopesWithinHmax() const { return slopes == SlopeRule::SmallestWithinHmax && depths.greatest.has_value(); }
};

// A head section's own time to its upper end, where it differs from the
// collector's: its tcon, and its gutters' lcan and vcan.
struct HeadTime {
    double tcon = 0, lcan = 0, vcan = 0;
};

struct Section {
    std::string name;   // "1–2", "1-2" or "1—2"
    double length = 0;    // lp, m
    double velocity = 0;  // vp, m/s
    SlopeClass slope = SlopeClass::Below001;
    SurfaceMix area;    // its own drained area by kind, ha
    // A value of it is not known (a cell that cannot be read): it stands in
    // the network, but neither it nor any section below it calculates.
    bool incomplete = false;
    // A head's own time, in place of the collector's; a section that others
    // flow into takes the largest tr of theirs, and has none of its own.
    std::optional<HeadTime> headTime;
    // Its pipe, where its slope i is given: the velocity of tp is then the
    // pipe's full velocity, not the one typed. A roughness of its own, and a
    // diameter (mm) fixed by the engineer, where given.
    std::optional<double> pipeSlope;
    std::optional<double> roughness;
    std::optional<int> fixedDiameter;
    // The ground levels of its upper and lower node, m, where typed here.
    // Each node's level is typed once: at the section that leaves it, and
    // at the collector's outlet, at the end of its last section.
    std::optional<double> groundStart, groundEnd;
};

// The two nodes of a section's name, upstream first.
struct SectionNodes {
    std::string from, to;
    friend bool operator==(const SectionNodes&, const SectionNodes&) = default;
};
// The nodes of "1–2": split by one dash (– or —, or the minus sign −),
// or else by one hyphen, blanks around them allowed; each a short label of
// digits or letters, with full stops inside, and hyphens inside where a dash
// splits them ("К-1–К-2"). None unless the name is two nodes so, and for
// ParseSectionName none where they are one node twice.
std::optional<SectionNodes> SplitSectionName(std::string_view name);
std::optional<SectionNodes> ParseSectionName(std::string_view name);
inline constexpr std::size_t kLongestNode = 12;

// Why a section cannot be calculated from the network.
enum class NetworkFault {
    None,
    NotTwoNodes,    // the name is not two nodes
    RepeatedName,   // another row has the same name
    TwoLeaving,     // another section, above it in the table, leaves its upstream node already
    Loop,           // it lies on a loop
    UpstreamFault,  // a section flowing into it cannot be calculated
    Incomplete,     // a value of its own is not known
};

// A section's pipe as designed: its diameter, running full, its fall
// i · l, and what is wrong with it, each a mark on the row.
// The next smaller diameter of the series than a section's chosen one, so
// that a reviewer sees the chosen is the smallest: tried at the slope the
// rule gives it, its Q full (l/s, as written) below the flow the section
// gives with it; or why it was not taken.
struct SmallerPipe {
    int diameter = 0;  // mm
    enum class Why {
        DoesNotCarry,       // its Q is less than the flow
        BeyondHmax,         // within Hmax's rule: it would end deeper than Hmax
        NoSlope,            // within Hmax's rule: no slope between vmin's and vmax's
        BelowLeast,         // narrower than dmin
        NarrowerThanAbove,  // narrower than a pipe flowing in
    } why = Why::DoesNotCarry;
    double slope = 0;            // where it was tried
    double capacity = 0, flow = 0;  // l/s, where it does not carry
};

struct PipeResult {
    int diameter = 0;  // mm
    double slope = 0;  // as typed, or proposed from the ground levels
    FullFlow full;
    double fall = 0;   // i · lp, m: to 0,01, as the levels take it
    bool tooSlow = false, tooFast = false;
    bool noneEnough = false;        // no diameter of the series carries the flow: the largest shown
    bool fixedTooSmall = false;     // the fixed diameter does not carry the flow
    bool fixedNarrower = false;     // the fixed diameter is narrower than one flowing in
    std::optional<SmallerPipe> smaller;  // where the diameter was chosen, and one of the series is smaller
    bool Marked() const { return tooSlow || tooFast || noneEnough || fixedTooSmall || fixedNarrower; }
};

// A section's levels, m, each where it is known. The ground at a node is
// known where it is typed, and typed alike wherever it is typed more than
// once; two different levels for one node are a mark, and neither is taken.
// Where the row types no slope and both its nodes' levels are known, its
// pipe's slope is proposed, for each diameter tried: the larger of the
// ground's fall (z1 − z2) / l, and the least slope that keeps the least
// velocity full, each rounded up (to kProposedSlopeDecimals): the pipe then
// loses no depth against the ground, and never runs slower than vmin.
// (That is the least depth's rule of slopes; the other, within Hmax, is
// SlopeRule's.) Inverts: a section starts at the lowest of the crowns
// joined of the sections flowing into it (an incoming end's invert + its d
// − the outgoing d), its ground less Hmin of its pipe, and the ground at its
// end less Hmin raised by i · l; below the crowns joined, a drop in its
// upper well. At its end, its start less i · l. Each invert is rounded down
// to kLevelDecimals, so that a pipe lies no higher than the rule puts it;
// each depth is the ground less the invert as written.
struct SectionLevels {
    std::optional<double> groundStart, groundEnd;
    bool groundStartTwice = false, groundEndTwice = false;  // typed twice, differently
    std::optional<double> groundSlope;  // the ground's fall along it, where both are known
    bool slopeProposed = false;
    std::optional<double> leastSlope;   // that keeps vmin at its d, where its slope is proposed
    // Within Hmax: the steepest slope within vmax, and the least at which its pipe carries its flow.
    std::optional<double> greatestSlope, carryingSlope;
    // Within Hmax, where no diameter ends within it: the pipe of the least depth's rule.
    bool hmaxLeastSlope = false;
    std::optional<double> invertStart, invertEnd;
    // The row whose crown its start is joined to; none at a head, or where
    // its start lies lower than the crowns (a drop).
    std::optional<std::size_t> joinedTo;
    std::optional<double> depthStart, depthEnd;
    // What its start is laid by: the crowns joined of the pipes flowing in,
    // its ground less Hmin, or the ground at its end less Hmin raised by its fall.
    enum class StartBy { None, Crowns, Ground, End };
    StartBy startBy = StartBy::None;
    // Hmin of its pipe, and whether it is by hпр (not as set).
    std::optional<double> leastDepth;
    bool leastByFreezing = false;
    // The drop in the well at its start: the level the pipes flowing in give
    // (their crowns joined) less its start, where that is lower; above the
    // greatest drop, the well is a drop well.
    std::optional<double> drop;
    bool dropWell = false;
    bool dropWellBeyondHmax = false;  // and starts deeper than Hmax
    bool tooShallow = false;   // a depth is less than Hmin of its pipe
    bool tooDeep = false;      // a depth is beyond the greatest
    // Which end: its start's depth, its end's.
    bool shallowStart = false, shallowEnd = false, deepStart = false, deepEnd = false;
    bool outOfGround = false;  // its crown is above the ground at an end
    bool shortCover = false;   // less than 0,7 m of cover above its crown at an end
    // The ground's class of slope, where both levels are known, and whether
    // the typed class differs from it (the typed one is taken).
    std::optional<SlopeClass> groundClass;
    bool classDiffers = false;
    // The wells a section longer than the greatest distance between wells
    // for its pipe needs between its ends.
    int wellsNeeded = 0;
    bool Marked() const {
        return tooShallow || tooDeep || outOfGround || shortCover || dropWell || classDiffers || wellsNeeded > 0 || hmaxLeastSlope;
    }
};

// The greatest distance between wells on a straight run, m, for a pipe of
// d mm: 50 m for 200–450, 75 for 500–600, 100 for 700–900, 150 for
// 1000–1400, 200 for 1500–2000; a fixed d between the bands (650 mm) takes
// the smaller distance, of more wells.
double WellSpacing(int diameter);
// The class of slope of a fall: less than 0,01 (rising ground too), from
// 0,01 to 0,03, more than 0,03.
SlopeClass SlopeClassOf(double fall);

struct SectionResult {
    NetworkFault network = NetworkFault::None;
    // The calculation's own fault, where the network was sound.
    std::optional<FaultKind> fault;
    // The rows that flow into it, in the order of the rows.
    std::vector<std::size_t> incoming;
    double tp = 0, trStart = 0, tr = 0;
    // The row whose tr its start takes, where sections flow into it.
    std::optional<std::size_t> trFrom;
    // A head's tcan, of its own lcan and vcan or the collector's.
    double tcan = 0;
    // Each value below is as worked (see CellWorking): the section's F and
    // mix are its areas added, never rounded.
    // Whether a time of its own was given where sections flow into it, and
    // so not taken: its start is theirs.
    bool headTimeNotTaken = false;
    SurfaceMix mix;  // the whole area drained to its end
    double F = 0;
    RunoffResults runoff{};
    // K of its F, and its flow for rain that falls unevenly, K · qr (qr where K is 1).
    double K = 1;
    double unevenQr = 0;
    double qcal = 0;  // its own design flow: its own K · qr, by its slope
    // The largest K · qr at or above it, and the row whose own that is,
    // where that is not this one.
    double largestQr = 0;
    std::optional<std::size_t> qrFrom;
    // Its slope's flow of that largest qr: qcal where its own qr is the largest.
    double slopeFlow = 0;
    // The design flow taken: its slope's flow, or the larger design flow of
    // a section flowing into it.
    double designFlow = 0;
    // The row whose slope's flow is taken, where that is not this one.
    std::optional<std::size_t> takenFrom;
    // Its pipe, where it has a slope, typed or proposed from the levels.
    std::optional<PipeResult> pipe;
    SectionLevels levels;

    bool Calculated() const { return network == NetworkFault::None && !fault; }
};

struct CollectorResult {
    std::optional<FaultKind> tcanFault;  // where lcan / vcan faults, nothing calculates
    double tcan = 0;
    double A = 0;  // as the rows take it: rounded to its decimals where worked as written
    std::vector<SectionResult> sections;  // by row
    std::vector<std::size_t> order;       // the rows calculated, each after all that flow into it
    std::vector<std::optional<SectionNodes>> nodes;  // each row's name as two nodes, where it is, read once for the network
};

// Every section of the rows, in any order; the calculation follows the
// network. A section with a pipe takes the smallest diameter that carries
// the design flow it gives with that pipe's velocity: a larger pipe is
// faster, shortens tp and raises the flow, so each diameter of the series
// is tried in turn, which ends, as the series does.
CollectorResult ComputeCollector(const CollectorInputs& inputs, const std::vector<Section>& rows);

// The ground levels of each row's nodes, by row, as SectionLevels has them:
// none for a row whose name is no section's.
struct SectionGround {
    std::optional<double> start, end;
    bool startTwice = false, endTwice = false;
    friend bool operator==(const SectionGround&, const SectionGround&) = default;
};
std::vector<SectionGround> GroundLevels(const std::vector<Section>& rows);
// Whether a row's pipe has its slope proposed from the levels: none typed,
// and the ground levels of both its nodes known.
inline bool SlopeFromLevels(const Section& row, const std::optional<double>& groundStart, const std::optional<double>& groundEnd) {
    return !row.pipeSlope && groundStart && groundEnd;
}

// The design flow a slope takes of a flow: β·qr, β·qr·1,15 or qr.
double DesignFlowOf(const RunoffResults& runoff, SlopeClass slope);

}  // namespace stormflow
