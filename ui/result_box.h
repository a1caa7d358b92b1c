#pragma once

#include <QLineEdit>

namespace stormflow::ui {

// A result line: read-only, its whole line its text. Where the line is
// wider than the box, the caption gives way (cut short with "…") and the
// value after it is drawn whole; the tooltip and a screen reader keep the
// whole line.
class ResultBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ResultBox(QWidget* parent);

    // What the box draws: the line, or its caption cut short and its value whole.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width the line's text has inside the frame.
    QRect TextRect() const;
};

}  // namespace stormflow::ui
