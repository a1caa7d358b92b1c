#include "calc/collector/collector.h"

#include "calc/collector/flows.h"
#include "calc/collector/levels.h"
#include "calc/collector/network.h"
#include "calc/collector/pipe_choice.h"
#include "calc/collector/working.h"

namespace stormflow {

// The network from the names, then each section in its order: its flows
// with the velocity it has (typed, or its pipe's), its pipe and its levels.
CollectorResult ComputeCollector(const CollectorInputs& in, const std::vector<Section>& rows) {
    CollectorResult result;
    result.sections.resize(rows.size());
    std::vector<std::size_t> order = LayOutNetwork(rows, result);
    SetGroundLevels(rows, result);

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
            SetGroundSlope(row, section.levels);
            SetGroundClass(row, section.levels);
            if (!row.pipeSlope && !section.levels.slopeProposed) {
                WorkSection(in, rows, result, r, row.velocity, start);
                continue;
            }
            section.pipe = ChooseSectionPipe(in, rows, result, r, start);
            LayPipe(in, rows, result, r);
        } catch (const ArithmeticFault& fault) {
            section.fault = fault.kind();
        }
    }
    result.order = std::move(order);
    return result;
}

}  // namespace stormflow

