#include "calc/collector/collector.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "calc/checked_math.h"
#include "calc/hand_rounding.h"

namespace stormflow {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A node's label: digits, Latin letters, letters of other scripts (any
// character beyond ASCII, Cyrillic above all), and inside it full stops,
// and hyphens where the nodes are split by a dash that is no hyphen
// ("К-1–К-2", "5.1–5.2", "кол.5–кол.6"); at most kLongestNode characters.
bool IsNode(std::string_view label, bool hyphens) {
    if (label.empty()) return false;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const auto byte = static_cast<unsigned char>(label[i]);
        const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        const bool inside = i > 0 && i + 1 < label.size() && (byte == '.' || (hyphens && byte == '-'));
        if (byte < 0x80 && !alnum && !inside) return false;
        if ((byte & 0xC0) != 0x80) ++characters;  // a UTF-8 character starts here
    }
    return characters <= kLongestNode;
}

// Adds the areas of another mix to this one, kind by kind.
void AddAreas(SurfaceMix& to, const SurfaceMix& from) {
    for (std::size_t k = 0; k < to.areas.size(); ++k) to.areas[k] = checked::Finite(to.areas[k] + from.areas[k]);
}

// A value as the collector's cells take it: rounded as written, or exact.
double Worked(const CollectorInputs& in, double value, int decimals) {
    return in.working == CellWorking::AsWritten ? RoundedAsWritten(value, decimals) : value;
}

// tcan = 0,021 · lcan / vcan; none without gutters.
double GutterTime(const CollectorInputs& in, double lcan, double vcan) {
    if (lcan == 0.0) return 0.0;
    return Worked(in, checked::Finite(kGutterTimeFactor * checked::Divide(lcan, vcan)), kTimeDecimals);
}

// Zmid and qr of the area drained to a section's end at its tr.
RunoffResults RunoffOf(const CollectorInputs& in, const CollectorResult& result, const SectionResult& section) {
    if (in.working == CellWorking::Exact) {
        if (MixPartCount(section.mix) > 0) return ComputeRunoff({in.q20, in.P, section.tr, section.F, SurfaceKind::Lawn}, section.mix);
        // A pipe that no area drains to yet carries no flow, and has no surface to give a Zmid.
        RunoffResults none = ComputeRunoff({in.q20, in.P, section.tr, 0.0, SurfaceKind::Lawn});
        none.Zmid = 0.0;
        return none;
    }
    // From the written A, Zmid and tr.
    const RainExponent rain = RainExponentForP(in.P);
    RunoffResults runoff{rain.n, rain.beta, result.A, 0.0, 0.0};
    if (MixPartCount(section.mix) == 0) {
        runoff.qr = Worked(in, RunoffFlow(result.A, 0.0, 0.0, section.tr, rain.n), kFlowDecimals);
        return runoff;
    }
    runoff.Zmid = Worked(in, MixZmid(section.mix, result.A), kZmidDecimals);
    runoff.qr = Worked(in, RunoffFlow(result.A, runoff.Zmid, section.F, section.tr, rain.n), kFlowDecimals);
    return runoff;
}

// A slope's flow of this qr, at the rain's β.
double SlopeFlowOf(const CollectorInputs& in, RunoffResults runoff, double qr, SlopeClass slope) {
    runoff.qr = qr;
    return Worked(in, DesignFlowOf(runoff, slope), kFlowDecimals);
}

// A value of the section raised to the larger one of a section flowing into
// it, the first of equals kept, and the row whose own value it is named.
void TakeLargerFromAbove(const CollectorResult& result, SectionResult& section, double SectionResult::*value,
                         std::optional<std::size_t> SectionResult::*whose) {
    for (const std::size_t up : section.incoming) {
        const SectionResult& above = result.sections[up];
        if (above.*value > section.*value) {
            section.*value = above.*value;
            section.*whose = (above.*whose).value_or(up);
        }
    }
}

// An invert level as the profile writes it: rounded down, so that the pipe
// lies no higher than the rule puts it.
double Invert(const CollectorInputs& in, double level) {
    return in.working == CellWorking::AsWritten ? RoundedDown(level, kLevelDecimals) : level;
}

