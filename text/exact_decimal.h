#pragma once

// Sums and products of written numbers as a reviewer works them by hand:
// digit by digit, exactly, whatever the digits a double would keep. The
// sheets write every sum of written numbers from these, so that the written
// sum is the sum of the written numbers to its last digit.

#include <optional>
#include <string>
#include <string_view>

namespace stormflow {

// a + b, both plain decimals of 0 or more ("12.5", "0.0003", "7"); the sum
// plain, without zeros at the end of its fraction ("12.5003").
std::string AddPlainDecimals(std::string_view a, std::string_view b);
// a · b, the same way.
std::string MultiplyPlainDecimals(std::string_view a, std::string_view b);

// A plain decimal of 0 or more rounded to these decimals, a tie away from
// zero as the document numbers round, without zeros at the end; none where
// it stands exactly on a tie, which hand and program may round apart.
std::optional<std::string> RoundPlainDecimal(std::string_view plain, int decimals);

}  // namespace stormflow
