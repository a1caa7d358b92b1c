#include "ui/fault_report.h"

#include "text/fault_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace stormflow::ui {

void ReportFault(FaultKind kind, QWidget* window) {
    QMessageBox box(QMessageBox::Warning, window->windowTitle(), QString::fromStdString(FaultMessage(kind)), QMessageBox::NoButton, window);
    box.setDefaultButton(box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole));
    // Back where the user was, to mend the input and calculate again.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    box.exec();
    window->activateWindow();
    if (focus) focus->setFocus();
}

}  // namespace stormflow::ui
