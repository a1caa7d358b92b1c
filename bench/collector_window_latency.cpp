// The collector's window at the sizes users reach, driven as a user drives
// it, on the real widgets: a sheet of 100 and of 500 sections pasted in, one
// cell edited by keys (from the key to the table updated and painted), 100
// rows typed from the keyboard one after another, and the profile of a main
// collector of 500 sections.
#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QClipboard>
#include "ui/collector/section_table.h"
#include <QTest>
#include <QTemporaryDir>
#include <QComboBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "text/calculation_sheet.h"
#include "text/collector/reader.h"
#include "text/collector/sheet.h"
#include "ui/collector/profile_panel.h"
#include "ui/collector/profile_view.h"
#include "ui/collector/window.h"

namespace {

using Clock = std::chrono::steady_clock;
double MillisSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// What the sections have beside their areas: nothing, a pipe slope typed, or
// the ground level at every well (each slope proposed from them).
enum class Hydraulics { None, Pipes, Levels };

// A tree of sections as engineers type them: each node drains into one of
// the few nodes below it, two or three kinds of surface each.
std::vector<stormflow::Section> Tree(int count, Hydraulics hydraulics = Hydraulics::None) {
    std::vector<double> ground{100.0};
    std::mt19937_64 rng(35);
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    std::vector<stormflow::Section> rows;
    for (int node = 1; node <= count; ++node) {
        stormflow::Section row;
        const int down = node == 1 ? 0 : pick(std::max(0, node - 4), node - 1);
        row.name = std::to_string(node) + "–" + std::to_string(down);
        row.length = pick(40, 300);
        row.velocity = pick(70, 250) / 100.0;
        row.slope = static_cast<stormflow::SlopeClass>(pick(0, 2));
        for (int kinds = pick(2, 3); kinds > 0; --kinds) row.area.SetArea(static_cast<stormflow::MixPart>(pick(1, 8)), pick(1, 300) / 100.0);
        // Every section's pipe, its diameter chosen with the flow it gives.
        if (hydraulics == Hydraulics::Pipes) row.pipeSlope = pick(8, 100) / 10000.0;
        ground.push_back(std::round((ground[static_cast<std::size_t>(down)] + pick(-30, 300) / 10000.0 * row.length) * 100) / 100);
        if (hydraulics == Hydraulics::Levels) {
            row.groundStart = ground.back();
            if (down == 0) row.groundEnd = ground.front();
        }
        rows.push_back(row);
    }
    std::reverse(rows.begin(), rows.end());  // heads first, as a table is typed
    return rows;
}

// Accepts every message box the window shows, as a user pressing Enter.
void AcceptMessages() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    timer->start(5);
}

