/*
 * Maps a fault kind to a fixed Russian message and its usual cause, and joins the two into one
 * text for display.
 */
#include "text/fault_text.h"

namespace stormflow {

const FaultText& FaultTexts(FaultKind kind) {
    // These texts are static, so the reference returned stays valid after the call.
    static const FaultText kInvalidArgument{
        "Ошибка расчета: недопустимый аргумент.",
        "Обычно причина в исходных данных: P равно нулю, отрицательно или меньше 1/150 (0.0067), "
        "либо отрицательны q20 или tr."};
    static const FaultText kDivisionByZero{"Ошибка расчета: деление на ноль.",
                                           "Обычно причина в том, что продолжительность дождя tr равна нулю."};
    static const FaultText kOverflow{"Ошибка расчета: переполнение.",
                                     "Обычно причина в том, что tr равно нулю вместе с F или q20, "
                                     "либо в одном из полей слишком большое число."};
    switch (kind) {
    case FaultKind::InvalidArgument: return kInvalidArgument;
    case FaultKind::DivisionByZero: return kDivisionByZero;
    // Overflow shares the return below, which also gives a value outside the enumerators a text.
    case FaultKind::Overflow: break;
    }
    return kOverflow;
}

std::string FaultMessage(FaultKind kind) {
    const FaultText& text = FaultTexts(kind);
    return std::string(text.message) + "\n\n" + text.cause;
}

}  // namespace stormflow