// The inverts and depths of a section with its pipe, from the sections
// flowing into it; none where a head's ground, the least depth, or an
// incoming invert is not known.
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

// A section worked out with this velocity in its pipe: tp, tr, its area,
// its flows and the design flow it takes.
void WorkSection(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r, double velocity,
                 double start) {
    SectionResult& section = result.sections[r];
    const Section& row = rows[r];
    section.qrFrom.reset();
    section.takenFrom.reset();
    section.tp = Worked(in, checked::Finite(kPipeTimeFactor * checked::Divide(row.length, velocity)), kTimeDecimals);
    section.trStart = start;
    section.tcan = result.tcan;
    section.headTimeNotTaken = row.headTime && !section.incoming.empty();
    if (row.headTime && section.incoming.empty()) {
        const HeadTime& own = *row.headTime;
        section.tcan = GutterTime(in, own.lcan, own.vcan);
        section.trStart = Worked(in, checked::Finite(own.tcon + section.tcan), kTimeDecimals);
    }
    section.mix = row.area;
    section.trFrom.reset();
    for (const std::size_t up : section.incoming) {
        const SectionResult& incoming = result.sections[up];
        if (section.incoming.front() == up || incoming.tr > section.trStart) {
            section.trStart = incoming.tr;
            section.trFrom = up;
        }
        AddAreas(section.mix, incoming.mix);
    }
    section.tr = Worked(in, checked::Finite(section.trStart + section.tp), kTimeDecimals);
    section.F = MixArea(section.mix);
    section.runoff = RunoffOf(in, result, section);
    section.K = in.unevenRain ? UnevenRainCoefficient(section.F) : 1.0;
    section.unevenQr = section.K == 1.0 ? section.runoff.qr : Worked(in, checked::Finite(section.K * section.runoff.qr), kFlowDecimals);
    section.qcal = SlopeFlowOf(in, section.runoff, section.unevenQr, row.slope);
    section.largestQr = section.unevenQr;
    TakeLargerFromAbove(result, section, &SectionResult::largestQr, &SectionResult::qrFrom);
    section.slopeFlow = section.qrFrom ? SlopeFlowOf(in, section.runoff, section.largestQr, row.slope) : section.qcal;
    section.designFlow = section.slopeFlow;
    TakeLargerFromAbove(result, section, &SectionResult::designFlow, &SectionResult::takenFrom);
}

}  // namespace

std::optional<SectionNodes> SplitSectionName(std::string_view name) {
    // The dashes that are no hyphen (em, en, minus) split the nodes where there
    // is one; otherwise a hyphen does.
    static constexpr std::string_view kDashes[] = {"\u2014", "\u2013", "\u2212"};
    std::size_t at = std::string_view::npos, width = 0;
    for (const std::string_view dash : kDashes) {
        for (std::size_t found = name.find(dash); found != std::string_view::npos; found = name.find(dash, found + 1)) {
            if (at != std::string_view::npos) return std::nullopt;  // a second dash
            at = found;
            width = dash.size();
        }
    }
    const bool hyphens = at != std::string_view::npos;
    if (!hyphens) {
        at = name.find('-');
        if (at == std::string_view::npos || name.find('-', at + 1) != std::string_view::npos) return std::nullopt;
        width = 1;
    }
    const std::string_view from = Trimmed(name.substr(0, at)), to = Trimmed(name.substr(at + width));
    if (!IsNode(from, hyphens) || !IsNode(to, hyphens)) return std::nullopt;
    return SectionNodes{std::string(from), std::string(to)};
}

std::optional<SectionNodes> ParseSectionName(std::string_view name) {
    std::optional<SectionNodes> nodes = SplitSectionName(name);
    if (nodes && nodes->from == nodes->to) return std::nullopt;
    return nodes;
}

double DesignFlowOf(const RunoffResults& runoff, SlopeClass slope) {
    switch (slope) {
    case SlopeClass::Below001: return SlopeFlowLow(runoff);
    case SlopeClass::From001To003: return SlopeFlowMid(runoff);
    case SlopeClass::Above003: return SlopeFlowHigh(runoff);
    }
    return SlopeFlowLow(runoff);
}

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

