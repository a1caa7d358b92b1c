#pragma once

// What the window and the dialog of a drained area of several kinds of
// surface say: how an area box is read, each kind's Zi, the total and its
// Zmid, the surface group's captions while the kinds are in force.

#include <optional>
#include <string>
#include <string_view>

#include "calc/surface_mix.h"

namespace stormflow {

inline constexpr const char* kMixDialogTitle = "Площадь стока из нескольких видов поверхности";
// The command that opens the dialog, in the context menus, and its keys.
inline constexpr const char* kMixCommand = "Несколько видов поверхности…";
inline constexpr const char* kMixKeys = "Ctrl+Shift+F";
// The dialog's button that brings back the areas of the mix that choosing
// one surface ended (Alt+П where the keyboard is Russian), and what it does.
inline constexpr const char* kMixRestoreButton = "&Прежние площади";
inline constexpr const char* kMixRestoreNote =
    "Вернуть в поля площади видов, которые действовали, пока в окне не выбрали один вид поверхности";
// The heading of the surface group while the kinds are in force.
inline constexpr const char* kMixHeading = "Несколько видов:";

// An area box's text: a plain decimal number of 0 or more, with a full stop
// ("2.5", "0", ".5", "12."), blanks around it allowed; an empty box is 0.
// Anything else gives no area but the reason, as the box shows it.
struct AreaEntry {
    std::optional<double> area;
    std::string reason;
};
AreaEntry ReadMixArea(std::string_view text);

// The A that the roofs' and asphalt's Zi comes from, of the window's q20
// and P boxes: none while either is empty, or where they give no A.
std::optional<double> RoofRainParameter(std::string_view q20Text, std::string_view pText);

// Zi as the dialog shows it beside a kind: "0,038"; for roofs and asphalt
// with its band, "0,28 (600 < A ≤ 700)", or "нужны q20 и P" when A is not known.
std::string MixKindZText(SurfaceKind kind, std::optional<double> A);
// Under the dialog's rows: which A the roofs' Zi comes from.
std::string MixRoofNote(std::optional<double> A);

// Under the dialog's rows: "F = 10 га, Zmid = Σ(Zi·Fi) / F = 0,1884"; or
// why there is no total yet. A is needed only when roofs take part. With
// boxes marked, it says that their areas are left out.
std::string MixSummary(const SurfaceMix& mix, std::optional<double> A, bool someMarked = false);
// Whether the dialog may take these areas: a total above 0 within the
// double range, and every kind's area one the sheet can write beside the
// others (text/mix_area_limit.h).
bool MixCanBeTaken(const SurfaceMix& mix);

// The F box's text while the kinds are in force: their total as the sheet
// writes it, with a full stop ("0.3").
std::string MixAreaText(const SurfaceMix& mix);
// An option's caption while the kinds are in force: its own, and the kind's
// area after it when it takes part: "Газоны (Zmid=0,038) — 3 га"; for roofs
// and asphalt, the sum of their two rows.
std::string MixOptionCaption(SurfaceKind kind, const SurfaceMix& mix);
// What the roofs' and asphalt's option says of its two rows when both have
// an area ("Кровля зданий и сооружений — 1,2 га, Асфальтобетонные покрытия
// дорог — 0,8 га"); empty otherwise.
std::string MixOptionNote(SurfaceKind kind, const SurfaceMix& mix);
// Why the F box cannot be typed into while the kinds are in force, and how
// to change it.
std::string MixAreaBoxNote();

}  // namespace stormflow
