/*
 * Turns what is typed in an input box into at most one short note: overflow first, then how an
 * unusual spelling was read, then a negative area.
 */
#include "text/input_note.h"

#include <charconv>

#include "calc/fault.h"
#include "text/number_text.h"

namespace stormflow {

namespace {

// The number read, as the boxes write numbers: "100000", "0.25"; the
// shortest form of one too long to show whole, "1e+300".
std::string ReadAs(double value) {
    constexpr std::size_t kLongest = 20;
    const std::string plain = ExactDocumentNumber(value).plain;
    if (plain.size() <= kLongest) return plain;
    // The shortest round-trip form of a double takes at most 24 characters, so 32 hold it.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : plain;
}

}  // namespace

std::string InputBoxNote(std::string_view text, bool isArea) {
    const std::string_view trimmed = TrimmedText(text);
    const bool negative = !trimmed.empty() && trimmed.front() == '-';
    // IsPlainDecimal sees the text without its one leading minus; blank text counts as plain and
    // so gets no reading note.
    const bool plain = trimmed.empty() || IsPlainDecimal(negative ? trimmed.substr(1) : trimmed);
    double value = 0.0;
    try {
        value = ParseInputNumber(text);
    } catch (const ArithmeticFault&) {
        return "Число слишком велико: расчет остановится с ошибкой переполнения";
    }
    // Comes before the sign test, so a negative area in an unusual spelling gets only this note.
    if (!plain) return "Прочитано как " + ReadAs(value);
    if (isArea && value < 0.0) return "Отрицательная площадь: расходы будут отрицательными";
    return {};
}

}  // namespace stormflow
