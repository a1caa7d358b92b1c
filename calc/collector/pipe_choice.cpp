#include "calc/collector/pipe_choice.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/checked_math.h"
#include "calc/collector/flows.h"
#include "calc/collector/levels.h"
#include "calc/collector/pipe.h"
#include "calc/collector/working.h"

namespace stormflow {

namespace {

// The smallest diameter whose pipe ends within Hmax: for each from the least
// allowed, the slope as close to the ground's fall as these allow, in steps
// of 0,0001 — not less than the least for vmin, nor than the least at which
// it carries the flow it gives, nor steeper than the slope at which it runs
// at vmax. None where no diameter ends within Hmax (or carries within vmax).
template <class Carries>
std::optional<PipeResult> WithinHmax(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r,
                                     int least, double roughness, Carries carries) {
    SectionResult& section = result.sections[r];
    SectionLevels& levels = section.levels;
    const Section& row = rows[r];
    const double step = 1e-4;  // 0,0001, kProposedSlopeDecimals
    std::optional<SmallerPipe> rejected;  // the last diameter not taken, and why
    for (const int d : kPipeDiameters) {
        if (d < least) continue;
        const double slowest = RoundedUp(LeastSlopeFor(d / 1000.0, roughness, in.pipes.leastVelocity), kProposedSlopeDecimals);
        const double fastest = RoundedDown(LeastSlopeFor(d / 1000.0, roughness, in.pipes.greatestVelocity), kProposedSlopeDecimals);
        if (slowest > fastest) {
            rejected = SmallerPipe{d, SmallerPipe::Why::NoSlope, 0, 0, 0};
            continue;
        }
        const auto at = [&](long steps) {
            PipeChoice choice{d, RoundedAsWritten(steps * step, kProposedSlopeDecimals), {}, false};
            choice.full = FullPipeFlow({d / 1000.0, choice.slope, roughness});
            choice.carries = carries(choice);
            return choice;
        };
        const long low = std::lround(slowest / step), high = std::lround(fastest / step);
        // The least slope that carries: a steeper pipe carries more, faster than the flow it gives grows.
        long carrying = low;
        if (!at(low).carries) {
            if (const PipeChoice steepest = at(high); !steepest.carries) {
                // Even at vmax's slope it does not carry the flow it gives.
                rejected = SmallerPipe{d, SmallerPipe::Why::DoesNotCarry, steepest.slope, Worked(in, steepest.full.capacity * 1000.0, kFlowDecimals),
                                       section.designFlow};
                continue;
            }
            long below = low, above = high;
            while (above - below > 1) {
                const long middle = below + (above - below) / 2;
                (at(middle).carries ? above : below) = middle;
            }
            carrying = above;
        }
        const long ground = std::lround(std::ceil(*levels.groundSlope / step - 1e-9));
        const PipeChoice chosen = at(std::clamp(ground, carrying, high));
        PipeResult pipe;
        pipe.diameter = d;
        pipe.slope = chosen.slope;
        pipe.full = chosen.full;
        pipe.fall = PipeFall(in, checked::Finite(pipe.slope * row.length));
        // Laid to see where it ends; the levels are laid again once it is taken.
        const SectionLevels before = levels;
        section.pipe = pipe;
        LayPipe(in, rows, result, r);
        const bool ends = !levels.depthEnd || !in.depths.Deep(*levels.depthEnd);
        levels = before;
        section.pipe.reset();
        if (!ends) {
            rejected = SmallerPipe{d, SmallerPipe::Why::BeyondHmax, chosen.slope, 0, 0};
            continue;
        }
        levels.greatestSlope = fastest;
        levels.carryingSlope = RoundedAsWritten(carrying * step, kProposedSlopeDecimals);
        at(std::clamp(ground, carrying, high));  // the section's flows with the pipe taken
        if (rejected && rejected->diameter < d) pipe.smaller = rejected;
        return pipe;
    }
    return std::nullopt;
}

}  // namespace

PipeResult ChooseSectionPipe(const CollectorInputs& in, const std::vector<Section>& rows, CollectorResult& result, std::size_t r,
                             double start) {
    SectionResult& section = result.sections[r];
    const Section& row = rows[r];
    SectionLevels& levels = section.levels;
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
    } else if (std::optional<PipeResult> within = levels.slopeProposed && in.SlopesWithinHmax()
                                                      ? WithinHmax(in, rows, result, r, std::max(in.pipes.leastDiameter, widestUpstream), roughness,
                                                                   carries)
                                                      : std::nullopt) {
        pipe = *within;
    } else {
        // None carries it, or none is wide enough: the largest, and why.
        levels.hmaxLeastSlope = levels.slopeProposed && in.SlopesWithinHmax();
        const int least = std::max(in.pipes.leastDiameter, widestUpstream);
        PipeChoice choice = ChoosePipeAndSlope(slopeOf, roughness, least, carries);
        pipe.diameter = choice.diameter;
        pipe.slope = choice.slope;
        pipe.full = choice.full;
        pipe.noneEnough = !choice.carries;
        // The next smaller, tried as the rule tries it, its flow worked with it; then the chosen one's flows again.
        const auto below = std::find(kPipeDiameters.begin(), kPipeDiameters.end(), pipe.diameter);
        if (below != kPipeDiameters.begin() && below != kPipeDiameters.end() && *(below - 1) >= least) {
            const int d = *(below - 1);
            PipeChoice smaller{d, slopeOf(d), FullPipeFlow({d / 1000.0, slopeOf(d), roughness}), false};
            carries(smaller);
            pipe.smaller = SmallerPipe{d, SmallerPipe::Why::DoesNotCarry, smaller.slope, Worked(in, smaller.full.capacity * 1000.0, kFlowDecimals),
                                       section.designFlow};
            carries(choice);
        }
    }
    // Not tried, being narrower than what is allowed: said so.
    if (!row.fixedDiameter && !pipe.smaller) {
        const auto below = std::find(kPipeDiameters.begin(), kPipeDiameters.end(), pipe.diameter);
        if (below != kPipeDiameters.begin() && below != kPipeDiameters.end()) {
            const int d = *(below - 1);
            if (d < widestUpstream) pipe.smaller = SmallerPipe{d, SmallerPipe::Why::NarrowerThanAbove, 0, 0, 0};
            else if (d < in.pipes.leastDiameter) pipe.smaller = SmallerPipe{d, SmallerPipe::Why::BelowLeast, 0, 0, 0};
        }
    }
    pipe.fall = PipeFall(in, checked::Finite(pipe.slope * row.length));
    if (levels.slopeProposed) levels.leastSlope = leastSlope(pipe.diameter);
    pipe.tooSlow = pipe.full.velocity < in.pipes.leastVelocity;
    pipe.tooFast = pipe.full.velocity > in.pipes.greatestVelocity;
    return pipe;
}

}  // namespace stormflow
