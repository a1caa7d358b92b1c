/*
 * Turns typed areas of a surface mix into numbers or reasons for refusing them, and turns the mix
 * back into texts for the dialog and the window. An optional A runs through several of these
 * texts: RoofRainParameter yields it from q20 and P, and where it is needed but absent they ask
 * for those inputs instead. RoofRainParameter, MixCanBeTaken and MixSummary catch the
 * calculation's ArithmeticFault and answer with no value, a refusal or another text.
 */
#include "text/surface_mix_text.h"

#include <charconv>
#include <cmath>

#include "calc/fault.h"
#include "calc/runoff.h"
#include "text/captions.h"
#include "text/exact_decimal.h"
#include "text/formula_text.h"
#include "text/mix_area_limit.h"
#include "text/number_text.h"
#include "text/written_mix.h"

namespace stormflow {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The Zmid written to show live in the dialog: its decimals as the sheet's
// Zmid line would need them at most; four do for a glance.
constexpr int kSummaryZmidDecimals = 4;

}  // namespace

AreaEntry ReadMixArea(std::string_view typed) {
    const std::string_view text = TrimmedText(typed);
    if (text.empty()) return {0.0, ""};
    if (!IsPlainDecimal(text)) {
        // Only a minus before an otherwise valid number is called negative: "-2.5" gets that
        // reason, while "-x" falls through to the general one.
        const std::string_view rest = text.substr(text.front() == '-' ? 1 : 0);
        if (text.front() == '-' && IsPlainDecimal(rest)) return {std::nullopt, "Площадь не может быть отрицательной"};
        if (text.find_first_of("eE") != std::string_view::npos && IsDigit(text.front())) {
            return {std::nullopt, "Запишите площадь без показателя степени: цифрами, с точкой"};
        }
        return {std::nullopt, "Не число: запишите площадь цифрами, например 2.5"};
    }
    double area = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), area, std::chars_format::fixed);
    // from_chars reports both ends of the range with one error, so the place of the first nonzero
    // digit tells them apart: after the full stop the number is too small, before it too large.
    if (error == std::errc::result_out_of_range) {
        // Beyond the range, or so small that only 0 is left of it.
        const bool tiny = text.find_first_of("123456789") != std::string_view::npos &&
                          text.find('.') != std::string_view::npos && text.find_first_of("123456789") > text.find('.');
        return {std::nullopt, tiny ? "Слишком малое число" : "Слишком большое число"};
    }
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(area)) {
        return {std::nullopt, "Не число: запишите площадь цифрами, например 2.5"};
    }
    return {area, ""};
}

std::optional<double> RoofRainParameter(std::string_view q20Text, std::string_view pText) {
    // An empty box reads as 0, which gives an A (or a fault) that no calculation means.
    if (TrimmedText(q20Text).empty() || TrimmedText(pText).empty()) return std::nullopt;
    try {
        return RainParameter(ParseInputNumber(q20Text), ParseInputNumber(pText));
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

std::string MixKindZText(SurfaceKind kind, std::optional<double> A) {
    // The Zi of these kinds does not depend on A, so 0.0 merely fills the argument.
    if (kind != SurfaceKind::RoofOrAsphalt) return ZmidNumber(kind, ZmidForSurface(kind, 0.0)).text;
    if (!A) return "нужны q20 и P";
    const ZmidBand band = RoofZmidBand(*A);
    return ZmidNumber(kind, band.zmid).text + " (" + BandCondition(band).Plain() + ")";
}

std::string MixRoofNote(std::optional<double> A) {
    if (!A) return "Z кровли и асфальтобетонных покрытий зависит от A, а A — от q20 и P: введите их в окне.";
    return "Z кровли и асфальтобетонных покрытий — по A = " + RoundedDocumentNumber(*A, 2).text +
           ", которое дают q20 и P, введенные в окне.";
}

bool MixCanBeTaken(const SurfaceMix& mix) {
    try {
        // A sum beyond the double range throws and counts as a refusal; the limit is asked about
        // only once the total is above 0.
        return MixArea(mix) > 0.0 && !MixAreaRefusal(mix);
    } catch (const ArithmeticFault&) {
        return false;
    }
}

std::string MixSummary(const SurfaceMix& mix, std::optional<double> A, bool someMarked) {
    // Calls itself once with someMarked at its default, so the suffix follows whichever text comes
    // out, a refusal included.
    if (someMarked) return MixSummary(mix, A) + " (без полей с ошибкой)";
    double F = 0.0;
    try {
        F = MixArea(mix);
    } catch (const ArithmeticFault&) {
        return "Сумма площадей слишком велика";
    }
    // Written as a negation so that a NaN total would also end here.
    if (!(F > 0.0)) return "Введите площадь хотя бы одного вида поверхности";
    if (std::optional<std::string> refusal = MixTotalRefusal(mix)) return *refusal;
    std::string text = "F = " + MixAreaNumber(mix).text + " га";
    if (!A && MixHasRoofKind(mix)) return text + ", Zmid — после ввода q20 и P в окне";
    // A is missing here only when no roof or asphalt takes part, so 0.0 stands in for a value that
    // Zmid does not use.
    const double a = A.value_or(0.0);
    try {
        // One kind alone shows its Zmid through ZmidNumber, as MixKindZText does; the weighted
        // formula is for several.
        if (const std::optional<SurfaceKind> single = SingleKindOf(mix)) {
            return text + ", Zmid = " + ZmidNumber(*single, MixZmid(mix, a)).text;
        }
        return text + ", Zmid = Σ(Zi·Fi) / F = " + RoundedDocumentNumber(MixZmid(mix, a), kSummaryZmidDecimals).text;
    } catch (const ArithmeticFault&) {
        return text;
    }
}

std::string MixAreaText(const SurfaceMix& mix) { return MixAreaNumber(mix).plain; }

std::string MixOptionCaption(SurfaceKind kind, const SurfaceMix& mix) {
    // Roofs and asphalt are one option: their areas' exact sum, as a reviewer adds them.
    std::string area = "0";
    for (int k = 1; k <= kMixPartCount; ++k) {
        const auto part = static_cast<MixPart>(k);
        if (KindOf(part) == kind && mix.AreaOf(part) != 0.0) {
            // Added as decimal text because doubles would drift: 0.1 and 0.2 give 0.3 here, not
            // 0.30000000000000004.
            area = AddPlainDecimals(area, ExactDocumentNumber(mix.AreaOf(part)).plain);
        }
    }
    if (area == "0") return SurfaceCaption(kind);
    return SurfaceCaption(kind) + " — " + PlainDocumentNumber(area).text + " га";
}

std::string MixOptionNote(SurfaceKind kind, const SurfaceMix& mix) {
    // With either of the two at 0, the option's caption already gives the other's area, so there
    // is nothing to split.
    if (kind != SurfaceKind::RoofOrAsphalt || mix.AreaOf(MixPart::Roofs) == 0.0 || mix.AreaOf(MixPart::Asphalt) == 0.0) {
        return "";
    }
    return std::string(kRoofsName) + " — " + ExactDocumentNumber(mix.AreaOf(MixPart::Roofs)).text + " га, " +
           kAsphaltName + " — " + ExactDocumentNumber(mix.AreaOf(MixPart::Asphalt)).text + " га";
}

std::string MixAreaBoxNote() {
    return std::string("Площадь стока — сумма площадей нескольких видов поверхности. Чтобы изменить их, нажмите ") +
           kMixKeys + " или выберите «" + kMixCommand +
           "» в контекстном меню; чтобы считать один вид поверхности, выберите его в группе «Поверхность».";
}

}  // namespace stormflow
