#include "text/mix_area_limit.h"

#include <cmath>
#include <string_view>

#include "calc/fault.h"
#include "text/captions.h"
#include "text/number_text.h"

namespace stormflow {

namespace {

// The place of a plain decimal's first significant digit: 2 for "123.4",
// -3 for "0.0012"; 0 for "0".
int LeadingPlace(std::string_view plain) {
    const std::size_t point = plain.find('.');
    const std::size_t whole = point == std::string_view::npos ? plain.size() : point;
    const std::size_t first = plain.find_first_not_of("0.");
    if (first == std::string_view::npos) return 0;
    if (first < whole) return static_cast<int>(whole - first) - 1;
    return -static_cast<int>(first - point);
}

// The place of its last non-zero digit: -2 for "2.25", 2 for "1200".
int FinestPlace(std::string_view plain) {
    const std::size_t point = plain.find('.');
    const std::size_t whole = point == std::string_view::npos ? plain.size() : point;
    const std::size_t last = plain.find_last_not_of("0.");
    if (last == std::string_view::npos) return 0;
    if (last < whole) return static_cast<int>(whole - last) - 1;
    return -static_cast<int>(last - point);
}

// 10 to the place, written: "0,001", "100".
DocumentNumber PowerOfTen(int place) {
    if (place >= 0) return PlainDocumentNumber("1" + std::string(static_cast<std::size_t>(place), '0'));
    return PlainDocumentNumber("0." + std::string(static_cast<std::size_t>(-place - 1), '0') + "1");
}

// Beside the largest total, the fourteenth digit still lies below a square
// metre: an area of a square metre or more is refused only for its step.
static_assert(kLargestMixArea < 1e9);

enum class Limit { SquareMetre, Step };
struct Refusal {
    Limit limit;
    DocumentNumber area;  // the smallest area taken, or the step
};

std::optional<Refusal> RefusalOf(const SurfaceMix& mix, MixPart part) {
    const double area = mix.AreaOf(part);
    if (area == 0.0 || MixPartCount(mix) < 2) return std::nullopt;
    if (area < kSmallestKindArea) return Refusal{Limit::SquareMetre, ExactDocumentNumber(kSmallestKindArea)};
    if (MixTotalRefusal(mix)) return std::nullopt;  // refused for its total
    // The finest place the total's digits reach.
    const int place = LeadingPlace(ExactDocumentNumber(MixArea(mix)).plain) - (kMixAreaDigits - 1);
    if (FinestPlace(ExactDocumentNumber(area).plain) < place) return Refusal{Limit::Step, PowerOfTen(place)};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> KindAreaRefusal(const SurfaceMix& mix, MixPart part) {
    const std::optional<Refusal> refusal = RefusalOf(mix, part);
    if (!refusal) return std::nullopt;
    if (refusal->limit == Limit::SquareMetre) return "Меньше 1 м²: не меньше " + refusal->area.text + " га";
    return "Рядом с другими видами — кратно " + refusal->area.text + " га";
}

std::optional<std::string> MixTotalRefusal(const SurfaceMix& mix) {
    if (MixPartCount(mix) == 0) return std::nullopt;
    double F = 0.0;
    try {
        F = MixArea(mix);
    } catch (const ArithmeticFault&) {
        F = INFINITY;
    }
    if (F <= kLargestMixArea) return std::nullopt;
    return "Сумма площадей видов — не больше " + ExactDocumentNumber(kLargestMixArea).text + " га";
}

std::optional<std::string> MixAreaRefusal(const SurfaceMix& mix) {
    for (int k = 1; k <= kMixPartCount; ++k) {
        const auto part = static_cast<MixPart>(k);
        const std::optional<Refusal> refusal = RefusalOf(mix, part);
        if (!refusal) continue;
        const std::string name = PartName(part) + ": ";
        if (refusal->limit == Limit::SquareMetre) {
            return name + "площадь меньше 1 м², а нужно не меньше " + refusal->area.text + " га";
        }
        return name + "рядом с другими видами площадь должна быть кратна " + refusal->area.text + " га";
    }
    return MixTotalRefusal(mix);
}

}  // namespace stormflow
