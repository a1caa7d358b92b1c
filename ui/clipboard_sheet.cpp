#include "ui/clipboard_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "text/pasted_text.h"

namespace stormflow::ui {

namespace {

// A reading of the clipboard's HTML, then of its text where that gives none.
template <class Reading, class ReadText>
Reading ReadClipboard(Reading none, ReadText read) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return none;
    const auto readForm = [&](const QString& text, bool html) {
        // A UTF-16 unit is at least one byte of UTF-8: longer is no sheet, and is not converted.
        if (static_cast<std::size_t>(text.size()) > kPastedTextLimit) return Reading{std::nullopt, TooLongReason()};
        return read(text.toStdString(), html);
    };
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

bool ClipboardHoldsCollector() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return false;
    const auto holds = [](const QString& text, bool html) {
        return static_cast<std::size_t>(text.size()) <= kPastedTextLimit && IsCollectorSheet(text.toStdString(), html);
    };
    return (data->hasHtml() && holds(data->html(), true)) || (data->hasText() && holds(data->text(), false));
}

}  // namespace stormflow::ui
