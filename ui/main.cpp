#include <QApplication>

#include "ui/form1.h"
#include "ui/russian_texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stormflow"));
    QGuiApplication::setDesktopFileName(QStringLiteral("stormflow"));
    stormflow::ui::InstallRussianQtTexts(app);

    stormflow::ui::Form1 form;
    form.show();
    return QApplication::exec();
}
