#pragma once

#include <QRadioButton>

namespace stormflow::ui {

// A radio button whose caption wraps at word boundaries inside the button's
// rectangle, beside its round mark; the whole rectangle takes clicks. Of a
// group of them only the selected one is a tab stop, so that Tab moves past
// the group and the arrow keys move within it.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);

    // Where the caption is drawn.
    QRect captionRect() const;
    static constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace stormflow::ui