CollectorResult ComputeCollector(const CollectorInputs& in, const std::vector<Section>& rows) {
    CollectorResult result;
    result.sections.resize(rows.size());
    std::vector<std::optional<SectionNodes>> nodes(rows.size());

    // The network from the names: a name that is no two nodes, a name
    // repeated, a node left by two sections.
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> byName;
    std::map<std::string, std::vector<std::size_t>> leaving;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        nodes[r] = ParseSectionName(rows[r].name);
        if (!nodes[r]) {
            result.sections[r].network = NetworkFault::NotTwoNodes;
            continue;
        }
        byName[{nodes[r]->from, nodes[r]->to}].push_back(r);
        leaving[nodes[r]->from].push_back(r);
        if (rows[r].incomplete) result.sections[r].network = NetworkFault::Incomplete;
    }
    for (const auto& [name, named] : byName) {
        if (named.size() > 1) {
            for (const std::size_t r : named) result.sections[r].network = NetworkFault::RepeatedName;
        }
    }
    for (const auto& entry : leaving) {
        const std::vector<std::size_t>& from = entry.second;
        // Two names leaving one node; one name twice is a name repeated.
        const std::string& first = nodes[from.front()]->to;
        const bool two = std::any_of(from.begin(), from.end(), [&](std::size_t r) { return nodes[r]->to != first; });
        if (!two) continue;
        for (const std::size_t r : from) {
            if (result.sections[r].network == NetworkFault::None) result.sections[r].network = NetworkFault::TwoLeaving;
        }
    }
    // What flows into each section: every placed section ending at its upstream node.
    std::map<std::string, std::vector<std::size_t>> ending;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (nodes[r]) ending[nodes[r]->to].push_back(r);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r]) continue;
        const auto found = ending.find(nodes[r]->from);
        if (found == ending.end()) continue;
        // By their names, so that the sums come out the same whatever the rows' order.
        std::vector<std::size_t>& incoming = result.sections[r].incoming = found->second;
        std::stable_sort(incoming.begin(), incoming.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(nodes[a]->from, nodes[a]->to) < std::tie(nodes[b]->from, nodes[b]->to);
        });
    }

    // The order of the calculation: a section after all that flow into it.
    // Sections never reached lie on a loop or below one.
    std::vector<int> waiting(rows.size(), 0);
    std::vector<std::size_t> ready;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r]) continue;
        waiting[r] = static_cast<int>(result.sections[r].incoming.size());
        if (waiting[r] == 0) ready.push_back(r);
    }
    std::vector<std::size_t> order;
    while (!ready.empty()) {
        const std::size_t r = ready.back();
        ready.pop_back();
        order.push_back(r);
        // Every section that this one flows into.
        if (const auto down = leaving.find(nodes[r]->to); down != leaving.end()) {
            for (const std::size_t d : down->second) {
                if (--waiting[d] == 0) ready.push_back(d);
            }
        }
    }
    // A section never reached still waits for one that flows into it. It
    // lies on a loop when following the sections downstream from it comes
    // back to it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!nodes[r] || waiting[r] == 0) continue;
        std::size_t at = r;
        bool onLoop = false;
        for (std::size_t steps = 0; steps <= rows.size(); ++steps) {
            const auto next = leaving.find(nodes[at]->to);
            if (next == leaving.end()) break;
            at = next->second.front();
            if (at == r) {
                onLoop = true;
                break;
            }
        }
        SectionResult& section = result.sections[r];
        if (section.network == NetworkFault::None) section.network = onLoop ? NetworkFault::Loop : NetworkFault::UpstreamFault;
    }

    const std::vector<SectionGround> ground = GroundLevels(rows);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SectionLevels& levels = result.sections[r].levels;
        levels.groundStart = ground[r].start;
        levels.groundEnd = ground[r].end;
        levels.groundStartTwice = ground[r].startTwice;
        levels.groundEndTwice = ground[r].endTwice;
    }

    try {
        result.tcan = GutterTime(in, in.lcan, in.vcan);
    } catch (const ArithmeticFault& fault) {
        result.tcanFault = fault.kind();
    }
    // A rain that faults (a P out of its domain) faults every section, as each would.
    std::optional<FaultKind> rainFault;
    try {
        result.A = Worked(in, RainParameter(in.q20, in.P), kRainParameterDecimals);
    } catch (const ArithmeticFault& fault) {
        rainFault = fault.kind();
    }
    const double start = result.tcanFault ? 0.0 : Worked(in, in.tcon + result.tcan, kTimeDecimals);
    for (const std::size_t r : order) {
        SectionResult& section = result.sections[r];
        if (section.network == NetworkFault::None) {
            for (const std::size_t up : section.incoming) {
                if (!result.sections[up].Calculated()) section.network = NetworkFault::UpstreamFault;
            }
        }
        if (section.network != NetworkFault::None) continue;
        if (result.tcanFault || rainFault) {
            section.fault = result.tcanFault ? result.tcanFault : rainFault;
            continue;
        }
        try {
            const Section& row = rows[r];
            SectionLevels& levels = section.levels;
            if (levels.groundStart && levels.groundEnd) {
                levels.groundSlope = RoundedUp(checked::Divide(*levels.groundStart - *levels.groundEnd, row.length), kProposedSlopeDecimals);
            }
            levels.slopeProposed = SlopeFromLevels(row, levels.groundStart, levels.groundEnd);
            if (!row.pipeSlope && !levels.slopeProposed) {
                WorkSection(in, rows, result, r, row.velocity, start);
                continue;
            }
            // The pipe and the flow together: each diameter from the narrowest allowed up.
            const double roughness = row.roughness.value_or(in.pipes.roughness);
            int widestUpstream = 0;
            for (const std::size_t up : section.incoming) {
                if (result.sections[up].pipe) widestUpstream = std::max(widestUpstream, result.sections[up].pipe->diameter);
            }
            // The slope a diameter is laid at: as typed, or the larger of the
            // ground's and the least that keeps vmin full at that diameter.
            const auto leastSlope = [&](int d) {
                return RoundedUp(LeastSlopeFor(d / 1000.0, roughness, in.pipes.leastVelocity), kProposedSlopeDecimals);
            };
            const auto slopeOf = [&](int d) { return row.pipeSlope ? *row.pipeSlope : std::max(*levels.groundSlope, leastSlope(d)); };
            // A diameter tried: tp is worked from its v as written, and its Q is compared as written, in l/s.
            const auto carries = [&](PipeChoice& choice) {
                choice.full.velocity = Worked(in, choice.full.velocity, kVelocityDecimals);
                WorkSection(in, rows, result, r, choice.full.velocity, start);
                return Worked(in, checked::Finite(choice.full.capacity * 1000.0), kFlowDecimals) >= section.designFlow;
            };
            PipeResult pipe;
            if (row.fixedDiameter) {
                const double slope = slopeOf(*row.fixedDiameter);
                PipeChoice fixed{*row.fixedDiameter, slope, FullPipeFlow({*row.fixedDiameter / 1000.0, slope, roughness}), false};
                pipe.fixedTooSmall = !carries(fixed);
                pipe.fixedNarrower = *row.fixedDiameter < widestUpstream;
                pipe.diameter = fixed.diameter;
                pipe.slope = fixed.slope;
                pipe.full = fixed.full;
            } else {
                // None carries it, or none is wide enough: the largest, and why.
                const PipeChoice choice = ChoosePipeAndSlope(slopeOf, roughness, std::max(in.pipes.leastDiameter, widestUpstream), carries);
                pipe.diameter = choice.diameter;
                pipe.slope = choice.slope;
                pipe.full = choice.full;
                pipe.noneEnough = !choice.carries;
            }
            pipe.fall = checked::Finite(pipe.slope * row.length);
            if (levels.slopeProposed) levels.leastSlope = leastSlope(pipe.diameter);
            pipe.tooSlow = pipe.full.velocity < in.pipes.leastVelocity;
            pipe.tooFast = pipe.full.velocity > in.pipes.greatestVelocity;
            section.pipe = pipe;
            LayPipe(in, result, r);
        } catch (const ArithmeticFault& fault) {
            section.fault = fault.kind();
        }
    }
    result.order = std::move(order);
    return result;
}

}  // namespace stormflow
