// The collector as a file: a new one, opened, saved; and what may be lost first.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include "text/captions.h"
#include "text/collector/file.h"
#include "text/collector/profile_svg.h"
#include "text/pasted_text.h"
#include "ui/check_message.h"
#include "ui/collector/columns.h"
#include "ui/collector/window.h"

namespace stormflow::ui {

namespace {

// Where a first file is looked for and saved: the user's documents, or the
// home folder where there is no such folder (never the folder the program
// was started in).
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Why a file could not be read or written, as a user can act on it; the
// system's own words where none of these is the cause.
QString FileProblem(const QFileDevice& file, const QString& path, bool writing) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists()) return QStringLiteral("папки «%1» нет").arg(folderName);
    if (info.isDir()) return QStringLiteral("это папка, а не файл");
    if (!writing && !info.exists()) return QStringLiteral("такого файла нет");
    if (!writing && !info.isReadable()) return QStringLiteral("нет права чтения файла");
    if (writing && info.exists() && !info.isWritable()) return QStringLiteral("файл только для чтения");
    if (writing && !folder.isWritable()) return QStringLiteral("нет права записи в папку «%1»").arg(folderName);
    return file.errorString();
}

}  // namespace

void CollectorWindow::ShowFileInTitle() {
    // The file's name first, as desktop programs write it; the mark while it is not saved.
    const QString title = QString::fromUtf8(kCollectorWindowTitle);
    const QString& path = document_->Path();
    setWindowTitle(path.isEmpty() ? title + QStringLiteral("[*]") : QFileInfo(path).fileName() + QStringLiteral("[*] — ") + title);
    setWindowModified(!document_->IsSaved() || InputsTypedSinceCalculation());
}

bool CollectorWindow::MayReplaceUnsaved(const QString& title) {
    table_->CommitOpenEditor();
    CalculateTypedInputs();
    if (!isWindowModified()) return true;
    QMessageBox box(QMessageBox::Question, title, QStringLiteral("Таблица коллектора изменена и не сохранена в файл. Сохранить изменения?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    // What the button does, as office programs name it (Qt's own Russian says «Отклонить»).
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (answer == QMessageBox::Save) return Save();
    return answer == QMessageBox::Discard;
}

bool CollectorWindow::MayClose() {
    if (!isWindowModified()) return true;
    show();
    raise();
    activateWindow();
    return MayReplaceUnsaved(QString::fromUtf8(kCollectorWindowTitle));
}

void CollectorWindow::NewCollector() {
    if (!MayReplaceUnsaved(QStringLiteral("Новый коллектор"))) return;
    // A history of its own: nothing before it can be undone.
    document_->Start(StartingInputs(inputs_[0]->text().toStdString(), inputs_[1]->text().toStdString()), {FirstSection()}, QString());
    typedHere_ = {};  // the main window's rain again
    uncopied_ = false;
    MakeCurrent(0, kLength);
    table_->setFocus();
    ShowFileInTitle();
}

QString CollectorWindow::DialogFolder() const {
    // The current file's folder; after New, the one last opened or saved in; at first, the documents.
    if (!document_->Path().isEmpty()) return QFileInfo(document_->Path()).absolutePath();
    return !lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir() ? lastFolder_ : DocumentsFolder();
}

void CollectorWindow::OpenWithDialog() {
    const QString title = QStringLiteral("Открыть расчет коллектора");
    if (!MayReplaceUnsaved(title)) return;
    const QString chosen = QFileDialog::getOpenFileName(this, title, DialogFolder(), QString::fromUtf8(kCollectorFileFilter));
    if (!chosen.isEmpty()) OpenFile(chosen);
}

bool CollectorWindow::OpenFile(const QString& path) {
    const QString title = QStringLiteral("Открыть расчет коллектора");
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, title, QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(name, FileProblem(file, path, false)));
        return false;
    }
    // Never more than a collector's file can be: a longer one is refused as such.
    const QByteArray bytes = file.read(static_cast<qint64>(kPastedTextLimit) + 1);
    const CollectorFileReading reading = ReadCollectorFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.file) {
        // The reason goes on after the colon, in lower case.
        QString reason = QString::fromStdString(reading.reason);
        if (!reason.isEmpty()) reason[0] = reason[0].toLower();
        QMessageBox::warning(this, title, QStringLiteral("Файл «%1» не открыт: %2.").arg(name, reason));
        return false;
    }
    // A history of its own, saved as it is: nothing before it can be undone.
    table_->CommitOpenEditor();
    document_->Start(reading.file->inputs, reading.file->rows, QFileInfo(path).absoluteFilePath());
    lastFolder_ = QFileInfo(path).absolutePath();
    typedHere_ = {true, true};  // the table's own rain
    uncopied_ = false;
    if (!document_->Rows().empty()) MakeCurrent(0, kLength);
    table_->setFocus();
    ShowFileInTitle();
    if (reading.file->sheet) {
        SheetCheck check = CheckCollectorSheet(*reading.file->sheet);
        if (!reading.file->note.empty()) check.notes.insert(check.notes.begin(), reading.file->note);
        // Every value agreeing is said in the status line; a box only for what disagrees.
        if (check.Agrees() && check.notes.empty()) {
            status_->setText(QString::fromStdString(CheckMessage(check)));
        } else {
            ShowCheckMessage(this, title, check);
        }
    }
    return true;
}

