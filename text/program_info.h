#pragma once

// The program's name and version, as the help and the calculation sheet
// name them.

#include <string>

namespace stormflow {

inline constexpr const char* kProgramName = "Расход дождевых вод";

// The version of this build: "1.2.0".
const char* ProgramVersion();

// The line that ends a calculation sheet, so that a reviewer knows what
// produced it: "Расчет выполнен программой «Расход дождевых вод» (stormflow), версия 1.2.0."
std::string ProducedByLine();

}  // namespace stormflow
