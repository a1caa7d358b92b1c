#include "ui/collector/profile_painter.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <optional>
#include <cmath>

namespace stormflow::ui {

namespace {

// A capital of the sans serif faces a drawing takes is about 0,72 of their em.
constexpr double kCapitalToEm = 0.72;

QColor LayerColour(ProfileLayer layer, bool screen) {
    if (!screen) return Qt::black;
    switch (layer) {
    case ProfileLayer::Ground: return QColor(0x6b, 0x45, 0x1e);
    case ProfileLayer::Pipe: return QColor(0x10, 0x50, 0xb0);
    case ProfileLayer::Wells: return QColor(0x30, 0x30, 0x30);
    case ProfileLayer::Drops: return QColor(0xc0, 0x20, 0x20);
    case ProfileLayer::Grid: return QColor(0x70, 0x70, 0x70);
    case ProfileLayer::Texts: return Qt::black;
    }
    return Qt::black;
}

// Lines of a drawing, mm: the pipe and the ground heavier than the grid.
double LayerWidth(ProfileLayer layer) {
    switch (layer) {
    case ProfileLayer::Pipe: return 0.5;
    case ProfileLayer::Ground: return 0.35;
    case ProfileLayer::Drops: return 0.5;
    default: return 0.18;
    }
}

}  // namespace

QFont ProfileFont(double capitalHeight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // In the painter's own units (a screen's pixels, a PDF's dots), whatever the device's resolution.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(capitalHeight / kCapitalToEm))));
    return font;
}

void PaintProfile(QPainter& painter, const ProfileDrawing& drawing, const ProfilePaint& how) {
    const double k = how.unitsPerMm;
    const auto at = [&](double x, double y) { return QPointF(x * k, (drawing.height - y) * k); };
    const auto visible = [&](double x1, double x2) { return std::max(x1, x2) >= how.fromX && std::min(x1, x2) <= how.toX; };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (how.highlighted) {
        // The current row's section: a band from its upper well to its lower, behind the drawing.
        for (std::size_t k2 = 0; k2 < drawing.sections.size(); ++k2) {
            if (drawing.sections[k2] != *how.highlighted) continue;
            const auto [x1, x2] = drawing.spans[k2];
            painter.fillRect(QRectF(at(x1, drawing.height), at(x2, 0)), QColor(0xff, 0xf0, 0xa8));
        }
    }
    // On a sheet: the grid's lines within the heads' column, then everything else right of it.
    const QRectF heads(at(0, drawing.height), at(kProfileHeadColumn, 0)), rest(at(kProfileHeadColumn, drawing.height), at(drawing.width, 0));
    const bool ofTheHeads = how.sheet;
    for (const bool headsPass : {true, false}) {
        if (headsPass && !ofTheHeads) continue;
        painter.save();
        if (ofTheHeads) painter.setClipRect(headsPass ? heads : rest, Qt::IntersectClip);
        for (const ProfileLine& line : drawing.lines) {
            if (!visible(line.x1, line.x2) || (headsPass && line.layer != ProfileLayer::Grid)) continue;
            QPen pen(LayerColour(line.layer, how.screen));
            pen.setWidthF(std::max(LayerWidth(line.layer) * k, how.screen ? 1.0 : 0.0));
            painter.setPen(pen);
            painter.drawLine(at(line.x1, line.y1), at(line.x2, line.y2));
        }
        painter.restore();
    }
    // The drawing has two sizes of letters: each font made once.
    double fontHeight = -1;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    for (const ProfileText& text : drawing.texts) {
        if (!visible(text.x - 40, text.x + 40)) continue;
        // On a sheet, the heads' texts whole; the path's are clipped to the sheet's part of it.
        if (ofTheHeads && text.head) painter.setClipping(false);
        else if (ofTheHeads) painter.setClipRect(rest);
        if (text.height != fontHeight) {
            fontHeight = text.height;
            font = ProfileFont(text.height * k);
            painter.setFont(font);
            metrics.emplace(font, painter.device());
        }
        painter.setPen(LayerColour(text.layer, how.screen));
        const QString words = QString::fromStdString(text.text);
        const double shift = text.centred ? metrics->horizontalAdvance(words) / 2 : 0;
        painter.save();
        painter.translate(at(text.x, text.y));
        painter.rotate(-text.angle);
        painter.drawText(QPointF(-shift, 0), words);
        painter.restore();
    }
    painter.restore();
}

}  // namespace stormflow::ui
