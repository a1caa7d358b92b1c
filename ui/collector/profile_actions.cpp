// The collector's profile to files: «Файл → Профиль в PDF…», «… в DXF…» and
// «… в SVG…», each of the path the profile below the table shows.

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSaveFile>

#include "text/collector/profile_dxf.h"
#include "text/collector/profile_svg.h"
#include "ui/collector/profile_panel.h"
#include "ui/collector/profile_pdf.h"
#include "ui/collector/window.h"

namespace stormflow::ui {

// The path's extension alone picks the format, in either case of letters: "a.PDF" gives a PDF,
// "a.dxf" a DXF, and anything else an SVG. The outcome is told to the user here, and the result
// says whether the file was written.
bool CollectorWindow::SaveProfileTo(const QString& path) {
    const QString title = QStringLiteral("Профиль коллектора");
    const ProfileDrawing& drawing = profile_->Drawing();
    if (drawing.sections.empty()) {
        QMessageBox::information(this, title, QStringLiteral("Профиля нет: введите отметки земли и Hmin или hпр, чтобы трубы легли по отметкам."));
        return false;
    }
    const QString name = QDir::toNativeSeparators(path);
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        // A PDF is made of the sheets the panel gives for a width, not of the single drawing the
        // other two formats take.
        const ProfilePdf pdf = WriteProfilePdf([this](double width) { return profile_->Sheets(width); }, path, profile_->Sheet());
        if (!pdf.written) QMessageBox::warning(this, title, QStringLiteral("Не удалось записать файл «%1».").arg(name));
        if (pdf.written) status_->setText(QStringLiteral("Профиль записан в «%1»: листов %2").arg(name).arg(pdf.pages));
        return pdf.written;
    }
    // Written beside the file and put in its place whole, as the collector's own file is.
    const bool dxf = QFileInfo(path).suffix().compare(QStringLiteral("dxf"), Qt::CaseInsensitive) == 0;
    const std::string svg = dxf ? ProfileDxf(drawing) : ProfileSvg(drawing);
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size()) &&
                         file.commit();
    if (!written) QMessageBox::warning(this, title, QStringLiteral("Не удалось записать файл «%1»: %2.").arg(name, file.errorString()));
    else status_->setText(QStringLiteral("Профиль записан в «%1»").arg(name));
    return written;
}

// The open cell is committed before the dialog, so that the profile written includes what was just
// typed. The suffix, "pdf" for example, serves as the caption and filter in capitals, "PDF
// (*.pdf)", and as the extension of the suggested name.
void CollectorWindow::SaveProfileWithDialog(const char* suffix) {
    table_->CommitOpenEditor();
    const QString kind = QString::fromLatin1(suffix).toUpper();
    const QString start = QDir(DialogFolder()).filePath(QStringLiteral("Профиль.") + QString::fromLatin1(suffix));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Профиль в %1").arg(kind), start,
                                                QStringLiteral("%1 (*.%2)").arg(kind, QString::fromLatin1(suffix)));
    if (path.isEmpty()) return;
    // Without this a bare name chosen for a DXF would be written as SVG, since SaveProfileTo goes
    // by the extension. One the user typed is kept, and so outranks the command's own format.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QString::fromLatin1(suffix);
    SaveProfileTo(path);
}

}  // namespace stormflow::ui
