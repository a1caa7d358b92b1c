// From pressing Enter in the area box to the five result lines painted:
// the window's whole road for one calculation, timed over many presses.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ui/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    stormflow::ui::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    auto* area = form.findChild<QLineEdit*>(QStringLiteral("Text4"));
    auto* firstRow = form.findChild<QLineEdit*>(QStringLiteral("Text5"));
    area->setText(QStringLiteral("10"));
    area->setFocus();

    std::vector<double> micros;
    for (int i = 0; i < 2000; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(area, Qt::Key_Return);
        QCoreApplication::processEvents();  // delivers the repaint of the changed boxes
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (firstRow->text().isEmpty()) return 1;
    std::sort(micros.begin(), micros.end());
    std::printf("Enter to five lines shown, %zu presses: median %.0f us, 99th percentile %.0f us (goal under 2000 us)\n",
                micros.size(), micros[micros.size() / 2], micros[micros.size() * 99 / 100]);
    return 0;
}
