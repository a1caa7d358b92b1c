#pragma once

// Texts that the window shows and the calculation sheet repeats (UTF-8).

#include <array>

#include "calc/coefficients.h"

namespace stormflow {

// What is calculated and by which method: the window's bottom line.
inline constexpr const char* kMethodLine =
    "Расчет по методу предельных интенсивностей, СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения».";

// The surface options' captions, by SurfaceKind 1..7.
inline constexpr std::array<const char*, kSurfaceKindCount> kSurfaceCaptions{
    "Газоны (Zmid=0,038)",
    "Грунтовые поверхности (Zmid=0,064)",
    "Гравийные садово-парковые дорожки (Zmid=0,09)",
    "Щебеночное покрытие не обработанное вяжущими (Zmid=0,125)",
    "Булыжные мостовые (Zmid=0,145)",
    "Брусчатые мостовые и черные щебеночные покрытия (Zmid=0,224)",
    "Кровля зданий и сооружений, асфальтобетонные покрытия дорог  (Zmid=f(A))",
};

inline const char* SurfaceCaption(SurfaceKind kind) { return kSurfaceCaptions[static_cast<int>(kind) - 1]; }

}  // namespace stormflow
