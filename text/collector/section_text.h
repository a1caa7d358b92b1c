#pragma once

// What the collector's window and sheet say of a section: its slope class,
// and why it cannot be calculated.

#include <string>
#include <vector>

#include "calc/collector/collector.h"

namespace stormflow {

// As the table writes it: "< 0,01", "0,01–0,03", "> 0,03".
std::string SlopeText(SlopeClass slope);

// Why a section is not calculated, for its row: the network's reason (with
// the name of the section above that stops it), or the calculation's
// fault; empty for a section that is calculated.
std::string SectionFaultReason(const CollectorResult& result, const std::vector<Section>& rows, std::size_t row);

// «участок 180 м: нужно 3 промежуточных колодца»: a section longer than the
// greatest distance between wells for its pipe.
std::string WellsNeededText(double length, int wells);
// «класс уклона по отметкам — 0,01–0,03»: the ground's class, where the typed one differs.
std::string GroundClassText(SlopeClass byLevels);

}  // namespace stormflow
