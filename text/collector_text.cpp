/*
 * Words a section's slope class and the reason it has no result as short Russian texts, with an
 * empty string where there is nothing to say.
 */
#include "text/collector_text.h"

#include "text/fault_text.h"

namespace stormflow {

std::string SlopeText(SlopeClass slope) {
    switch (slope) {
    case SlopeClass::Below001: return "< 0,01";
    case SlopeClass::From001To003: return "0,01–0,03";
    case SlopeClass::Above003: return "> 0,03";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new class has no text.
    return "";
}

// A network fault returns at once and so hides any calculation fault in the same result.
std::string SectionFaultReason(const SectionResult& section) {
    switch (section.network) {
    case NetworkFault::NotTwoNodes: return "Имя участка — два узла через тире, например 1–2";
    case NetworkFault::RepeatedName: return "Участок с таким именем уже есть";
    case NetworkFault::TwoLeaving: return "Из его верхнего узла выходит еще один участок";
    case NetworkFault::Loop: return "Участок лежит на кольце: сеть должна расходиться от выпуска деревом";
    case NetworkFault::UpstreamFault: return "Не рассчитан участок, который впадает в него";
    case NetworkFault::Incomplete: return "В строке есть ячейки с ошибкой";
    case NetworkFault::None: break;
    }
    // Takes the message alone, leaving out the usual cause that FaultTexts also holds.
    if (section.fault) return FaultTexts(*section.fault).message;
    return "";
}

}  // namespace stormflow
