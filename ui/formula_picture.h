#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

#include "text/formula_text.h"

namespace stormflow::ui {

// Black formula on a white sheet of a fixed size, laid at the area's top-left
// corner and clipped to the area; the rest of the area shows the window's
// background. Painted at run time, so it stays sharp at any screen scale.
// Its tooltip and what a screen reader hears (the formula's title as name,
// the description) come from whoever owns it, made when they are asked for.
class FormulaPicture : public QWidget {
    Q_OBJECT
public:
    using Describer = std::function<QString(Formula)>;

    FormulaPicture(Formula formula, QWidget* parent);

    Formula formula() const { return formula_; }
    // Size of the white sheet, in device-independent pixels.
    static QSize SheetSize(Formula formula);

    void setDescriber(Describer describer) { describer_ = std::move(describer); }
    QString description() const;

signals:
    // The description has changed; a screen reader is told.
    void descriptionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void TellScreenReader();

    Formula formula_;
    Describer describer_;
};

}  // namespace stormflow::ui
