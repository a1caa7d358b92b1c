#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "calc/surface_mix.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace stormflow::ui {

// The dialog's area texts by MixPart 1..8 (element 0 is part 1).
using MixAreaTexts = std::array<QString, kMixPartCount>;

// The areas of a drained area of several kinds of surface: a row for each
// part in the options' order, roofs and asphalt apart, with its Zi and an area box in ha, and under
// them the total F and the Zmid it gives, live as the user types. A box
// that holds no plain decimal number of 0 or more is marked, with the
// reason beside it; «ОК» waits until no box is marked and the total is
// above 0. «Отмена» and Esc leave everything as it was.
class MixDialog : public QDialog {
    Q_OBJECT
public:
    // The boxes' texts; the texts of the mix that choosing one surface
    // ended, offered again by a button; A of the main window's q20 and P,
    // when they give one, for roofs and asphalt.
    MixDialog(const MixAreaTexts& areaTexts, const std::optional<MixAreaTexts>& endedMixTexts, std::optional<double> A,
              std::function<void()> showHelp, QWidget* parent);

    // The areas taken, once «ОК» is pressed.
    SurfaceMix Mix() const { return mix_; }
    QLineEdit* AreaBox(MixPart part) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads every box again: marks, reasons, the total, «ОК».
    void Update();

    std::array<QLineEdit*, kMixPartCount> boxes_{};
    std::array<QLabel*, kMixPartCount> reasons_{};
    QLabel* summary_;
    QDialogButtonBox* buttons_;
    std::optional<double> A_;
    std::function<void()> showHelp_;
    SurfaceMix mix_;
};

}  // namespace stormflow::ui