void Type(const QString& keys) {
    for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void PasteAndEdit(int count, Hydraulics hydraulics = Hydraulics::None) {
    stormflow::ui::CollectorWindow window("80", "1", [](const stormflow::ui::SectionForMainWindow&) {}, [] {}, nullptr);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return;
    stormflow::CollectorInputs rain{80, 1, 5, 100, 0.8};
    if (hydraulics == Hydraulics::Levels) {
        // Every slope proposed within Hmax: each diameter tried for its end, the slopes that carry sought.
        rain.depths.least = 1.6;
        rain.depths.greatest = 4;
        rain.slopes = stormflow::SlopeRule::SmallestWithinHmax;
    }
    const std::vector<stormflow::Section> rows = Tree(count, hydraulics);
    // In the hydraulic table, the form a new collector writes (and a pasted one takes).
    const stormflow::WrittenCalculation sheet =
        stormflow::WriteCollector(rain, rows, stormflow::ComputeCollector(rain, rows), stormflow::SheetForm::HydraulicTableA4);
    auto* data = new QMimeData;
    data->setHtml(QString::fromStdString(stormflow::SheetHtml(sheet)));
    QApplication::clipboard()->setMimeData(data);

    const auto pasteStart = Clock::now();
    window.PasteSheet();
    QCoreApplication::processEvents();
    const double paste = MillisSince(pasteStart);
    auto* table = window.Table();
    if (table->rowCount() != count) {
        std::printf("the paste of %d sections gave %d rows\n", count, table->rowCount());
        return;
    }
    table->setFocus();
    // Edits of l at the heads, whose change runs down the longest path.
    std::vector<double> edits;
    for (int i = 0; i < 60; ++i) {
        table->setCurrentCell(i % 10, 1);
        const auto start = Clock::now();
        Type(QString::number(100 + i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        edits.push_back(MillisSince(start));
    }
    std::sort(edits.begin(), edits.end());
    std::printf("%d sections%s: sheet pasted and checked in %.0f ms (goal under 300 ms); one edit of l, key to table: "
                "median %.1f ms, slowest %.1f ms (goal under 20 ms)\n",
                count, hydraulics == Hydraulics::Pipes ? " with pipes" : hydraulics == Hydraulics::Levels ? " with levels" : "", paste, edits[edits.size() / 2], edits.back());
}

// The same rows as a block from a spreadsheet (name, l, v, slope, areas,
// decimal commas), pasted by Ctrl+V at the first cell of a window just opened.
void PasteBlock(int count) {
    stormflow::ui::CollectorWindow window("80", "1", [](const stormflow::ui::SectionForMainWindow&) {}, [] {}, nullptr);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return;
    QString block;
    for (const stormflow::Section& row : Tree(count)) {
        block += QString::fromStdString(row.name) + '\t' + QString::number(row.length) + '\t' +
                 QString::number(row.velocity).replace('.', ',') + '\t' + QString::number(static_cast<int>(row.slope) + 1);
        for (int k = 1; k <= stormflow::kMixPartCount; ++k) {
            const double area = row.area.AreaOf(static_cast<stormflow::MixPart>(k));
            block += '\t' + (area == 0 ? QString() : QString::number(area).replace('.', ','));
        }
        block += '\n';
    }
    QApplication::clipboard()->setText(block);
    auto* table = window.Table();
    table->setFocus();
    table->setCurrentCell(0, 0);
    const auto start = Clock::now();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const double paste = MillisSince(start);
    std::printf("%d rows pasted as a block by Ctrl+V in %.0f ms (goal under 300 ms); %s\n", count, paste, window.Verdict().c_str());
}

// A main collector of 500 sections in one line, with the ground at every
// well, pasted in: its profile below the table redrawn with every edit (the
// key to the table and the profile painted), the view painted whole at the
// size it has, and the profile written as PDF and SVG.
void ProfileOfALine(int count) {
    stormflow::ui::CollectorWindow window("80", "1", [](const stormflow::ui::SectionForMainWindow&) {}, [] {}, nullptr);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return;
    std::vector<stormflow::Section> rows;
    double ground = 100;
    for (int node = 1; node <= count; ++node) {
        stormflow::Section row;
        row.name = std::to_string(node) + "–" + std::to_string(node - 1);
        row.length = 40 + node % 60;
        row.velocity = 1;
        row.slope = static_cast<stormflow::SlopeClass>(node % 3);
        row.area.SetArea(stormflow::MixPart::Roofs, 0.2 + 0.01 * (node % 7));
        if (node == 1) row.groundEnd = ground;
        ground = std::round((ground + 0.0001 * (node % 50) * row.length) * 100) / 100;
        row.groundStart = ground;
        rows.push_back(row);
    }
    std::reverse(rows.begin(), rows.end());
    stormflow::CollectorInputs rain{80, 1, 5, 100, 0.8};
    rain.depths.least = 1.6;
    const stormflow::WrittenCalculation sheet = stormflow::WriteCollector(rain, rows, stormflow::ComputeCollector(rain, rows));
    auto* data = new QMimeData;
    data->setHtml(QString::fromStdString(stormflow::SheetHtml(sheet)));
    QApplication::clipboard()->setMimeData(data);
    window.PasteSheet();
    QCoreApplication::processEvents();
    auto* table = window.Table();
    table->setFocus();
    std::vector<double> edits;
    for (int i = 0; i < 40; ++i) {
        table->setCurrentCell(0, 1);
        const auto start = Clock::now();
        Type(QString::number(60 + i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        edits.push_back(MillisSince(start));
    }
    std::sort(edits.begin(), edits.end());
    stormflow::ui::ProfileView* view = window.Profile()->View();
    const auto paintStart = Clock::now();
    view->repaint();
    const double paint = MillisSince(paintStart);
    // The drawing made anew, as a choice of the path or the scales makes it, and painted.
    const auto drawStart = Clock::now();
    emit window.Profile()->Paths()->activated(0);
    view->repaint();
    const double drawn = MillisSince(drawStart);
    QTemporaryDir folder;
    const auto pdfStart = Clock::now();
    const bool pdf = window.SaveProfileTo(folder.filePath(QStringLiteral("p.pdf")));
    const double pdfTime = MillisSince(pdfStart);
    const auto dxfStart = Clock::now();
    const bool dxf = window.SaveProfileTo(folder.filePath(QStringLiteral("p.dxf")));
    const double dxfTime = MillisSince(dxfStart);
    const auto svgStart = Clock::now();
    const bool svg = window.SaveProfileTo(folder.filePath(QStringLiteral("p.svg")));
    const double svgTime = MillisSince(svgStart);
    std::printf("a profile of %zu sections in one line: an edit of l at its head, key to table and profile: median %.1f ms, slowest %.1f ms "
                "(goal under 20 ms); the view painted in sight in %.1f ms, its drawing (%.0f × %.0f mm) made and painted in %.1f ms (goal under 50 ms); "
                "PDF %s in %.0f ms, DXF %s in %.0f ms, SVG %s in %.0f ms (goal under 1 s each)\n",
                view->Drawing().sections.size(), edits[edits.size() / 2], edits.back(), paint, view->Drawing().width, view->Drawing().height, drawn,
                pdf ? "written" : "NOT written", pdfTime, dxf ? "written" : "NOT written", dxfTime, svg ? "written" : "NOT written", svgTime);
}

// 100 rows typed as an engineer types them: l, v, the slope key and two
// areas, Tab after each but the last, then Enter: the next row's l, the
// row added with its name proposed.
void TypeRows(int count) {
    stormflow::ui::CollectorWindow window("80", "1", [](const stormflow::ui::SectionForMainWindow&) {}, [] {}, nullptr);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return;
    auto* table = window.Table();
    table->setFocus();
    table->setCurrentCell(0, 1);
    double slowest = 0;
    int keys = 0;
    const auto start = Clock::now();
    for (int r = 0; r < count; ++r) {
        const QString cells[] = {QString::number(50 + r), QStringLiteral("1.2"), QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("0.25")};
        for (const QString& cell : cells) {
            const auto key = Clock::now();
            Type(cell);
            QTest::keyClick(QApplication::focusWidget(), &cell == &cells[4] ? Qt::Key_Return : Qt::Key_Tab);
            QCoreApplication::processEvents();
            slowest = std::max(slowest, MillisSince(key));
            keys += static_cast<int>(cell.size()) + 1;
        }
    }
    std::printf("%d rows typed (%d keys) in %.1f s; the slowest cell from its first key to the next cell: %.1f ms; %s\n", count, keys,
                MillisSince(start) / 1000, slowest, window.Verdict().c_str());
}

}  // namespace

// The sizes to paste may be given: collector_window_latency 30 100.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AcceptMessages();
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {100, 500};
    for (const int count : counts) PasteAndEdit(count);
    PasteAndEdit(counts.back(), Hydraulics::Pipes);
    PasteAndEdit(counts.back(), Hydraulics::Levels);
    for (const int count : counts) PasteBlock(count);
    TypeRows(100);
    ProfileOfALine(counts.back());
    return 0;
}
