#pragma once

// The profile as a vector PDF, true to scale on paper: landscape sheets of
// the size chosen, a profile longer than a sheet going on to the next with
// the grid's heads and a datum of its own. Through Qt's own PDF writer.

#include <QPageSize>
#include <QString>
#include <functional>
#include <vector>

#include "text/collector/profile_drawing.h"

namespace stormflow::ui {

// The sheets to choose from, the default first.
inline constexpr QPageSize::PageSizeId kProfileSheets[] = {QPageSize::A3, QPageSize::A4, QPageSize::A1};

// Whether the file was written; the pages it took.
struct ProfilePdf {
    bool written = false;
    int pages = 0;
};
// The sheets' drawings for the width a sheet gives the drawing, mm (ProfileSheets).
using ProfileSheetsFor = std::function<std::vector<ProfileDrawing>(double width)>;
ProfilePdf WriteProfilePdf(const ProfileSheetsFor& sheets, const QString& path, QPageSize::PageSizeId sheet = QPageSize::A3);

}  // namespace stormflow::ui
