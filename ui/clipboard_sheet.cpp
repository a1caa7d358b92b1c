#include "ui/clipboard_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "text/pasted_text.h"

namespace stormflow::ui {

namespace {

SheetReading Read(const QString& text, bool html) {
    // A UTF-16 unit is at least one byte of UTF-8: longer is no sheet, and is not converted.
    if (static_cast<std::size_t>(text.size()) > kPastedTextLimit) return {std::nullopt, TooLongReason()};
    return ReadSheet(text.toStdString(), html);
}

}  // namespace

SheetReading ReadClipboardSheet() {
    SheetReading reading{std::nullopt, kNoSheetReason};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return reading;
    if (data->hasHtml()) reading = Read(data->html(), true);
    if (!reading.sheet && data->hasText()) reading = Read(data->text(), false);
    return reading;
}

}  // namespace stormflow::ui
