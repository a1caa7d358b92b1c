/*
 * Fits the result of a sheet check to the screen height and shows it in a modal box, so the caller
 * waits until the user closes it.
 */
#include "ui/check_message.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "text/sheet_check.h"

namespace stormflow::ui {

void ShowCheckMessage(QWidget* parent, const QString& title, const SheetCheck& check) {
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const int height = screen ? screen->availableGeometry().height() : 600;
    // At least 1, as it divides the height left for text. With a height of 600 and a spacing of
    // 20, (600 - 220) / 20 gives 19 lines; a height of 1080 gives 43, cut to 40.
    const int lineHeight = std::max(1, QFontMetrics(parent ? parent->font() : QGuiApplication::font()).lineSpacing());
    // What the box needs besides its lines: its frame, title, buttons and margins.
    const auto lines = static_cast<std::size_t>(std::clamp((height - 220) / lineHeight, 6, 40));
    const ShortCheckMessage message = CheckMessageWithin(check, lines);
    QMessageBox box(check.Agrees() ? QMessageBox::Information : QMessageBox::Warning, title, QString::fromStdString(message.shown),
                    QMessageBox::Ok, parent);
    if (!message.details.empty()) box.setDetailedText(QString::fromStdString(message.details));
    box.exec();
}

}  // namespace stormflow::ui
