#include "ui/clipboard_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "text/pasted_text.h"

namespace stormflow::ui {

namespace {

// The clipboard's text as UTF-8 for the readers, which refuse what is too
// long. A UTF-16 unit is at least one byte of UTF-8, so no more than one
// unit beyond the limit is converted: a text that long is refused as such.
std::string Utf8Within(const QString& text) {
    return text.left(static_cast<qsizetype>(kPastedTextLimit) + 1).toStdString();
}

// A reading of the clipboard's HTML, then of its text where that gives none.
template <class Reading, class ReadText>
Reading ReadClipboard(Reading none, ReadText read) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return none;
    const auto readForm = [&](const QString& text, bool html) { return read(Utf8Within(text), html); };
    Reading reading = none;
    if (data->hasHtml()) reading = readForm(data->html(), true);
    if (!reading.sheet && data->hasText()) reading = readForm(data->text(), false);
    return reading;
}

}  // namespace

SheetReading ReadClipboardSheet() {
    return ReadClipboard(SheetReading{std::nullopt, kNoSheetReason}, [](const std::string& text, bool html) { return ReadSheet(text, html); });
}

CollectorReading ReadClipboardCollector() {
    return ReadClipboard(CollectorReading{std::nullopt, kNoCollectorReason},
                         [](const std::string& text, bool html) { return ReadCollectorSheet(text, html); });
}

BlockReading ReadClipboardBlock() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The text a spreadsheet copies holds each cell as it is; its HTML, as it is shown.
    if (data && data->hasText() && !data->text().isEmpty()) return ReadCellBlock(Utf8Within(data->text()), false);
    if (data && data->hasHtml()) return ReadCellBlock(Utf8Within(data->html()), true);
    return {std::nullopt, "В буфере обмена нет ячеек"};
}

void PutBlockOnClipboard(const CellBlock& block) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(CellBlockText(block)));
    data->setHtml(QString::fromStdString(CellBlockHtml(block)));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardHoldsCollector() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return false;
    const auto holds = [](const QString& text, bool html) { return IsCollectorSheet(Utf8Within(text), html); };
    return (data->hasHtml() && holds(data->html(), true)) || (data->hasText() && holds(data->text(), false));
}

}  // namespace stormflow::ui
