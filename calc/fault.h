#pragma once

#include <exception>

namespace stormflow {

// The one way a calculation fails: a step left the domain of the method.
enum class FaultKind { InvalidArgument, DivisionByZero, Overflow };

class ArithmeticFault : public std::exception {
public:
    explicit ArithmeticFault(FaultKind kind) noexcept : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override;

private:
    FaultKind kind_;
};

}  // namespace stormflow
