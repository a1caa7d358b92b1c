#pragma once

// The words of a pasted sheet made flat (text/pasted_text.h), and its
// numbers as a sheet writes them or an office program gives them back.

#include <string>
#include <string_view>
#include <vector>

namespace stormflow {

// "726,054", "-10", "0.5": a decimal number as a sheet writes it, or as a
// word processor or spreadsheet gives it back.
bool IsWrittenNumber(std::string_view token);
// The number with a full stop: "726,054" -> "726.054".
std::string WithFullStop(std::string number);
// The words between blanks.
std::vector<std::string_view> Words(std::string_view text);

}  // namespace stormflow
