#include "ui/marked_box.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace stormflow::ui {

namespace {

// A marked box's background.
const QColor kMarkedBase(0xff, 0xe4, 0xe1);

}  // namespace

void ShowMark(QLineEdit* box, const QString& reason) {
    QPalette palette;  // the application's own, for a box that is not marked
    if (!reason.isEmpty()) palette.setColor(QPalette::Base, kMarkedBase);
    box->setPalette(palette);
    box->setAccessibleDescription(reason);
}

}  // namespace stormflow::ui
