#include "ui/collector/profile_pdf.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "ui/collector/profile_painter.h"

namespace stormflow::ui {

namespace {

// The sheet's margins, mm: room on the left to bind, as a drawing's frame leaves it.
constexpr double kLeft = 20, kOther = 5;
constexpr int kDotsPerInch = 1200;

}  // namespace

ProfilePdf WriteProfilePdf(const ProfileSheetsFor& sheets, const QString& path, QPageSize::PageSizeId sheet) {
    ProfilePdf pdf;
    QPdfWriter writer(path);
    writer.setResolution(kDotsPerInch);
    writer.setCreator(QStringLiteral("stormflow"));
    const QPageLayout layout(QPageSize(sheet), QPageLayout::Landscape, QMarginsF(kLeft, kOther, kOther, kOther), QPageLayout::Millimeter);
    if (!writer.setPageLayout(layout)) return pdf;
    const QRectF room = layout.paintRect(QPageLayout::Millimeter);
    const std::vector<ProfileDrawing> drawings = sheets(room.width());
    if (drawings.empty()) return pdf;
    writer.setTitle(QString::fromStdString(drawings.front().heading));
    QPainter painter;
    if (!painter.begin(&writer)) return pdf;
    const double k = kDotsPerInch / 25.4;
    for (const ProfileDrawing& drawing : drawings) {
        if (pdf.pages > 0) writer.newPage();
        ++pdf.pages;
        // The grid at the sheet's foot, the profile above it (a fall taller than the sheet loses its top).
        painter.save();
        painter.setClipRect(QRectF(0, 0, room.width() * k, room.height() * k));
        painter.translate(0, (room.height() - drawing.height) * k);
        PaintProfile(painter, drawing, {k, -1e300, 1e300, std::nullopt, false, true});
        painter.restore();
    }
    pdf.written = painter.end();
    return pdf;
}

}  // namespace stormflow::ui
