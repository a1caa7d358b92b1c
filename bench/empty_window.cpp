// The floors for start-up and memory: an empty Qt window of the program's
// size, and (built with WITH_ONE_LINE_OF_TEXT) the same window showing one
// label, which makes Qt start its font system as any window with text must.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty window"));
    window.setFixedSize(595, 403);
#ifdef WITH_ONE_LINE_OF_TEXT
    QLabel line(QStringLiteral("Расход дождевых вод"), &window);
#endif
    window.show();
    return QApplication::exec();
}
