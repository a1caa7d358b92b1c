#pragma once

#include <QSize>
#include <QWidget>

namespace stormflow::ui {

// The three formulas of the method, by picture number.
enum class Formula { DesignFlow = 1, Flow = 2, RainParameter = 3 };

// Black formula on a white sheet of a fixed size, laid at the area's top-left
// corner and clipped to the area; the rest of the area shows the window's
// background. Painted at run time, so it stays sharp at any screen scale.
class FormulaPicture : public QWidget {
    Q_OBJECT
public:
    FormulaPicture(Formula formula, QWidget* parent);

    Formula formula() const { return formula_; }
    // Size of the white sheet, in device-independent pixels.
    static QSize SheetSize(Formula formula);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Formula formula_;
};

}  // namespace stormflow::ui
