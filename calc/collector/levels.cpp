#include "calc/collector/levels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "calc/checked_math.h"
#include "calc/collector/working.h"

namespace stormflow {

namespace {

// An invert level as the profile writes it: rounded down, so that the pipe
// lies no higher than the rule puts it.
double Invert(const CollectorInputs& in, double level) {
    return in.working == CellWorking::AsWritten ? RoundedDown(level, kLevelDecimals) : level;
}

}  // namespace

std::vector<SectionGround> GroundLevels(const std::vector<Section>& rows) {
    // Each node's level, from every row that types one: typed twice alike it
    // stands, typed twice differently it does not, and the rows that typed it are marked.
    struct Typed {
        std::optional<double> level;
        bool twice = false;
    };
    std::map<std::string, Typed> levels;
    std::vector<std::optional<SectionNodes>> nodes(rows.size());
    const auto type = [&levels](const std::string& node, const std::optional<double>& level) {
        if (!level) return;
        Typed& typed = levels[node];
        if (typed.level && *typed.level != *level) typed.twice = true;
        typed.level = level;
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        nodes[r] = ParseSectionName(rows[r].name);
        if (!nodes[r]) continue;
        type(nodes[r]->from, rows[r].groundStart);
        type(nodes[r]->to, rows[r].groundEnd);
    }
    const auto known = [&levels](const std::string& node) -> std::optional<double> {
        const auto found = levels.find(node);
        if (found == levels.end() || found->second.twice) return std::nullopt;
        return found->second.level;
    };
    const auto twice = [&levels](const std::string& node) {
        const auto found = levels.find(node);
        return found != levels.end() && found->second.twice;
    };
    std::vector<SectionGround> ground(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r]) continue;
        ground[r] = {known(nodes[r]->from), known(nodes[r]->to), rows[r].groundStart && twice(nodes[r]->from),
                     rows[r].groundEnd && twice(nodes[r]->to)};
    }
    return ground;
}

void SetGroundSlope(const Section& row, SectionLevels& levels) {
    if (levels.groundStart && levels.groundEnd) {
        levels.groundSlope = RoundedUp(checked::Divide(*levels.groundStart - *levels.groundEnd, row.length), kProposedSlopeDecimals);
    }
    levels.slopeProposed = SlopeFromLevels(row, levels.groundStart, levels.groundEnd);
}

void SetGroundLevels(const std::vector<Section>& rows, CollectorResult& result) {
    const std::vector<SectionGround> ground = GroundLevels(rows);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SectionLevels& levels = result.sections[r].levels;
        levels.groundStart = ground[r].start;
        levels.groundEnd = ground[r].end;
        levels.groundStartTwice = ground[r].startTwice;
        levels.groundEndTwice = ground[r].endTwice;
    }
}

std::optional<double> DepthRules::LeastFor(int diameter) const {
    if (least) return *least;
    if (!freezing) return std::nullopt;
    const double allowance = diameter <= kFreezingAllowanceBound ? kFreezingAllowanceSmall : kFreezingAllowanceLarge;
    return RoundedAsWritten(std::max(*freezing - allowance, kLeastCover + diameter / 1000.0), kLevelDecimals);
}

double WellSpacing(int diameter) {
    if (diameter < 500) return 50;
    if (diameter < 700) return 75;
    if (diameter < 1000) return 100;
    if (diameter < 1500) return 150;
    return 200;
}

SlopeClass SlopeClassOf(double fall) {
    if (fall < 0.01) return SlopeClass::Below001;
    return fall <= 0.03 ? SlopeClass::From001To003 : SlopeClass::Above003;
}

void SetGroundClass(const Section& row, SectionLevels& levels) {
    if (!levels.groundStart || !levels.groundEnd || !(row.length > 0)) return;
    levels.groundClass = SlopeClassOf((*levels.groundStart - *levels.groundEnd) / row.length);
    levels.classDiffers = *levels.groundClass != row.slope;
}

