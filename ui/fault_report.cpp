#include "ui/fault_report.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace stormflow::ui {

QString FaultMessage(FaultKind kind) {
    switch (kind) {
    case FaultKind::InvalidArgument:
        return QStringLiteral(
            "Ошибка расчета: недопустимый аргумент.\n\n"
            "Обычно причина в исходных данных: P равно нулю, отрицательно или меньше 1/150 (0.0067), "
            "либо отрицательны q20 или tr.");
    case FaultKind::DivisionByZero:
        return QStringLiteral(
            "Ошибка расчета: деление на ноль.\n\n"
            "Обычно причина в том, что продолжительность дождя tr равна нулю.");
    case FaultKind::Overflow:
        return QStringLiteral(
            "Ошибка расчета: переполнение.\n\n"
            "Обычно причина в том, что tr равно нулю вместе с F или q20, "
            "либо в одном из полей слишком большое число.");
    }
    return {};
}

void ReportFault(FaultKind kind, QWidget* window) {
    QMessageBox box(QMessageBox::Warning, window->windowTitle(), FaultMessage(kind), QMessageBox::NoButton, window);
    box.setDefaultButton(box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole));
    box.exec();
}

}  // namespace stormflow::ui
