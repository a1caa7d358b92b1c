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

ProfilePdf WriteProfilePdf(const ProfileDrawing& drawing, const QString& path, QPageSize::PageSizeId sheet) {
    ProfilePdf pdf;
    QPdfWriter writer(path);
    writer.setResolution(kDotsPerInch);
    writer.setTitle(QString::fromStdString(drawing.heading));
    writer.setCreator(QStringLiteral("stormflow"));
    const QPageLayout layout(QPageSize(sheet), QPageLayout::Landscape, QMarginsF(kLeft, kOther, kOther, kOther), QPageLayout::Millimeter);
    if (!writer.setPageLayout(layout)) return pdf;
    QPainter painter;
    if (!painter.begin(&writer)) return pdf;
    const double k = kDotsPerInch / 25.4;
    const QRectF room = layout.paintRect(QPageLayout::Millimeter);
    // Each sheet takes the drawing on from where the last left it, after the grid's heads.
    double from = 0;
    do {
        if (pdf.pages > 0) writer.newPage();
        ++pdf.pages;
        const double head = pdf.pages > 1 ? kProfileHeadColumn : 0;
        const double to = from + room.width() - head;
        // The grid at the sheet's foot, the profile above it (a fall taller than the sheet loses its top).
        painter.save();
        painter.translate(0, (room.height() - drawing.height) * k);
        if (head > 0) {
            painter.save();
            painter.setClipRect(QRectF(0, (drawing.height - room.height()) * k, head * k, room.height() * k));
            PaintProfile(painter, drawing, {k, 0, head, std::nullopt, false});
            painter.restore();
        }
        painter.setClipRect(QRectF(head * k, (drawing.height - room.height()) * k, (room.width() - head) * k, room.height() * k));
        painter.translate((head - from) * k, 0);
        PaintProfile(painter, drawing, {k, from - 5, to + 5, std::nullopt, false});
        painter.restore();
        from = to;
    } while (from < drawing.width - 0.5);
    pdf.written = painter.end();
    return pdf;
}

}  // namespace stormflow::ui
