#include "ui/russian_texts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace stormflow::ui {

bool InstallRussianQtTexts(QCoreApplication& app) {
    // Built into the program (ui/CMakeLists.txt), so that a program copied
    // anywhere, on any system, has them.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/qtbase_ru.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace stormflow::ui
