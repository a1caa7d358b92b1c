#pragma once

#include <QString>

class QLineEdit;

namespace stormflow::ui {

// Marks a box whose text is read otherwise than it shows, or cannot be
// taken, as Qt draws a box that holds an error, with the reason in what a
// screen reader hears for it; an empty reason takes the mark away.
void ShowMark(QLineEdit* box, const QString& reason);

}  // namespace stormflow::ui
