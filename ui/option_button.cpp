/*
 * Paints a radio button in two steps, round mark then wrapped caption, in rectangles asked of the
 * style, and ties the focus policy to the checked state.
 */
#include "ui/option_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace stormflow::ui {

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    // A new button is unchecked and toggled fires only on a change, so the starting policy must be
    // set here.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

QRect OptionButton::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton mark = option;
    mark.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, mark);

    const QRect caption = captionRect();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    QRect drawn;
    // drawn receives the bounds of the wrapped text, often smaller than caption; the focus frame
    // is built from it.
    painter.drawText(caption, kCaptionFlags, text(), &drawn);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // One pixel of air left and right of the text, cut off at the button's edge.
        focus.rect = drawn.adjusted(-1, 0, 1, 0).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace stormflow::ui
