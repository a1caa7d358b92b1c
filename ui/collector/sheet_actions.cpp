// The collector's sheet on the clipboard: copied as the calculation's
// record, and a sheet pasted in place of the table, checked.

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

#include "text/calculation_sheet.h"
#include "text/collector/reader.h"
#include "text/collector/table.h"
#include "ui/check_message.h"
#include "ui/clipboard_sheet.h"
#include "ui/collector/columns.h"
#include "ui/collector/window.h"

namespace stormflow::ui {

void CollectorWindow::CopySheet() {
    table_->CommitOpenEditor();
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    // A sheet is a record: not of a table with cells that say something else than was read.
    if (!calculation.read.AllRowsWhole()) {
        QMessageBox::information(this, QStringLiteral("Копировать расчет"),
                                 QStringLiteral("В таблице есть выделенные или незаполненные ячейки (lp, vp): исправьте и "
                                                "заполните их, и расчет можно будет скопировать. Первая из них — %1.")
                                     .arg(QString::fromStdString(FirstUnwholeCell(calculation.read, document_->Rows()))));
        return;
    }
    if (const std::optional<std::size_t> row = HeadTimeNotTaken()) {
        QMessageBox::information(this, QStringLiteral("Копировать расчет"),
                                 QStringLiteral("Участок «%1»: %2. Очистите его tcon, lcan и vcan, и расчет можно будет скопировать.")
                                     .arg(QString::fromStdString(document_->Rows().at(*row).name), QString::fromUtf8(kHeadTimeNotTaken)));
        return;
    }
    if (!calculation.sheet) {
        QMessageBox::information(this, QStringLiteral("Копировать расчет"),
                                 QString::fromStdString(calculation.verdict) + QStringLiteral(": копировать нечего."));
        return;
    }
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(SheetText(*calculation.sheet)));
    data->setHtml(QString::fromStdString(SheetHtml(*calculation.sheet)));
    QApplication::clipboard()->setMimeData(data);
    uncopied_ = false;
}

void CollectorWindow::PasteSheet() {
    table_->CommitOpenEditor();
    const QString title = QStringLiteral("Вставить расчет");
    const CollectorReading reading = ReadClipboardCollector();
    if (!reading.sheet) {
        QMessageBox::warning(this, title, QString::fromStdString(reading.reason));
        return;
    }
    if (uncopied_ && QMessageBox::question(this, title,
                                           QStringLiteral("Заменить таблицу расчетом из буфера обмена? Изменения таблицы, "
                                                          "не скопированные и не сохраненные в файл, будут потеряны."),
                                           QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Yes) {
        return;
    }
    const PastedCollector& sheet = *reading.sheet;
    // One step: Ctrl+Z takes the table it replaced back whole.
    CalculateTypedInputs();
    document_->TakeTable(sheet.inputs, sheet.rows);
    typedHere_ = {true, true};  // the table's own rain
    table_->setFocus();
    // The table is now that of a sheet the user holds; not of its file.
    uncopied_ = false;
    ShowCheckMessage(this, title, CheckCollectorSheet(sheet));
}

}  // namespace stormflow::ui
