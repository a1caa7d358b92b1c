// The collector and the main window: the main window's rain followed until
// it is typed here, and a section sent there.

#include <QLineEdit>
#include <QMessageBox>

#include "text/captions.h"
#include "text/collector/sheet.h"
#include "text/mix_area_limit.h"
#include "ui/collector/window.h"

namespace stormflow::ui {

// Each value follows on its own: with q20 typed here and P not, only P is taken over. Texts that
// already agree leave changed false, and PutInputs is not called.
void CollectorWindow::FollowMainWindow(const std::string& q20, const std::string& P) {
    CollectorTexts texts = InputTexts();
    std::string* into[] = {&texts.q20, &texts.P};
    const std::string* from[] = {&q20, &P};
    bool changed = false;
    for (std::size_t i = 0; i < typedHere_.size(); ++i) {
        if (typedHere_[i] || *into[i] == *from[i]) continue;
        *into[i] = *from[i];
        changed = true;
    }
    // Not a change of the collector's: the main window's rain, as it stood when it was opened.
    if (changed) document_->PutInputs(texts);
}

void CollectorWindow::SendToMainWindow() {
    // The cell being edited is committed first, so that its text is in the calculation read below.
    table_->CommitOpenEditor();
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    const CollectorResult& result = calculation.result;
    const ReadCollector& read = calculation.read;
    const int row = table_->currentRow();
    // No current row gives -1, which would become a huge index when cast; it is held at 0, and the
    // test of row below still refuses it.
    const auto at = static_cast<std::size_t>(std::max(row, 0));
    const bool worked = row >= 0 && at < result.sections.size();
    const QString title = QString::fromUtf8(kToMainWindowCommand);
    if (!calculation.sheet || !worked || !result.sections.at(at).Calculated()) {
        // The reason depends on where the row stands: none chosen gives the whole table's verdict;
        // with begun at 3, row index 3 is not begun, and index 2 gives its own fault.
        const std::string why = row < 0 ? calculation.verdict : at >= calculation.begun ? kRowNotBegun : RowFaultReason(read, result, at);
        QMessageBox::information(this, title, QStringLiteral("Участок не рассчитан: %1.").arg(QString::fromStdString(why)));
        return;
    }
    const SurfaceMix area = DrainedArea(read.rows, result, at);
    // Written as a negation so that an area that is not a number is refused along with zero.
    if (!(MixArea(area) > 0.0)) {
        QMessageBox::information(this, title, QStringLiteral("К этому участку еще не стекает вода ни с одной площади."));
        return;
    }
    if (const std::optional<std::string> refusal = MixAreaRefusal(area)) {
        QMessageBox::information(this, title, QString::fromStdString(*refusal));
        return;
    }
    const WrittenTableRow* written = &calculation.sheetRows.at(at);
    // The rain goes as the boxes' texts, and tr as the written sheet's plain text for this
    // section.
    toMainWindow_({inputs_[0]->text().toStdString(), inputs_[1]->text().toStdString(), written->cells.at(section_cell::kTr).plain, area,
                   SentSectionNote(*written, result.A)});
}

}  // namespace stormflow::ui
