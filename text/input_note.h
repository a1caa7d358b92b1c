#pragma once

// What the window says of an input box whose text it reads as something
// other than it shows. The box reads the leading number of its text and
// takes text with no digits as 0 (the reading stays as it is); while the
// text is anything but a plain decimal number or empty, the box is marked
// with what was read, and a negative area with what it does. The mark never
// stops a calculation.

#include <string>
#include <string_view>

namespace stormflow {

// "Прочитано как 2" for "2-3"; "Отрицательная площадь: расходы будут
// отрицательными" for an area of "-10"; empty for "80", " 0.5 ", "" and
// anything else read as it shows.
std::string InputBoxNote(std::string_view text, bool isArea);

}  // namespace stormflow
