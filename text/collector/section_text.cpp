/*
 * Puts the state of a collector's section into the Russian words its row shows. A reason is sought
 * from the particular to the general: first a text that names the other section at fault, then the
 * plain text of the network's fault, and last the calculation's own fault. Each earlier step falls
 * through when it finds no section to name.
 */
#include "text/collector/section_text.h"

#include "text/fault_text.h"
#include "text/number_text.h"
#include "text/russian_count.h"

namespace stormflow {

std::string SlopeText(SlopeClass slope) {
    switch (slope) {
    case SlopeClass::Below001: return "< 0,01";
    case SlopeClass::From001To003: return "0,01–0,03";
    case SlopeClass::Above003: return "> 0,03";
    }
    return "";
}

// Rows and result.sections must share one order, since an index from one is used in the other;
// at() throws for a row past the end.
std::string SectionFaultReason(const CollectorResult& result, const std::vector<Section>& rows, std::size_t row) {
    const SectionResult& section = result.sections.at(row);
    if (section.network == NetworkFault::UpstreamFault) {
        // The section above that stops it, where one flowing in is not calculated.
        for (const std::size_t up : section.incoming) {
            if (!result.sections[up].Calculated()) {
                return "Не рассчитан участок " + std::string(TrimmedText(rows[up].name)) + ", который впадает в него";
            }
        }
    }
    if (section.network == NetworkFault::TwoLeaving) {
        // The section that keeps the node: the first leaving it, above this one.
        const std::optional<SectionNodes> nodes = ParseSectionName(rows[row].name);
        // With 1–2 above 1–3, the row 1–3 gets the name 1–2. A row with both nodes equal is a
        // repeated name, not a second way out, and is passed over; a name that does not parse
        // leaves the plain text below.
        for (std::size_t r = 0; nodes && r < row; ++r) {
            const std::optional<SectionNodes> other = ParseSectionName(rows[r].name);
            if (!other || other->from != nodes->from || other->to == nodes->to) continue;
            return "Из узла " + nodes->from + " уже выходит участок " + std::string(TrimmedText(rows[r].name)) +
                   ": из колодца выходит один участок, а ответвление впадает в него";
        }
    }
    switch (section.network) {
    case NetworkFault::NotTwoNodes: return "Имя участка — два узла через тире, например 1–2";
    case NetworkFault::RepeatedName: return "Участок с таким именем уже есть";
    case NetworkFault::TwoLeaving: return "Из его верхнего узла выходит еще один участок";
    case NetworkFault::Loop: return "Участок лежит на кольце: сеть должна расходиться от выпуска деревом";
    case NetworkFault::UpstreamFault: return "Не рассчитан участок, который впадает в него";
    case NetworkFault::Incomplete: return "В строке есть ячейки с ошибкой";
    case NetworkFault::None: break;
    }
    if (section.fault) return FaultTexts(*section.fault).message;
    return "";
}

std::string WellsNeededText(double length, int wells) {
    return "участок " + ExactDocumentNumber(length).text + " м: нужно " +
           Counted(static_cast<unsigned long long>(wells), {"промежуточный колодец", "промежуточных колодца", "промежуточных колодцев"});
}

std::string GroundClassText(SlopeClass byLevels) { return "класс уклона по отметкам — " + SlopeText(byLevels); }

}  // namespace stormflow
