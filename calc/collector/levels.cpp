#include "calc/collector/levels.h"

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

void LayPipe(const CollectorInputs& in, CollectorResult& result, std::size_t r) {
    SectionResult& section = result.sections[r];
    SectionLevels& levels = section.levels;
    const PipeResult& pipe = *section.pipe;
    if (!in.depths.least) return;
    const double least = *in.depths.least;
    std::optional<double> start;
    if (levels.groundStart) start = *levels.groundStart - least;
    if (!section.incoming.empty()) {
        std::optional<double> lowestCrown;
        for (const std::size_t up : section.incoming) {
            const SectionResult& above = result.sections[up];
            if (!above.pipe || !above.levels.invertEnd) return;
            const double joined = *above.levels.invertEnd + above.pipe->diameter / 1000.0 - pipe.diameter / 1000.0;
            if (!lowestCrown || joined < *lowestCrown) {
                lowestCrown = joined;
                levels.joinedTo = up;
            }
        }
        if (start && *start < *lowestCrown) {
            levels.joinedTo.reset();
        } else {
            start = lowestCrown;
        }
    }
    if (!start) return;
    levels.invertStart = Invert(in, checked::Finite(*start));
    levels.invertEnd = Invert(in, checked::Finite(*levels.invertStart - pipe.fall));
    if (levels.groundStart) levels.depthStart = Worked(in, *levels.groundStart - *levels.invertStart, kLevelDecimals);
    if (levels.groundEnd) levels.depthEnd = Worked(in, *levels.groundEnd - *levels.invertEnd, kLevelDecimals);
    for (const std::optional<double>& depth : {levels.depthStart, levels.depthEnd}) {
        if (!depth) continue;
        levels.tooShallow = levels.tooShallow || in.depths.Shallow(*depth);
        levels.tooDeep = levels.tooDeep || in.depths.Deep(*depth);
    }
}

}  // namespace stormflow
