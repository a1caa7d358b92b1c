#pragma once

// The message that says how a pasted sheet checked out, within the screen:
// a long list of differences shows its first lines, and scrolls whole in the
// message's details.

#include <QString>

class QWidget;

namespace stormflow {
struct SheetCheck;
}

namespace stormflow::ui {

void ShowCheckMessage(QWidget* parent, const QString& title, const SheetCheck& check);

}  // namespace stormflow::ui
