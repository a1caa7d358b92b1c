/*
 * Gives each fault kind a fixed string literal, so what() allocates nothing and its pointer stays
 * valid.
 */
#include "calc/fault.h"

namespace stormflow {

const char* ArithmeticFault::what() const noexcept {
    switch (kind_) {
    case FaultKind::InvalidArgument: return "invalid argument";
    case FaultKind::DivisionByZero: return "division by zero";
    case FaultKind::Overflow: return "overflow";
    }
    return "arithmetic fault";
}

}  // namespace stormflow
