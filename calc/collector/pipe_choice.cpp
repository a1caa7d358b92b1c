#include "calc/collector/pipe_choice.h"

#include <algorithm>

#include "calc/checked_math.h"
#include "calc/collector/flows.h"
#include "calc/collector/pipe.h"
#include "calc/collector/working.h"

namespace stormflow {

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
    return pipe;
}

}  // namespace stormflow
