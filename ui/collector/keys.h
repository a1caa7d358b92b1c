#pragma once

// The collector's keys, as its menus and shortcuts write them.

#include <QKeySequence>
#include <QString>

namespace stormflow::ui {

inline QKeySequence Keys(const char* keys) { return QKeySequence::fromString(QString::fromLatin1(keys)); }

}  // namespace stormflow::ui
