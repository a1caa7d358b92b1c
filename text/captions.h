#pragma once

// Texts that the window shows and the calculation sheet repeats (UTF-8).

#include <array>
#include <string>

#include "calc/coefficients.h"
#include "calc/surface_mix.h"

namespace stormflow {

// What is calculated and by which method: the window's bottom line.
inline constexpr const char* kMethodLine =
    "Расчет по методу предельных интенсивностей, СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения».";

// A surface: its name as the code writes it (the sheets, the help and the
// kinds' dialog write it so), the name as the window's option gives it
// where that differs, and what the option's caption adds after the name
// (the Zmid it stands for).
struct SurfaceText {
    const char* name;
    const char* optionName;  // none where it is the name
    const char* captionTail;
};

// By SurfaceKind 1..7.
inline constexpr std::array<SurfaceText, kSurfaceKindCount> kSurfaceTexts{{
    {"Газоны", nullptr, " (Zmid=0,038)"},
    {"Грунтовые поверхности", nullptr, " (Zmid=0,064)"},
    {"Гравийные садово-парковые дорожки", nullptr, " (Zmid=0,09)"},
    {"Щебеночные покрытия, не обработанные вяжущими", "Щебеночное покрытие не обработанное вяжущими", " (Zmid=0,125)"},
    {"Булыжные мостовые", nullptr, " (Zmid=0,145)"},
    {"Брусчатые мостовые и черные щебеночные покрытия", nullptr, " (Zmid=0,224)"},
    {"Кровля зданий и сооружений, асфальтобетонные покрытия дорог", nullptr, "  (Zmid=f(A))"},
}};

inline const SurfaceText& TextOf(SurfaceKind kind) { return kSurfaceTexts.at(static_cast<std::size_t>(kind) - 1); }
inline std::string SurfaceName(SurfaceKind kind) { return TextOf(kind).name; }
// The name as the window's option gives it, which sheets of 1.4.0 and
// before wrote too.
inline std::string OptionSurfaceName(SurfaceKind kind) { return TextOf(kind).optionName ? TextOf(kind).optionName : TextOf(kind).name; }
// The option's caption: "Газоны (Zmid=0,038)".
inline std::string SurfaceCaption(SurfaceKind kind) { return OptionSurfaceName(kind) + TextOf(kind).captionTail; }

// The rows of roofs and of asphalt in the kinds' dialog and table; the other
// parts are named as their kinds.
inline constexpr const char* kRoofsName = "Кровля зданий и сооружений";
inline constexpr const char* kAsphaltName = "Асфальтобетонные покрытия дорог";
inline std::string PartName(MixPart part) {
    if (part == MixPart::Roofs) return kRoofsName;
    if (part == MixPart::Asphalt) return kAsphaltName;
    return SurfaceName(KindOf(part));
}

}  // namespace stormflow
