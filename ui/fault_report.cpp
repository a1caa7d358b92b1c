#include "ui/fault_report.h"

#include "text/fault_text.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace stormflow::ui {

void ReportFault(FaultKind kind, QWidget* window) {
    QMessageBox box(QMessageBox::Warning, window->windowTitle(), QString::fromStdString(FaultMessage(kind)), QMessageBox::NoButton, window);
    box.setDefaultButton(box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole));
    box.exec();
}

}  // namespace stormflow::ui
