#include "calc/collector/flows.h"

#include "calc/checked_math.h"
#include "calc/collector/working.h"

namespace stormflow {

namespace {

// Adds the areas of another mix to this one, kind by kind.
void AddAreas(SurfaceMix& to, const SurfaceMix& from) {
    for (std::size_t k = 0; k < to.areas.size(); ++k) to.areas[k] = checked::Finite(to.areas[k] + from.areas[k]);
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

}  // namespace

// tcan = 0,021 · lcan / vcan; none without gutters.
double GutterTime(const CollectorInputs& in, double lcan, double vcan) {
    if (lcan == 0.0) return 0.0;
    return Worked(in, checked::Finite(kGutterTimeFactor * checked::Divide(lcan, vcan)), kTimeDecimals);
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

double DesignFlowOf(const RunoffResults& runoff, SlopeClass slope) {
    switch (slope) {
    case SlopeClass::Below001: return SlopeFlowLow(runoff);
    case SlopeClass::From001To003: return SlopeFlowMid(runoff);
    case SlopeClass::Above003: return SlopeFlowHigh(runoff);
    }
    return SlopeFlowLow(runoff);
}

}  // namespace stormflow
