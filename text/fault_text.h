#pragma once

// What the program says of a fault, in the message box and in the help.

#include <string>

#include "calc/fault.h"

namespace stormflow {

struct FaultText {
    const char* message;  // "Ошибка расчета: недопустимый аргумент."
    const char* cause;    // the inputs that usually cause it
};

const FaultText& FaultTexts(FaultKind kind);

// The message and its usual cause, a blank line between.
std::string FaultMessage(FaultKind kind);

}  // namespace stormflow