bool CollectorWindow::Save() { return document_->Path().isEmpty() ? SaveAs() : SaveTo(document_->Path()); }

bool CollectorWindow::SaveAs() {
    table_->CommitOpenEditor();
    const QString& current = document_->Path();
    const QString start = current.isEmpty() ? QDir(DialogFolder()).filePath(QStringLiteral("Коллектор.html")) : current;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить расчет коллектора"), start, QString::fromUtf8(kCollectorFileFilter));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".") + QString::fromLatin1(kCollectorFileSuffix);
    return SaveTo(path);
}

bool CollectorWindow::SaveTo(const QString& path) {
    table_->CommitOpenEditor();
    CalculateTypedInputs();
    const QString title = QStringLiteral("Сохранить расчет коллектора");
    const QString name = QFileInfo(path).fileName();
    // The sheet where it is a record, as it is copied; else the cells as typed.
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    const bool record = calculation.sheet && IsCollectorRecord(calculation.read, calculation.result);
    const std::string profile = record ? MainCollectorSvg(calculation.read.rows, calculation.result, calculation.sheetRows) : std::string();
    const std::string html =
        CollectorFileHtml(document_->Inputs(), document_->Rows(), record ? &*calculation.sheet : nullptr, calculation.verdict, profile);
    // Written beside the file and put in its place whole: a failed save leaves the file as it was.
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses is seen by the write itself. A
    // buffered one would fail only as commit() closes the file, which does
    // not count it, and would put the cut file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        QMessageBox::warning(this, title, QStringLiteral("Не удалось сохранить файл «%1»: %2. Таблица осталась в окне.").arg(name, FileProblem(file, path, true)));
        return false;
    }
    const qint64 written = file.write(html.data(), static_cast<qint64>(html.size()));
    if (written != static_cast<qint64>(html.size()) || file.error() != QFileDevice::NoError || !file.commit()) {
        QMessageBox::warning(this, title,
                             QStringLiteral("Не удалось сохранить файл «%1»: запись не закончена — возможно, на диске нет места (%2). "
                                            "Прежний файл не изменен, таблица осталась в окне.")
                                 .arg(name, file.errorString()));
        return false;
    }
    document_->MarkSaved(QFileInfo(path).absoluteFilePath());
    lastFolder_ = QFileInfo(path).absolutePath();
    uncopied_ = false;
    ShowFileInTitle();
    return true;
}

}  // namespace stormflow::ui