void LayPipe(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r) {
    SectionResult& section = result.sections[r];
    SectionLevels& levels = section.levels;
    const PipeResult& pipe = *section.pipe;
    const double d = pipe.diameter / 1000.0;
    levels.wellsNeeded = std::max(0, static_cast<int>(std::ceil(rows[r].length / WellSpacing(pipe.diameter))) - 1);
    levels.leastDepth = in.depths.LeastFor(pipe.diameter);
    levels.leastByFreezing = !in.depths.least && levels.leastDepth;
    if (!levels.leastDepth) return;
    const double least = *levels.leastDepth;
    // The lowest of: the level the pipes flowing in give, their crowns
    // joined; the ground at its start less Hmin; the ground at its end less
    // Hmin, raised by its fall, so that it reaches its lower well Hmin deep.
    std::optional<double> joined;
    for (const std::size_t up : section.incoming) {
        const SectionResult& above = result.sections[up];
        if (!above.pipe || !above.levels.invertEnd) return;
        const double crown = *above.levels.invertEnd + above.pipe->diameter / 1000.0 - d;
        // Lower as written: of crowns at one level, the first stands.
        if (!joined || Invert(in, crown) < Invert(in, *joined)) {
            joined = crown;
            levels.joinedTo = up;
        }
    }
    // A head starts at its ground less Hmin, or deeper.
    if (section.incoming.empty() && !levels.groundStart) return;
    std::optional<double> start = joined;
    levels.startBy = joined ? SectionLevels::StartBy::Crowns : SectionLevels::StartBy::None;
    // Lower as written: of two that round to one invert, the first stands.
    const auto lower = [&](double level, SectionLevels::StartBy by) {
        if (start && !(Invert(in, level) < Invert(in, *start))) return;
        start = level;
        levels.startBy = by;
    };
    if (levels.groundStart) lower(*levels.groundStart - least, SectionLevels::StartBy::Ground);
    if (levels.groundEnd) lower(*levels.groundEnd - least + pipe.fall, SectionLevels::StartBy::End);
    levels.invertStart = Invert(in, checked::Finite(*start));
    levels.invertEnd = Invert(in, checked::Finite(*levels.invertStart - pipe.fall));
    // Below the crowns joined: a drop in the well, named by its height.
    if (joined && *levels.invertStart < Invert(in, *joined)) {
        levels.joinedTo.reset();
        levels.drop = Worked(in, Invert(in, *joined) - *levels.invertStart, kLevelDecimals);
        levels.dropWell = *levels.drop > in.depths.greatestDrop;
    }
    if (levels.dropWell && levels.groundStart) {
        levels.dropWellBeyondHmax = in.depths.Deep(Worked(in, *levels.groundStart - *levels.invertStart, kLevelDecimals));
    }
    if (levels.groundStart) levels.depthStart = Worked(in, *levels.groundStart - *levels.invertStart, kLevelDecimals);
    if (levels.groundEnd) levels.depthEnd = Worked(in, *levels.groundEnd - *levels.invertEnd, kLevelDecimals);
    for (const bool atStart : {true, false}) {
        const std::optional<double>& depth = atStart ? levels.depthStart : levels.depthEnd;
        if (!depth) continue;
        const DepthMarks marks = DepthMarksOf(in, least, pipe.diameter, *depth);
        (atStart ? levels.shallowStart : levels.shallowEnd) = marks.shallow;
        (atStart ? levels.deepStart : levels.deepEnd) = marks.deep;
        levels.tooShallow = levels.tooShallow || marks.shallow;
        levels.tooDeep = levels.tooDeep || marks.deep;
        levels.outOfGround = levels.outOfGround || marks.outOfGround;
        levels.shortCover = levels.shortCover || marks.shortCover;
    }
}

DepthMarks DepthMarksOf(const CollectorInputs& in, double least, int diameter, double depth) {
    // Compared as written: a depth of 1,60 is Hmin 1,60, whatever the last bits of the sums.
    const auto below = [&in](double a, double b) { return Worked(in, a, kLevelDecimals) < Worked(in, b, kLevelDecimals); };
    const double d = diameter / 1000.0;
    return {below(depth, least), in.depths.Deep(depth), below(depth, d), below(depth - d, kLeastCover)};
}

}  // namespace stormflow
