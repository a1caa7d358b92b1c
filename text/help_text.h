#pragma once

// The program's help: what to type, the keys, the method with its tables,
// the faults, the limits, the version and the licence, as one HTML page
// (UTF-8), made when it is first asked for. Its tables are made from the
// calculation's own constants.

#include <span>
#include <string>

#include "calc/collector/collector.h"
#include <vector>

#include "text/program_info.h"

namespace stormflow {

inline constexpr const char* kHelpTitle = "Справка — Расход дождевых вод";

// The keys of the two commands, as key sequences write them.
inline constexpr const char* kCopyCalculationKeys = "Ctrl+Shift+C";
inline constexpr const char* kHelpKeys = "F1";
inline constexpr const char* kPasteCalculationKeys = "Ctrl+Shift+V";
// The section on bringing a sheet back from the clipboard.
inline constexpr const char* kPasteHelpAnchor = "paste";

// A key of the main window and what it does there.
struct KeyHelp {
    const char* keys;
    const char* action;
};

// Every key the main window handles, in the order the help lists them.
std::span<const KeyHelp> WindowKeys();

// The section on a drained area of several kinds of surface.
inline constexpr const char* kMixHelpAnchor = "mix";
// The section on a collector, section by section.
inline constexpr const char* kCollectorHelpAnchor = "collector";

// Where "О Qt" in the help leads: the window shows Qt's own about box.
inline constexpr const char* kAboutQtLink = "about:qt";

struct HelpOptions {
    // The program carries Qt and its libraries inside it (the Windows
    // program); their notices then close the help.
    bool bundlesQt = false;
    std::string thirdPartyNotices;
    // Where the licence text is, as the help names it: "файле LICENSE.txt
    // рядом с программой" on Windows, the installed copyright file on Linux.
    std::string licencePlace = "файле LICENSE";
    // The size of the help's text, in points: indices and exponents are set
    // to be legible at it (Qt draws them at two thirds of their own size).
    int textPointSize = 10;
};

// The size the help's formulas are set in, beside text of this size.
int HelpFormulaPointSize(int textPointSize);

std::string HelpHtml(const HelpOptions& options);

// The sections of the help's example of a network that can be built: flat
// ground above a steep slope, the steep section's pipe typed flatter than
// the ground.
std::vector<Section> NetworkExampleRows();

}  // namespace stormflow
