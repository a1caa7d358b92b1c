#include "ui/result_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace stormflow::ui {

namespace {

// The room QLineEdit leaves on each side of its text inside its contents.
constexpr int kTextMargin = 2;

}  // namespace

ResultBox::ResultBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);  // nothing reads them, but a line can be selected and copied
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QRect ResultBox::TextRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return contents.adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QString ResultBox::ShownText() const {
    const QString line = text();
    const QFontMetrics metrics = fontMetrics();
    const int room = TextRect().width();
    if (metrics.horizontalAdvance(line) <= room) return line;
    // The value follows the caption's last blank: "…, л/с  40428.2", "…, л/с -726.05".
    const qsizetype cut = line.lastIndexOf(QLatin1Char(' '));
    if (cut < 0) return metrics.elidedText(line, Qt::ElideRight, room);
    const QString value = line.mid(cut);
    const int valueWidth = metrics.horizontalAdvance(value);
    // A value wider than the box itself (hundreds of digits) shows its start.
    if (valueWidth + metrics.horizontalAdvance(QStringLiteral("…")) > room) {
        return metrics.elidedText(line.mid(cut + 1), Qt::ElideRight, room);
    }
    return metrics.elidedText(line.left(cut), Qt::ElideRight, room - valueWidth) + value;
}

void ResultBox::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // In the colour of the line's state: grey while out of date.
    painter.setPen(palette().color(QPalette::Text));
    // Where QLineEdit sets its own line: centred as it centres it, on its baseline.
    const QRect room = TextRect();
    const QFontMetrics metrics = fontMetrics();
    const int top = room.y() + (room.height() - metrics.height() + 1) / 2;
    painter.setClipRect(room);
    painter.drawText(QPoint(room.x(), top + metrics.ascent()), shown);
}

}  // namespace stormflow::ui
