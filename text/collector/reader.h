#pragma once

// Reads a collector's sheet back, from every form a sheet comes back in:
// the collector's inputs and each section's typed cells (its name, l, v,
// slope and own areas by kind) as a user types them, and the cells the
// sheet works out, to be checked against the program's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/collector/table.h"
#include "text/sheet_check.h"

namespace stormflow {

// A worked-out cell of the sheet: which section and column, as written
// (with a full stop), and its unit.
struct WrittenCollectorCell {
    std::string section, column, written, unit;
};

struct PastedCollector {
    CollectorTexts inputs;
    std::vector<SectionTexts> rows;
    // A, tcan, then each section's tp, tr, F, Σ(Zi·Fi), Zmid, qr, the
    // largest qr, its own qcal and the qcal accepted.
    std::vector<WrittenCollectorCell> cells;
    // A sheet of 1.4.0: one qcal, the accepted, and no largest qr.
    bool oneQcalColumn = false;
    // A sheet of 1.6.0, whose levels start at the ground less Hmin or the
    // crowns joined, never lower (its rule of the levels says so).
    bool levelsOf160 = false;
    // A sheet of 1.7.0, whose levels took the fall i · lp exactly and rounded the end's invert down.
    bool exactFall = false;
    // The coefficients as written: n, β, γ, mr and each kind's Zi.
    std::vector<std::pair<std::string, std::string>> coefficients;
};

struct CollectorReading {
    std::optional<PastedCollector> sheet;
    std::string reason;  // why there is none
};

// What the message adds where a 1.4.0 sheet's accepted flows differ: that
// version took a section's own qr on its own slope, and the larger design
// flow flowing in.
inline constexpr const char* kEarlierDesignFlowNote =
    "Расчет записан версией 1.4.0 или более ранней: там участок на более крутом уклоне местности, чем выше по коллектору, "
    "принимал расход от собственного qr. Теперь его расход — от наибольшего qr участка и участков выше него (qr наиб.), "
    "поэтому расходы таких участков больше.";
// What the message adds where a 1.6.0 sheet's levels differ.
inline constexpr const char* kEarlierLevelsNote =
    "Расчет записан версией 1.6.0: там начало участка было не ниже земли минус Hmin и отметки соединения по шелыгам, и "
    "труба могла прийти в нижний колодец мельче Hmin или выйти из земли. Теперь начало — наименьшая из отметки соединения, "
    "земли в начале минус Hmin и земли в конце минус Hmin плюс i · lp, а перепад в колодце назван, поэтому отметки лотка и "
    "глубины названных участков другие.";
// What the message adds where a 1.7.0 sheet's levels differ.
inline constexpr const char* kExactFallNote =
    "Расчет записан версией 1.7.0: там падение i · lp бралось точно, а отметка лотка в конце округлялась вниз. "
    "Теперь i · lp записано до 0,01 м и отметка в конце — отметка в начале минус записанное падение, поэтому отметки лотка и "
    "глубины названных участков другие (на сотые доли метра).";
inline constexpr const char* kNoCollectorReason = "В буфере обмена нет расчета коллектора";

// Whether the clipboard's text holds a collector's sheet at all: its title.
bool IsCollectorSheet(std::string_view pasted, bool html);
CollectorReading ReadCollectorSheet(std::string_view pasted, bool html);

// Every worked-out cell and coefficient of the sheet against the program's
// calculation of its own inputs and rows; the message as for a single sheet.
SheetCheck CheckCollectorSheet(const PastedCollector& sheet);

}  // namespace stormflow
