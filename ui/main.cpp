#include <QApplication>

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
    return QApplication::exec();
}
