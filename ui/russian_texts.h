#pragma once

class QCoreApplication;

namespace stormflow::ui {

// Loads Qt's own Russian texts (context menus of the boxes and the like),
// whatever the system's language. Returns whether they were found.
bool InstallRussianQtTexts(QCoreApplication& app);

}  // namespace stormflow::ui
