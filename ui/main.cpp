#include <QApplication>

#include "ui/collector/window.h"
#include "ui/form1.h"
#include "ui/russian_texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stormflow"));
    // Wayland finds the icon through the desktop file of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(STORMFLOW_APP_ID));
    stormflow::ui::InstallRussianQtTexts(app);

    stormflow::ui::Form1 form;
    form.show();
    // stormflow FILE: the collector kept in that file, in the collector's window.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() >= 2 && !arguments.at(1).isEmpty()) {
        form.ShowCollector();
        form.Collector()->OpenFile(arguments.at(1));
    }
    return QApplication::exec();
}
