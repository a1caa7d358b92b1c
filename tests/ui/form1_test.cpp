#include <array>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QPainter>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "text/pasted_text.h"
#include "text/calculation_sheet.h"
#include "text/captions.h"
#include "text/collector/file.h"
#include "text/collector/table.h"
#include "text/collector/sheet.h"
#include "text/fault_text.h"
#include "text/result_report.h"
#include "ui/collector/profile_panel.h"
#include "ui/collector/profile_view.h"
#include "ui/collector/window.h"
#include "ui/fault_report.h"
#include "ui/form1.h"
#include "ui/form_layout.h"
#include "ui/formula_pen.h"
#include "ui/formula_picture.h"
#include "ui/help_window.h"
#include "ui/mix_dialog.h"
#include "ui/option_button.h"
#include "ui/result_box.h"
#include "ui/russian_texts.h"

using namespace stormflow;
using namespace stormflow::ui;

namespace {

// The five lines the core writes for these inputs, as the window must show them.
class LineKeeper : public ResultSink {
public:
    explicit LineKeeper(std::string duration) : duration_(std::move(duration)) {}
    void SetResultLine(int /*row*/, const std::string& text) override { lines << QString::fromStdString(text); }
    std::string ReadDurationText() const override { return duration_; }
    QStringList lines;

private:
    std::string duration_;
};

QStringList CoreLines(const RunoffInputs& in, const std::optional<SurfaceMix>& mix = std::nullopt) {
    LineKeeper keeper(QString::number(in.tr, 'g', 17).toStdString());
    WriteResultReport(mix ? ComputeRunoff(in, *mix) : ComputeRunoff(in), keeper);
    return keeper.lines;
}

// A check's message that every value agrees, whatever their count: «Расчет
// проверен: все 46 значений совпадают», «… 21 значение совпадает».
bool AllAgree(const QString& message) {
    static const QRegularExpression kAgree(QStringLiteral("^Расчет проверен: (все )?\\d+ значени(е|я|й) совпада(ет|ют)$"));
    return kAgree.match(message).hasMatch();
}

// A cell of the collector's table as its view shows it: its text, tooltip,
// mark and font, from the model the view reads.
struct ShownCell {
    QModelIndex index;
    QString text() const { return index.data(Qt::DisplayRole).toString(); }
    QString toolTip() const { return index.data(Qt::ToolTipRole).toString(); }
    QBrush background() const { return index.data(Qt::BackgroundRole).value<QBrush>(); }
    QFont font() const { return index.data(Qt::FontRole).value<QFont>(); }
    Qt::ItemFlags flags() const { return index.flags(); }
    QVariant data(int role) const { return index.data(role); }
    const ShownCell* operator->() const { return this; }
};
ShownCell Item(const QAbstractItemView* table, int row, int column) { return {table->model()->index(row, column)}; }
QString HeadOf(const QAbstractItemView* table, int column) { return table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); }
QString HeadTipOf(const QAbstractItemView* table, int column) { return table->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(); }

// What a message box showed, and what the window showed behind it.
struct SeenMessage {
    bool shown = false;
    int count = 0;  // how many boxes came up, one after another
    QString title, text, details;
    QStringList buttons;
    QString firstResultBehind;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Whether text drawn in the room as the control draws it leaves ink only
// inside the room: drawn on a larger canvas, so that nothing is cut away
// before it is looked at.
bool InkFits(const QFont& font, const QRect& room, int flags, const QString& text) {
    const int margin = 40;
    QImage canvas(room.width() + 2 * margin, room.height() + 2 * margin, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(margin, margin, room.width(), room.height()), flags, text);
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qGray(canvas.pixel(x, y)) < 160) ink |= QRect(x - margin, y - margin, 1, 1);
        }
    }
    if (!QRect(QPoint(0, 0), room.size()).contains(ink)) {
        qWarning() << "ink" << ink << "outside" << room.size() << "for" << text;
        return false;
    }
    return !ink.isEmpty();
}

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form;

    template <class T>
    T* Control(const QString& name) const {
        T* control = form->findChild<T*>(name);
        if (!control) qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLineEdit* Text(int n) const { return Control<QLineEdit>(QStringLiteral("Text%1").arg(n)); }
    OptionButton* Option(int n) const { return Control<OptionButton>(QStringLiteral("Option%1").arg(n)); }
    QPushButton* Command(int n) const { return Control<QPushButton>(QStringLiteral("Command%1").arg(n)); }

    FormulaPicture* Picture(int n) const { return Control<FormulaPicture>(QStringLiteral("Picture%1").arg(n)); }

    void CalculateWorkedExample() {
        Text(4)->setText("10");
        Command(1)->click();
    }

    static void PressCopyKeys(QWidget* where) { QTest::keyClick(where, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }

    // Opens a box's context menu as a right click does.
    static QMenu* OpenContextMenu(QLineEdit* box) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
        QCoreApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) qFatal("no context menu");
        return menu;
    }

    // Shows the result box's context menu, returns whether its copy item
    // was enabled and, when asked, triggers it; the menu is closed after.
    bool CopyItemEnabled(QLineEdit* box, bool trigger = false, QStringList* others = nullptr) {
        QMenu* menu = OpenContextMenu(box);
        auto* copy = menu->findChild<QAction*>(QStringLiteral("copyCalculation"));
        if (!copy) qFatal("no copy item");
        const bool enabled = copy->isEnabled();
        for (QAction* action : menu->actions()) {
            if (others && action != copy && !action->isSeparator()) *others << action->text();
        }
        if (trigger) copy->trigger();
        menu->close();
        return enabled;
    }

    // The item of a box's context menu with this object name; null if none.
    // The menu is closed after; its other items' texts go to others.
    QString TriggerMenuItem(QLineEdit* box, const QString& item, QStringList* order = nullptr) {
        QMenu* menu = OpenContextMenu(box);
        QString text;
        for (QAction* action : menu->actions()) {
            if (order && !action->isSeparator()) *order << action->objectName();
            if (action->objectName() == item) text = action->text();
        }
        menu->close();
        if (QAction* action = menu->findChild<QAction*>(item)) action->trigger();
        return text;
    }

    // A box's context menu as its items' object names (or texts), "|" for a separator.
    QStringList MenuItems(QLineEdit* box) {
        QMenu* menu = OpenContextMenu(box);
        QStringList items;
        for (QAction* action : menu->actions()) {
            items << (action->isSeparator() ? QStringLiteral("|")
                                            : action->objectName().isEmpty() ? action->text() : action->objectName());
        }
        menu->close();
        return items;
    }

    // Clicks the link with this text in the help, as a user does with the
    // mouse: scrolled into view, then pressed and released on it.
    static void ClickLink(QTextBrowser* browser, const QString& text) {
        const QTextCursor found = browser->document()->find(text);
        if (found.isNull() || !found.charFormat().isAnchor()) qFatal("no link %s", qPrintable(text));
        browser->setTextCursor(found);
        browser->ensureCursorVisible();
        QTextCursor middle = found;
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        const QPoint at = browser->cursorRect(middle).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    }

    static QString TipOf(QWidget* widget) {
        QHelpEvent help(QEvent::ToolTip, widget->rect().center(), widget->mapToGlobal(widget->rect().center()));
        QCoreApplication::sendEvent(widget, &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    }

    static QString DescriptionOf(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    }

    // Runs the action that opens the mix dialog; once the dialog is up, act
    // works in it and must end it. Whether it was shown, and its title.
    QString WithMixDialog(const std::function<void()>& open, const std::function<void(MixDialog*)>& act) {
        QString title;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<MixDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            title = dialog->windowTitle();
            act(dialog);
            if (dialog->isVisible()) {
                dialog->reject();
                QTest::qFail("the dialog stayed open", __FILE__, __LINE__);
            }
        });
        poll.start();
        open();
        poll.stop();
        // As a window system does when a dialog closes: its owner is active again.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) QTest::qFail("the window is not active again", __FILE__, __LINE__);
        return title;
    }

    // Types the areas (by part 1..8; empty or left out leaves the box empty)
    // into the dialog as a user does, and presses Enter.
    static void TypeAreas(MixDialog* dialog, const std::array<const char*, kMixPartCount>& areas) {
        for (int k = 1; k <= kMixPartCount; ++k) {
            QLineEdit* box = dialog->AreaBox(static_cast<MixPart>(k));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            if (areas[k - 1]) QTest::keyClicks(box, areas[k - 1]);
        }
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    }

    // Ctrl+Shift+F where the focus is: in the window, wherever it stands.
    void OpenMixByKeys() {
        QWidget* at = form->focusWidget() ? form->focusWidget() : form.get();
        QTest::keyClick(at, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Roofs 6 ha, lawns 3, gravel paths 1 (typed with a comma: 1,0).
    void PutBlockMix() {
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) { TypeAreas(d, {"3", "", "1,0", "", "", "", "6"}); });
    }

    // What the window shows of its surface: the options' captions and
    // choices, the heading, F and whether it takes typing.
    QStringList SurfaceState() const {
        QStringList state;
        for (int k = 1; k <= kSurfaceKindCount; ++k) state << Option(k)->text() + (Option(k)->isChecked() ? "*" : "");
        state << Control<QLabel>("Label3")->text() << Text(4)->text() << (Text(4)->isReadOnly() ? "read-only" : "typed");
        return state;
    }

    void PutMarkerOnClipboard() { QApplication::clipboard()->setText(QStringLiteral("marker")); }

    QStringList ResultLines() const {
        QStringList lines;
        for (int n = 5; n <= 9; ++n) lines << Text(n)->text();
        return lines;
    }

    // A message box that no test asked for: failed at once with its text and
    // closed, so that the test goes on instead of waiting for ctest's timeout.
    QTimer modalGuard;
    bool expectingMessage = false;
    void StartModalGuard() {
        modalGuard.setInterval(50);
        connect(&modalGuard, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || expectingMessage) return;
            const QString text = box->text();
            box->reject();
            QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__, __LINE__);
        });
        modalGuard.start();
    }

    // Runs the action; a message box it opens is read and dismissed, by
    // that button where one is given.
    SeenMessage WhileMessageShown(const std::function<void()>& action, QMessageBox::StandardButton press = QMessageBox::NoButton) {
        const QScopedValueRollback<bool> expecting(expectingMessage, true);
        SeenMessage seen;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.shown = true;
            ++seen.count;
            seen.icon = box->icon();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.details = box->detailedText();
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
            seen.firstResultBehind = Text(5)->text();
            if (press != QMessageBox::NoButton && box->button(press)) {
                box->button(press)->click();
            } else {
                box->accept();
            }
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }

    // The collector's window, opened by its keys from the main window.
    CollectorWindow* OpenCollector() {
        QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        CollectorWindow* collector = form->Collector();
        // The window manager's activation comes after the window is shown.
        if (!collector || !QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; })) {
            qFatal("the collector's window did not open");
        }
        return collector;
    }

    // Keys as a user types them, each to the widget that has the focus.
    static void TypeKeys(const QString& keys) {
        for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // One of the collector's input boxes typed over, and left by Enter; an
    // empty text clears it.
    static void TypeIntoBox(CollectorWindow* collector, int box, const char* text) {
        collector->InputBox(box)->setFocus();
        collector->InputBox(box)->selectAll();
        if (*text) TypeKeys(QString::fromUtf8(text));
        else PressKey(Qt::Key_Backspace);
        PressKey(Qt::Key_Return);
    }

    // A cell of the collector's table typed over, and left by Enter.
    static void TypeIntoCell(CollectorWindow* collector, int row, int column, const char* text) {
        collector->Table()->setFocus();
        collector->Table()->setCurrentCell(row, column);
        TypeKeys(QString::fromUtf8(text));
        PressKey(Qt::Key_Return);
    }

    // The collector's inputs typed, then the first row of the help's
    // example: l, v, slope 1, 2 ha of lawns, 1,2 of roofs, 0,8 of asphalt.
    void TypeFirstSection(CollectorWindow* collector) {
        for (const auto& [box, text] : {std::pair{2, "5"}, std::pair{3, "100"}, std::pair{4, "0,8"}}) TypeIntoBox(collector, box, text);
        collector->Table()->setFocus();

        collector->Table()->setCurrentCell(0, 1);
        TypeKeys("120");
        PressKey(Qt::Key_Tab);
        TypeKeys("0,9");
        PressKey(Qt::Key_Tab);
        TypeKeys("1");  // the slope: below 0,01
        PressKey(Qt::Key_Tab);
        TypeKeys("2");
        for (int k = 2; k <= 7; ++k) PressKey(Qt::Key_Tab);
        TypeKeys("1,2");
        PressKey(Qt::Key_Tab);
        TypeKeys("0,8");
        // Left for the row's name: Tab here would add a row below.
        collector->Table()->setCurrentCell(0, 0);
    }

    // Rows of lawns typed by keys below the first: each row's name, l, v and
    // lawns, the first row's name typed over «1–2»; a row added by Tab past
    // the last row's end.
    void TypeLawnRows(CollectorWindow* collector, const std::vector<std::array<const char*, 4>>& rows) {
        collector->Table()->setFocus();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r > 0) {
                collector->Table()->setCurrentCell(static_cast<int>(r) - 1, ColumnOf(collector, "Земля кон., м"));
                PressKey(Qt::Key_Tab);
            }
            collector->Table()->setCurrentCell(static_cast<int>(r), 0);
            for (std::size_t cell = 0; cell < rows[r].size(); ++cell) {
                if (cell == 3) PressKey(Qt::Key_Tab);  // over the slope, as it is
                TypeKeys(QString::fromUtf8(rows[r][cell]));
                PressKey(Qt::Key_Tab);
            }
        }
    }

    static QString CellText(CollectorWindow* collector, int row, int column) {
        return Item(collector->Table(), row, column)->text();
    }
    // The column of a head as the window shows it.
    static int ColumnOf(CollectorWindow* collector, const QString& head) {
        for (int c = 0; c < collector->Table()->columnCount(); ++c) {
            if (HeadOf(collector->Table(), c) == head) return c;
        }
        qFatal("no column %s", qPrintable(head));
    }

private slots:
    void initTestCase() {
        StartModalGuard();
        QVERIFY(InstallRussianQtTexts(*qApp));
        // Where the run asks for a system locale, the system must really have it.
        const QByteArray point = qgetenv("STORMFLOW_EXPECT_DECIMAL_POINT");
        if (!point.isEmpty()) QCOMPARE(QLocale::system().decimalPoint(), QString::fromLatin1(point));
    }

    void init() {
        // An editor committed to a view it does not belong to is a fault of the window, not noise.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData called with an editor that does not belong to this view")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor called with an editor that does not belong to this view")));
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // Ctrl+Shift+K opens the collector beside the main window, with its q20
    // and P; a row typed from the keyboard calculates as its cells are left.
    void collectorOpensAndCalculatesAsTyped() {
        Text(1)->setText("90");
        CollectorWindow* collector = OpenCollector();
        QCOMPARE(collector->windowTitle(), QStringLiteral("Расчет коллектора по участкам[*]"));
        QVERIFY(!collector->isWindowModified());
        QVERIFY(!collector->isModal());
        QCOMPARE(collector->InputBox(0)->text(), QStringLiteral("90"));
        QCOMPARE(collector->InputBox(1)->text(), QStringLiteral("1"));
        collector->InputBox(0)->setText("80");
        QCOMPARE(CellText(collector, 0, 0), QStringLiteral("1–2"));
        TypeFirstSection(collector);
        // Every number of the table with a decimal comma, typed or worked out, whichever separator was typed.
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "vp, м/с")), QStringLiteral("0,9"));
        // The same value typed again with a full stop is shown with the comma too, though nothing else changes.
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "vp, м/с"));
        TypeKeys("0.9");
        PressKey(Qt::Key_Tab);
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "vp, м/с")), QStringLiteral("0,9"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "Асфальт, га")), QStringLiteral("0,8"));
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "lp, м"));
        TypeKeys("120.5");
        PressKey(Qt::Key_Tab);
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "lp, м")), QStringLiteral("120,5"));
        // 0,017 · 120,5 / 0,9 = 2,2761… is written 2,28: read as 120.5, not as 120 (2,27) or 1205 (22,76).
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tp, мин")), QStringLiteral("2,28"));
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "lp, м"));
        TypeKeys("120");
        PressKey(Qt::Key_Tab);
        // tp = 0,017 · 120 / 0,9 = 2,27; tr = 5 + 0,021 · 100 / 0,8 + tp = 5 + 2,63 + 2,27 = 9,90; F = 2 + 1,2 + 0,8.
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tp, мин")), QStringLiteral("2,27"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tr, мин")), QStringLiteral("9,90"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "F, га")), QStringLiteral("4"));
        Section section{"1–2", 120, 0.9, SlopeClass::Below001, {}};
        section.area.SetArea(MixPart::Lawn, 2);
        section.area.SetArea(MixPart::Roofs, 1.2);
        section.area.SetArea(MixPart::Asphalt, 0.8);
        const CollectorResult result = ComputeCollector({80, 1, 5, 100, 0.8}, {section});
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "qcal, л/с")),
                 QString::fromStdString(TableDocumentNumber(result.sections[0].designFlow, 2).text));
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 1 из 1"));
        // The worked cells take no typing.
        QVERIFY(!(Item(collector->Table(), 0, ColumnOf(collector, "qr, л/с"))->flags() & Qt::ItemIsEditable));
        QCOMPARE(collector->Table()->accessibleName(), QStringLiteral("Участки коллектора"));
        // Every head says what its column is.
        for (int column = 0; column < collector->Table()->columnCount(); ++column) {
            QVERIFY2(!HeadTipOf(collector->Table(), column).isEmpty(), qPrintable(QString::number(column)));
        }
    }

    // Tab past the last row adds a section below, named from the lower node; Ctrl+−
    // removes one and Ctrl+Z brings it back with what was typed in it.
    void collectorRowsAreAddedRemovedAndBroughtBack() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "Земля кон., м"));
        PressKey(Qt::Key_Tab);
        QCOMPARE(collector->Table()->rowCount(), 2);
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–3"));
        QCOMPARE(collector->Table()->currentRow(), 1);
        TypeKeys("90");
        PressKey(Qt::Key_Tab);
        TypeKeys("1.1");
        PressKey(Qt::Key_Tab);
        collector->Table()->setCurrentCell(0, 0);
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(collector->Table()->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, 0), QStringLiteral("2–3"));
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(collector->Table()->rowCount(), 2);
        QCOMPARE(CellText(collector, 0, 0), QStringLiteral("1–2"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "Кровля, га")), QStringLiteral("1,2"));
        // 2–3 takes 1–2's tr and area: 9,90 + 0,017 · 90 / 1,1 = 9,90 + 1,39.
        QCOMPARE(CellText(collector, 1, ColumnOf(collector, "tr, мин")), QStringLiteral("11,29"));
        QCOMPARE(CellText(collector, 1, ColumnOf(collector, "F, га")), QStringLiteral("4"));
    }

    // Insert puts an empty row above the current one, as a spreadsheet does;
    // «Вставить колодец» splits the current section at a new well, and the
    // network still calculates whole. Each is one step of Ctrl+Z.
    void collectorInsertsARowAboveAndAWellIntoASection() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "100", "1", "1"}, {"2-3", "80", "1", "1"}, {"3-4", "60", "1", "1"}});
        SectionTable* table = collector->Table();
        const int lp = ColumnOf(collector, "lp, м");
        table->setCurrentCell(2, ColumnOf(collector, "Газоны, га"));
        PressKey(Qt::Key_Insert);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(CellText(collector, 3, 0), QStringLiteral("3–4"));
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), lp);
        for (int c = lp; c < ColumnOf(collector, "tp, мин"); ++c) {
            if (c != ColumnOf(collector, "Уклон местности")) QCOMPARE(CellText(collector, 2, c), QString());
        }
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 2, 0), QStringLiteral("3–4"));
        table->setCurrentCell(1, 0);
        PressKey(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–5"));
        QCOMPARE(CellText(collector, 2, 0), QStringLiteral("5–3"));
        QCOMPARE(CellText(collector, 1, lp), QStringLiteral("40"));
        QCOMPARE(CellText(collector, 2, lp), QStringLiteral("40"));
        QCOMPARE(CellText(collector, 1, ColumnOf(collector, "Газоны, га")), QStringLiteral("1"));
        QCOMPARE(CellText(collector, 2, ColumnOf(collector, "Газоны, га")), QString());
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), ColumnOf(collector, "Земля нач., м"));
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 4 из 4"));
        QCOMPARE(CellText(collector, 3, ColumnOf(collector, "F, га")), QStringLiteral("3"));
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–3"));
        QCOMPARE(CellText(collector, 2, 0), QStringLiteral("3–4"));
        QVERIFY(collector->findChild<QMenu*>(QStringLiteral("editMenu"))->findChild<QAction*>(QStringLiteral("insertWell")));
    }

    // An engineer's own sheet in its natural order, its heads in its first
    // row: each column goes where its head says, the terrain's slope as a
    // number becomes its class, an unknown head's column is left out and
    // named; the status line says where each went. What lands out of the
    // collector's bounds is marked: vp beyond vmin–vmax, a level 100 m off
    // its neighbour's. Without heads, a block fills by position.
    void collectorPastesABlockByItsHeads() {
        CollectorWindow* collector = OpenCollector();
        SectionTable* table = collector->Table();
        QLabel* status = collector->findChild<QLabel*>(QStringLiteral("status"));
        const int l = ColumnOf(collector, "lp, м"), v = ColumnOf(collector, "vp, м/с"), slope = ColumnOf(collector, "Уклон местности");
        const int lawns = ColumnOf(collector, "Газоны, га"), roofs = ColumnOf(collector, "Кровля, га"), asphalt = ColumnOf(collector, "Асфальт, га");
        const int z1 = ColumnOf(collector, "Земля нач., м"), z2 = ColumnOf(collector, "Земля кон., м");
        QApplication::clipboard()->setText(QString::fromUtf8(
            "Участок\tДлина, м\tУклон\tГазоны, га\tКровля\tАсфальт, га\tЗемля\tПримечание\tv\n"
            "1-2\t120\t0,004\t2\t1,2\t0,8\t105,2\tвдоль улицы\t0,9\n"
            "2-3\t90\t0,02\t1\t\t\t104,8\t\t1\n"
            "3-4\t80\t0,05\t\t0,5\t\t4,1\t\t12\n"));
        table->setFocus();
        table->setCurrentCell(0, asphalt);  // wherever the cursor stands: the heads say the columns
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(CellText(collector, 0, 0), QStringLiteral("1–2"));
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("120"));
        QCOMPARE(CellText(collector, 0, v), QStringLiteral("0,9"));
        QCOMPARE(CellText(collector, 0, slope), QStringLiteral("< 0,01"));
        QCOMPARE(CellText(collector, 1, slope), QStringLiteral("0,01–0,03"));
        QCOMPARE(CellText(collector, 2, slope), QStringLiteral("> 0,03"));
        QCOMPARE(CellText(collector, 0, lawns), QStringLiteral("2"));
        QCOMPARE(CellText(collector, 0, roofs), QStringLiteral("1,2"));
        QCOMPARE(CellText(collector, 0, asphalt), QStringLiteral("0,8"));
        QCOMPARE(CellText(collector, 0, z1), QStringLiteral("105,2"));
        QCOMPARE(CellText(collector, 0, z2), QString());
        QVERIFY2(status->text().startsWith(QStringLiteral("Вставлено по заголовкам ячеек: 24, добавлено участков: 2 (Участок → Участок, "
                                                          "Длина, м → lp, Уклон → Уклон местности, Газоны, га → Газоны, га, Кровля → Кровля, га, "
                                                          "Асфальт, га → Асфальт, га, Земля → Земля нач., м, v → vp); не вставлены столбцы с "
                                                          "незнакомыми заголовками: «Примечание»")),
                 qPrintable(status->text()));
        // 12 m/s beyond vmax where no pipe gives v, 4,1 m a hundred metres below the well above: marked where they landed, and said.
        QVERIFY2(Item(table, 2, v)->toolTip().startsWith(QStringLiteral("vp вне пределов vmin–vmax (0,7–7 м/с)")),
                 qPrintable(Item(table, 2, v)->toolTip()));
        QVERIFY(Item(table, 2, v)->background() != Item(table, 1, v)->background());
        QVERIFY2(Item(table, 2, z1)->toolTip().startsWith(QStringLiteral("Отметка отличается от отметки соседнего колодца 2 (104,8 м) больше чем на 100 м")),
                 qPrintable(Item(table, 2, z1)->toolTip()));
        QVERIFY(Item(table, 0, v)->toolTip().isEmpty());
        QVERIFY(Item(table, 1, z1)->toolTip().isEmpty());
        // One Ctrl+Z takes it back whole.
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, l), QString());
        // Without heads, by position from the current cell, as before.
        QApplication::clipboard()->setText(QStringLiteral("1-2\t120\t0,9\n"));
        table->setCurrentCell(0, 0);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("120"));
        QCOMPARE(CellText(collector, 0, v), QStringLiteral("0,9"));
        QCOMPARE(status->text(), QStringLiteral("Вставлено ячеек: 3"));
    }

    // Network messages point at the row that breaks the tree: of two
    // sections leaving one node, the later one typed is framed and says
    // which one leaves it already, while that one still calculates; a
    // network of two outlets says so, naming them.
    void collectorAimsItsNetworkMessages() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "100", "1", "1"}, {"2-3", "80", "1", "1"}, {"3-4", "60", "1", "1"}});
        SectionTable* table = collector->Table();
        table->setCurrentCell(2, ColumnOf(collector, "Земля кон., м"));
        PressKey(Qt::Key_Tab);
        table->setCurrentCell(3, 0);
        TypeKeys("3-5");
        PressKey(Qt::Key_Tab);
        TypeKeys("40");
        PressKey(Qt::Key_Tab);
        const QString why = QStringLiteral("Из узла 3 уже выходит участок 3–4: из колодца выходит один участок, а ответвление впадает в него");
        QCOMPARE(Item(table, 3, 0)->toolTip(), why);
        QVERIFY(Item(table, 2, 0)->toolTip().isEmpty());
        QVERIFY(CellText(collector, 2, ColumnOf(collector, "qcal, л/с")) != QStringLiteral("—"));
        table->setCurrentCell(3, ColumnOf(collector, "vp, м/с"));
        QCOMPARE(collector->findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("3–5: ") + why);
        // Named apart from the rest, it is a second outlet: said, with both names.
        table->setCurrentCell(3, 0);
        TypeKeys("20-21");
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        TypeKeys("1");
        PressKey(Qt::Key_Return);
        QCOMPARE(QString::fromStdString(collector->Verdict()), QStringLiteral("Рассчитано участков: 4 из 4; 2 выпуска: 3–4, 20–21"));
    }

    // The profile below the table: the main collector first, any head's path
    // to choose; it follows the table's calculation; a click on a section
    // makes its row current, and the current row's section is shown over.
    void collectorDrawsTheProfileOfAPath() {
        CollectorWindow* collector = OpenCollector();
        SectionTable* table = collector->Table();
        TypeIntoBox(collector, 9, "1,6");
        QApplication::clipboard()->setText(QString::fromUtf8(
            "Участок\tДлина\tv\tГазоны\tЗемля нач.\tЗемля кон.\n"
            "1-2\t100\t1\t2\t101,20\t\n"
            "3-2\t60\t1\t1\t101,05\t\n"
            "2-4\t90\t1\t1,5\t100,40\t\n"
            "4-5\t200\t1\t0,5\t99,85\t98,30\n"));
        table->setFocus();
        table->setCurrentCell(0, 0);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        ProfilePanel* profile = collector->Profile();
        QVERIFY(profile->isVisible());
        QCOMPARE(profile->Paths()->count(), 2);
        QCOMPARE(profile->Paths()->itemText(0), QStringLiteral("Главный коллектор: 1–2 … 4–5"));
        QCOMPARE(profile->Paths()->itemText(1), QStringLiteral("От участка 3–2: 3–2 … 4–5"));
        ProfileView* view = profile->View();
        QCOMPARE(view->Drawing().sections, (std::vector<std::size_t>{0, 2, 3}));
        // A click in the middle of 2–4 makes its row current.
        const auto [from, to] = view->Drawing().spans[1];
        const QPoint middle(static_cast<int>((from + to) / 2 * view->Zoom()), view->height() / 2);
        QTest::mouseClick(view, Qt::LeftButton, {}, middle);
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(view->Highlighted(), std::optional<std::size_t>(2));
        table->setCurrentCell(3, 0);
        QCOMPARE(view->Highlighted(), std::optional<std::size_t>(3));
        // An edit shows at once: the outlet's ground, written in the grid as the sheet writes it.
        const auto grid = [view](const char* value) {
            const auto& texts = view->Drawing().texts;
            return std::any_of(texts.begin(), texts.end(), [value](const ProfileText& t) { return t.text == value; });
        };
        QVERIFY(grid("98,30"));
        TypeIntoCell(collector, 3, ColumnOf(collector, "Земля кон., м"), "98,1");
        QVERIFY(grid("98,10"));
        QVERIFY(!grid("98,30"));
        // The branch's path, chosen by its head.
        profile->Paths()->setCurrentIndex(1);
        emit profile->Paths()->activated(1);
        QCOMPARE(view->Drawing().sections, (std::vector<std::size_t>{1, 2, 3}));
        QVERIFY(collector->findChild<QMenu*>(QStringLiteral("fileMenu"))->findChild<QAction*>(QStringLiteral("profileToPdf")));
        // Written as a file of the path shown.
        QTemporaryDir folder;
        QVERIFY(collector->SaveProfileTo(folder.filePath(QStringLiteral("п.svg"))));
        QVERIFY(ReadWholeFile(folder.filePath(QStringLiteral("п.svg"))).find("От участка 3–2") == std::string::npos);
        QVERIFY(ReadWholeFile(folder.filePath(QStringLiteral("п.svg"))).find("Продольный профиль коллектора 3–2 … 4–5") != std::string::npos);
        QVERIFY(collector->SaveProfileTo(folder.filePath(QStringLiteral("п.dxf"))));
        QVERIFY(ReadWholeFile(folder.filePath(QStringLiteral("п.dxf"))).find("$INSUNITS") != std::string::npos);
        QVERIFY(collector->SaveProfileTo(folder.filePath(QStringLiteral("п.pdf"))));
        QVERIFY(ReadWholeFile(folder.filePath(QStringLiteral("п.pdf"))).rfind("%PDF", 0) == 0);
    }

    // A cell that cannot be read is marked with its reason, for the eye and
    // the screen reader; its row shows no numbers, the others still do.
    void collectorMarksWhatCannotBeCalculated() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "Земля кон., м"));
        PressKey(Qt::Key_Tab);
        TypeKeys("abc");
        PressKey(Qt::Key_Tab);
        const ShownCell length = Item(collector->Table(), 1, ColumnOf(collector, "lp, м"));
        QCOMPARE(length->toolTip(), QStringLiteral("Не число: запишите цифрами, например 2,5"));
        QCOMPARE(length->data(Qt::AccessibleDescriptionRole).toString(), length->toolTip());
        QCOMPARE(CellText(collector, 1, ColumnOf(collector, "qcal, л/с")), QStringLiteral("—"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tr, мин")), QStringLiteral("9,90"));
        // The row says why where its numbers would be; its name is sound and unmarked.
        QCOMPARE(Item(collector->Table(), 1, ColumnOf(collector, "qr, л/с"))->toolTip(), QStringLiteral("В строке есть ячейки с ошибкой"));
        QCOMPARE(Item(collector->Table(), 1, 0)->toolTip(), QString());
        // No sheet of a table with marked cells.
        QVERIFY(WhileMessageShown([&] { PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }).text.startsWith(
            QStringLiteral("В таблице есть выделенные или незаполненные ячейки")));
        // A name repeated marks both rows with the network's reason.
        collector->Table()->model()->setData(collector->Table()->model()->index(1, 0), QStringLiteral("1-2"));
        QCOMPARE(Item(collector->Table(), 0, 0)->toolTip(), QStringLiteral("Участок с таким именем уже есть"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tr, мин")), QStringLiteral("—"));
        // Both rows marked, and counted.
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 0 из 2; отмечено: 2"));
    }

    // A cell that cannot be read stops its row and the rows below it, and
    // only that cell is marked: the names below say nothing of it, their
    // numbers say why; copying names the cell.
    void collectorStopsTheRowsBelowABadCell() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "100", "1", "1"}, {"2-3", "100", "1", "1"}, {"3-4", "100", "1", "1"}});
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 3 из 3"));
        // Typed with hyphens, shown with one dash.
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–3"));
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "vp, м/с"));
        TypeKeys("abc");
        PressKey(Qt::Key_Tab);
        SectionTable* table = collector->Table();
        QCOMPARE(Item(table, 0, ColumnOf(collector, "vp, м/с"))->toolTip(), QStringLiteral("Не число: запишите цифрами, например 2,5"));
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Item(table, row, 0)->toolTip(), QString());
            QCOMPARE(Item(table, row, 0)->background(), Item(table, row, ColumnOf(collector, "lp, м"))->background());
        }
        // The status line says the current cell's reason, with its row's name.
        table->setCurrentCell(0, ColumnOf(collector, "vp, м/с"));
        QCOMPARE(collector->findChild<QLabel*>(QStringLiteral("status"))->text(),
                 QStringLiteral("1–2: Не число: запишите цифрами, например 2,5"));
        table->setCurrentCell(2, ColumnOf(collector, "lp, м"));
        QCOMPARE(collector->findChild<QLabel*>(QStringLiteral("status"))->text(),
                 QStringLiteral("3–4: Не рассчитан участок 2–3, который впадает в него"));
        // A change where the cursor stays says the new reason at once.
        table->setCurrentCell(0, ColumnOf(collector, "vp, м/с"));
        PressKey(Qt::Key_Delete);
        QCOMPARE(collector->findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("1–2: Введите vp"));
        TypeKeys("abc");
        PressKey(Qt::Key_Tab);
        // Each row below names the section above it that stops it.
        for (int row = 1; row < 3; ++row) {
            QCOMPARE(CellText(collector, row, ColumnOf(collector, "qcal, л/с")), QStringLiteral("—"));
            QCOMPARE(Item(table, row, ColumnOf(collector, "qr, л/с"))->toolTip(),
                     QStringLiteral("Не рассчитан участок %1–%2, который впадает в него").arg(row).arg(row + 1));
        }
        QApplication::clipboard()->setText(QStringLiteral("прежнее"));
        const SeenMessage refused = WhileMessageShown([&] { PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); });
        QVERIFY2(refused.text.endsWith(QStringLiteral("Первая из них — участок «1–2», vp: Не число: запишите цифрами, например 2,5.")),
                 qPrintable(refused.text));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("прежнее"));
    }

    // A flow taken from a section above is marked in its own cell, and each
    // row's head carries its name, in sight however far the table scrolls.
    void collectorMarksATakenFlowAndKeepsNamesInSight() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "100", "1", "1"}, {"2-3", "3000", "0.5", "0.01"}});
        SectionTable* table = collector->Table();
        const int qcal = ColumnOf(collector, "qcal, л/с");
        QVERIFY(!Item(table, 0, qcal)->font().italic());
        QVERIFY(Item(table, 1, qcal)->font().italic());
        QVERIFY(Item(table, 1, qcal)->toolTip().startsWith(QStringLiteral("qr наиб. участка 1–2")));
        QCOMPARE(table->model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2  2–3"));
    }

    // Ctrl+Enter sends the whole area drained to the section's end; two rows
    // removed come back in their places; Shift+Tab from a worked-out cell
    // goes back to the row's last typed cell.
    void collectorSendsTheDrainedAreaAndUndoesRemovalsInPlace() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "100", "1", "1"}, {"2-3", "100", "1", "1"}, {"3-4", "100", "1", "1"}});
        SectionTable* table = collector->Table();
        table->setCurrentCell(2, ColumnOf(collector, "tr, мин"));
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), ColumnOf(collector, "Земля кон., м"));
        PressKey(Qt::Key_Return, Qt::ControlModifier);
        // Lawns alone: the lawns' option with all three sections' area.
        QCOMPARE(Text(4)->text(), QStringLiteral("3"));

        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        table->setFocus();
        table->setCurrentCell(2, 0);
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
        table->setCurrentCell(1, 0);
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(table->rowCount(), 1);
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(table->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(CellText(collector, row, 0), QStringLiteral("%1–%2").arg(row + 1).arg(row + 2));
            QCOMPARE(Item(table, row, 0)->toolTip(), QString());
        }
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 3 из 3"));
    }

    // Tab and Enter past the last cell of the last row add a row and go on in
    // it: they never leave the table for q20, whose text the next keys would
    // replace. A row added so and left blank stops nothing; after a paste the
    // keys go on in the table.
    void collectorKeysNeverLeaveTheTable() {
        CollectorWindow* collector = OpenCollector();
        // Opened, it says what to type (not to add a row, which it has), and takes the first keys into the table: the first section's l.
        QCOMPARE(collector->Verdict(), std::string("Введите участок: lp, vp, уклон местности и площади"));
        const QString q20 = collector->InputBox(0)->text();
        TypeKeys("120");
        PressKey(Qt::Key_Tab);
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "lp, м")), QStringLiteral("120"));
        QCOMPARE(collector->InputBox(0)->text(), q20);
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int lp = ColumnOf(collector, "lp, м"), vp = ColumnOf(collector, "vp, м/с");
        // Tab's route is the same in every row, a new table's too: the kinds, then the pipe's i and the
        // ground at both ends; a head's own times, own n and a fixed d are stepped over.
        QStringList route;
        table->setCurrentCell(0, lp);
        for (int k = 0; k < 13; ++k) {
            PressKey(Qt::Key_Tab);
            route << HeadOf(table, table->currentColumn());
        }
        QStringList expected{"vp, м/с", "Уклон местности"};
        for (int c = ColumnOf(collector, "Газоны, га"); c <= ColumnOf(collector, "Асфальт, га"); ++c) expected << HeadOf(table, c);
        expected << "i трубы" << "Земля нач., м" << "Земля кон., м";
        QCOMPARE(route, expected);
        QCOMPARE(table->rowCount(), 1);
        // Past the last row's end, a row is added, at its lp.
        PressKey(Qt::Key_Tab);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–3"));
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), lp);
        QVERIFY(table->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == table);
        // Blank, it stops nothing: the sheet is copied, of one section.
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 1 из 1"));
        QVERIFY(!WhileMessageShown([&] { collector->CopySheet(); }).count);
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("2–3")));
        // Enter after a run of Tabs: the next row, where the run began; at the last row, a row added.
        TypeKeys("95");
        PressKey(Qt::Key_Tab);
        TypeKeys("1");
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Return);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), lp);
        // Enter alone goes down, in a cell typed into as on one only current.
        table->setCurrentCell(0, vp);
        PressKey(Qt::Key_Return);
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), vp);
        TypeKeys("1,1");
        PressKey(Qt::Key_Return);
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), vp);
        QCOMPARE(CellText(collector, 1, vp), QStringLiteral("1,1"));
        // The arrows leave a cell typed into: «0,5», Right ×7, «104,80» gives two cells, not «0,5104,80».
        table->setCurrentCell(2, vp);
        TypeKeys("0,5");
        for (int k = 0; k < 7; ++k) PressKey(Qt::Key_Right);
        TypeKeys("104,80");
        PressKey(Qt::Key_Up);
        QCOMPARE(CellText(collector, 2, vp), QStringLiteral("0,5"));
        QCOMPARE(CellText(collector, 2, vp + 7), QStringLiteral("104,80"));
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), vp + 7);
        // The next cell is current, not open: Home goes to the row's name, as in a spreadsheet.
        PressKey(Qt::Key_Home);
        QCOMPARE(table->currentColumn(), 0);
        // F2 opens a cell to edit in place: what is typed goes on after its text, and the arrows move within it.
        table->setCurrentCell(1, lp);
        PressKey(Qt::Key_F2);
        TypeKeys("5");
        PressKey(Qt::Key_Left);
        PressKey(Qt::Key_Left);
        TypeKeys("0");
        PressKey(Qt::Key_Tab);
        QCOMPARE(CellText(collector, 1, lp), QStringLiteral("9055"));
        QCOMPARE(table->currentColumn(), vp);
        table->setCurrentCell(1, lp);
        TypeKeys("95");
        PressKey(Qt::Key_Tab);
        QCOMPARE(CellText(collector, 1, lp), QStringLiteral("95"));
        QCOMPARE(collector->InputBox(0)->text(), QStringLiteral("80"));

        // A paste with the focus in q20 leaves the keys in the table.
        table->setCurrentCell(2, 0);
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        collector->InputBox(0)->setFocus();
        WhileMessageShown([&] { PressKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); });
        QCOMPARE(table->rowCount(), 2);
        // The window's own focus, which it gives back when it is active again.
        QVERIFY(table->isAncestorOf(collector->focusWidget()) || collector->focusWidget() == table);
    }

    // Blocks of cells go in and out as in a spreadsheet: Shift and the arrows
    // select, Ctrl+C copies with decimal commas, Ctrl+V pastes a block from
    // Calc or Excel at the current cell (rows added, each cell read as typed,
    // the unreadable marked), also from an open cell; one Ctrl+Z takes it
    // back; Delete clears a block.
    void collectorTakesBlocksAsASpreadsheetDoes() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        QLabel* status = collector->findChild<QLabel*>(QStringLiteral("status"));
        const int l = ColumnOf(collector, "lp, м"), v = ColumnOf(collector, "vp, м/с"), lawns = ColumnOf(collector, "Газоны, га");
        const int tp = ColumnOf(collector, "tp, мин");
        // A cell made current as a click makes it: the selection that cell alone.
        const auto goTo = [table](int row, int column) { table->setCurrentIndex(table->model()->index(row, column)); };
        table->setFocus();
        goTo(0, l);
        PressKey(Qt::Key_Right, Qt::ShiftModifier);
        PressKey(Qt::Key_Right, Qt::ShiftModifier);
        PressKey(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("120\t0,9\t< 0,01\n"));
        // Each number with its value, which a spreadsheet in any language takes as a number; the class as text.
        const QString copied = QApplication::clipboard()->mimeData()->html();
        QVERIFY2(copied.contains(QStringLiteral("sdval=\"0.9\" sdnum=\"1033;1049;0,0;-0,0\" x:num=\"0.9\">0,9</td><td>&lt; 0,01</td>")),
                 qPrintable(copied));
        // A worked-out cell is copied as shown.
        goTo(0, tp);
        PressKey(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), CellText(collector, 0, tp) + QStringLiteral("\n"));
        PressKey(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(table->selectionModel()->selectedIndexes().size(), table->rowCount() * table->columnCount());

        // Three rows from Calc over the one: names with hyphens, a thousands' blank, a full stop, a cell of junk.
        const auto state = [&] {
            QStringList cells;
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) cells << CellText(collector, row, column);
            }
            return cells;
        };
        const QStringList before = state();
        QApplication::clipboard()->setText(QString::fromUtf8("1-2\t120\t0.9\t1\t2\n2-3\t90\t1\t2\t1 234,5\n3-4\t80\t1,1\t3\t0,5\tabc\n"));
        goTo(0, 0);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–3"));
        QCOMPARE(CellText(collector, 1, lawns), QStringLiteral("1234,5"));
        QCOMPARE(CellText(collector, 2, v), QStringLiteral("1,1"));
        QCOMPARE(CellText(collector, 2, ColumnOf(collector, "Уклон местности")), QStringLiteral("> 0,03"));
        QVERIFY(!Item(table, 2, lawns + 1)->toolTip().isEmpty());  // «abc», marked with its reason
        QCOMPARE(CellText(collector, 2, lawns + 1), QStringLiteral("abc"));
        QCOMPARE(status->text(), QStringLiteral("Вставлено ячеек: 16, добавлено участков: 2"));
        QCOMPARE(table->selectionModel()->selectedIndexes().size(), 3 * 6);
        QVERIFY(QApplication::focusWidget() == table);
        // Rows 1 and 2 calculate; the third stops at its junk, marked.
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 2 из 3; отмечено: 1"));
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), before);
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(table->rowCount(), 3);

        // One cell over a selected block fills it.
        goTo(0, v);
        PressKey(Qt::Key_Down, Qt::ShiftModifier);
        PressKey(Qt::Key_Down, Qt::ShiftModifier);
        QApplication::clipboard()->setText(QStringLiteral("1,2"));
        PressKey(Qt::Key_V, Qt::ControlModifier);
        for (int row = 0; row < 3; ++row) QCOMPARE(CellText(collector, row, v), QStringLiteral("1,2"));

        // In an open cell, a block goes over the table from that cell, not into the cell.
        goTo(1, l);
        PressKey(Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QApplication::clipboard()->setText(QStringLiteral("55\t1,5\n66\t1,6\n"));
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 1, l), QStringLiteral("55"));
        QCOMPARE(CellText(collector, 2, v), QStringLiteral("1,6"));
        // While one cell still goes into the open cell, as typed.
        goTo(1, l);
        PressKey(Qt::Key_F2);
        QApplication::clipboard()->setText(QStringLiteral("7"));
        PressKey(Qt::Key_V, Qt::ControlModifier);
        PressKey(Qt::Key_Tab);
        QCOMPARE(CellText(collector, 1, l), QStringLiteral("557"));

        // HTML alone, as a browser or Excel may give it.
        auto* html = new QMimeData;
        html->setHtml(QStringLiteral("<table><tr><td>44</td><td>0,7</td></tr></table>"));
        QApplication::clipboard()->setMimeData(html);
        goTo(0, l);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("44"));
        QCOMPARE(CellText(collector, 0, v), QStringLiteral("0,7"));

        // Delete clears the typed cells of a block; its slope stays.
        goTo(1, l);
        PressKey(Qt::Key_Right, Qt::ShiftModifier);
        PressKey(Qt::Key_Right, Qt::ShiftModifier);
        PressKey(Qt::Key_Down, Qt::ShiftModifier);
        PressKey(Qt::Key_Delete);
        for (int row = 1; row <= 2; ++row) {
            QCOMPARE(CellText(collector, row, l), QString());
            QCOMPARE(CellText(collector, row, v), QString());
        }
        QCOMPARE(CellText(collector, 2, ColumnOf(collector, "Уклон местности")), QStringLiteral("> 0,03"));

        // A collector's sheet is pasted by its own command: the sheet of the section typed first.
        for (int back = 0; back < 10 && table->rowCount() > 1; ++back) PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), before);
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        goTo(0, 0);
        table->setFocus();
        const QStringList sheetCopied = state();
        QVERIFY(WhileMessageShown([&] { PressKey(Qt::Key_V, Qt::ControlModifier); }, QMessageBox::Ok)
                    .text.contains(QStringLiteral("«Вставить расчет»")));
        QCOMPARE(state(), sheetCopied);
    }

    // Sixty sections typed by keys alone, as a long main line is typed: each
    // row's l, v, slope and lawns, Tab to the end of the row adding the next,
    // named down the line. Every row calculates.
    void collectorTakesSixtyRowsTypedByKeys() {
        CollectorWindow* collector = OpenCollector();
        SectionTable* table = collector->Table();
        const int kinds = ColumnOf(collector, "Асфальт, га") - ColumnOf(collector, "Газоны, га");
        for (int row = 0; row < 60; ++row) {
            QCOMPARE(table->currentRow(), row);
            QCOMPARE(table->currentColumn(), ColumnOf(collector, "lp, м"));
            TypeKeys(QString::number(40 + row));
            PressKey(Qt::Key_Tab);
            TypeKeys("1,2");
            PressKey(Qt::Key_Tab);
            TypeKeys(QString::number(1 + row % 3));
            PressKey(Qt::Key_Tab);
            TypeKeys("0,5");
            // Enter after the run of Tabs: the next row's lp, where the run began; after the last row, a new one.
            PressKey(Qt::Key_Return);
        }
        QCOMPARE(table->rowCount(), 61);  // the blank row Enter added at the end, which calculates nothing
        QCOMPARE(CellText(collector, 59, 0), QStringLiteral("60–61"));
        QCOMPARE(collector->Verdict(), std::string("Рассчитано участков: 60 из 60"));
        // The last section drains all sixty: F = 60 · 0,5 ha.
        QCOMPARE(CellText(collector, 59, ColumnOf(collector, "F, га")), QStringLiteral("30"));
    }

    // Ctrl+Z takes back every kind of change, one at a time, and Ctrl+Y does
    // it again: a cell typed, a cell cleared by Delete, the slope, a row
    // added and removed, an input of the collector, a paste whole.
    void collectorUndoesAndRedoesEveryChange() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int l = ColumnOf(collector, "lp, м"), slope = ColumnOf(collector, "Уклон местности"), tr = ColumnOf(collector, "tr, мин");
        const auto state = [&] {
            QStringList cells{collector->InputBox(0)->text()};
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) cells << CellText(collector, row, column);
            }
            return cells;
        };
        std::vector<QStringList> states{state()};
        const std::vector<std::function<void()>> changes{
            [&] { table->setCurrentCell(0, l); TypeKeys("150"); PressKey(Qt::Key_Tab); },
            [&] { table->setCurrentCell(0, ColumnOf(collector, "Кровля, га")); PressKey(Qt::Key_Delete); },
            [&] { table->setCurrentCell(0, slope); TypeKeys("3"); },
            [&] { table->setCurrentCell(0, 0); PressKey(Qt::Key_Insert); },
            [&] { table->setCurrentCell(0, 0); PressKey(Qt::Key_Minus, Qt::ControlModifier); },
            [&] {
                TypeIntoBox(collector, 0, "95");
                table->setFocus();
            },
        };
        for (const auto& change : changes) {
            change();
            QVERIFY(state() != states.back());
            states.push_back(state());
        }
        table->setFocus();
        for (std::size_t back = states.size() - 1; back > 0; --back) {
            PressKey(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(state(), states[back - 1]);
        }
        for (std::size_t ahead = 1; ahead < states.size(); ++ahead) {
            PressKey(Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(state(), states[ahead]);
        }
        // A change made after an undo ends what could be redone: Ctrl+Y then keeps it.
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        table->setCurrentCell(0, l);
        TypeKeys("175");
        PressKey(Qt::Key_Tab);
        const QStringList newer = state();
        QVERIFY(newer != states[states.size() - 2]);
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(state(), newer);
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), states[states.size() - 2]);
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(state(), newer);
        states.back() = newer;
        // A paste is one change.
        for (std::size_t back = 1; back < states.size(); ++back) PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), states.front());
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        table->setCurrentCell(0, 0);
        PressKey(Qt::Key_Insert);
        const QStringList beforePaste = state();
        WhileMessageShown([&] { PressKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }, QMessageBox::Yes);
        QVERIFY(state() != beforePaste);
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state(), beforePaste);

        // Typing on a worked-out cell keeps it current and says why.
        table->setCurrentCell(0, tr);
        TypeKeys("5");
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(table->currentColumn(), tr);
        QCOMPARE(collector->findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("Эту ячейку программа рассчитывает сама: ее не вводят"));
    }

    // Typed into a head's own times, then into an input box by the mouse:
    // each value lands where it was typed, and each editor is committed to
    // its own table once.
    void collectorCommitsEachEditorToItsOwnTable() {
        CollectorWindow* collector = OpenCollector();
        SectionTable* table = collector->Table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
        PressKey(Qt::Key_Escape);
        PressKey(Qt::Key_Home, Qt::ControlModifier);
        for (int k = 0; k < 12; ++k) PressKey(Qt::Key_Right);
        // Between the keys the window's events run, as they do between a user's.
        TypeKeys("457");
        PressKey(Qt::Key_Right);  // out of the cell typed into, to the next
        QCoreApplication::processEvents();
        TypeKeys("40.891");
        PressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        QLineEdit* vmin = collector->InputBox(7);
        QTest::mouseClick(vmin, Qt::LeftButton);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeKeys("270.739");
        PressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tcon, мин")), QStringLiteral("457"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "lcan, м")), QStringLiteral("40,891"));
        QCOMPARE(vmin->text(), QStringLiteral("270.739"));
    }

    // F8 and Shift+F8 go to the next and previous marked row, at its marked
    // cell, round the table's end; any cell of a marked row says its mark in
    // the status line; the «Правка» menu names the table's commands and keys.
    void collectorGoesFromMarkToMark() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "100", "1", "1"}, {"2-3", "100", "abc", "1"}, {"3-4", "100", "1", "1"}, {"4-5", "x", "1", "1"},
                                 {"6-7", "100", "1", "zz"}});
        SectionTable* table = collector->Table();
        auto* status = collector->findChild<QLabel*>(QStringLiteral("status"));
        table->setFocus();
        table->setCurrentCell(0, 0);
        QVERIFY(collector->Verdict().find("; отмечено: 3") != std::string::npos);
        const std::pair<Qt::KeyboardModifiers, std::pair<int, const char*>> steps[] = {
            {Qt::NoModifier, {1, "vp, м/с"}},      {Qt::NoModifier, {3, "lp, м"}}, {Qt::ShiftModifier, {1, "vp, м/с"}},
            {Qt::ShiftModifier, {4, "Газоны, га"}}, {Qt::NoModifier, {1, "vp, м/с"}}};
        for (const auto& [modifiers, where] : steps) {
            PressKey(Qt::Key_F8, modifiers);
            QCOMPARE(table->currentRow(), where.first);
            QCOMPARE(table->currentColumn(), ColumnOf(collector, QString::fromUtf8(where.second)));
        }
        // The name of 2–3 is sound; the status line still says why its row is marked.
        table->setCurrentCell(1, 0);
        QVERIFY2(status->text().startsWith(QStringLiteral("2–3: Не число")), qPrintable(status->text()));
        QMenu* edit = collector->findChild<QMenu*>(QStringLiteral("editMenu"));
        QVERIFY(edit);
        for (const char* name : {"undo", "redo", "cutCells", "copyCells", "copyWithHeads", "pasteCells", "clearCells", "insertRow", "insertWell",
                                 "removeRow", "nextMark", "previousMark"}) {
            QVERIFY2(edit->findChild<QAction*>(QString::fromLatin1(name)), name);
        }
        QVERIFY(edit->findChild<QAction*>(QStringLiteral("nextMark"))->text().endsWith(QStringLiteral("\tF8")));
        // Nothing marked: said so, and the cursor stays.
        table->setCurrentCell(1, ColumnOf(collector, "vp, м/с"));
        TypeKeys("1");
        PressKey(Qt::Key_Return);
        table->setCurrentCell(3, ColumnOf(collector, "lp, м"));
        TypeKeys("90");
        PressKey(Qt::Key_Return);
        table->setCurrentCell(4, ColumnOf(collector, "Газоны, га"));
        TypeKeys("2");
        PressKey(Qt::Key_Return);
        table->setCurrentCell(0, 0);
        PressKey(Qt::Key_F8);
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(status->text(), QStringLiteral("Отмеченных участков нет"));
    }

    // A sheet of 60 sections whose every row now differs: the message keeps
    // within the screen, and its details hold every line.
    void collectorsLongMessageFitsTheScreen() {
        std::vector<Section> rows;
        for (int node = 1; node <= 60; ++node) {
            Section row{std::to_string(node) + "–" + std::to_string(node - 1), 100, 1, SlopeClass::Below001, {}};
            row.area.SetArea(MixPart::Lawn, 1);
            rows.push_back(row);
        }
        const CollectorInputs rain{80, 1, 5, 0, 0};
        std::string sheet = SheetText(WriteCollector(rain, rows, ComputeCollector(rain, rows)));
        const std::string tcon = "время поверхностной концентрации = 5 мин";
        sheet.replace(sheet.find(tcon), tcon.size(), "время поверхностной концентрации = 7 мин");
        QApplication::clipboard()->setText(QString::fromStdString(sheet));
        CollectorWindow* collector = OpenCollector();
        const SeenMessage seen = WhileMessageShown([&] { collector->PasteSheet(); });
        QCOMPARE(collector->Table()->rowCount(), 60);
        QVERIFY(seen.text.count(QLatin1Char('\n')) < 40);
        QVERIFY(seen.text.contains(QStringLiteral("все сообщение — в подробностях")));
        QVERIFY(seen.details.count(QLatin1Char('\n')) > 100);
        QVERIFY(seen.details.contains(QStringLiteral("Участок 1–0, tr")));
    }

    // The collector's q20 and P follow the main window's until typed in the
    // collector; a section sent to the main window says what it changed there.
    void collectorFollowsTheMainWindowsRainUntilTyped() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        Text(1)->setText("90");
        Text(2)->setText("2");
        QCOMPARE(collector->InputBox(0)->text(), QStringLiteral("90"));
        QCOMPARE(collector->InputBox(1)->text(), QStringLiteral("2"));
        QVERIFY(collector->Verdict() == "Рассчитано участков: 1 из 1");
        TypeIntoBox(collector, 0, "85");
        Text(1)->setText("100");
        QCOMPARE(collector->InputBox(0)->text(), QStringLiteral("85"));
        QCOMPARE(collector->InputBox(1)->text(), QStringLiteral("2"));
        collector->Table()->setFocus();
        collector->Table()->setCurrentCell(0, 0);
        const SeenMessage seen = WhileMessageShown([&] { PressKey(Qt::Key_Return, Qt::ControlModifier); });
        QCOMPARE(seen.text, QStringLiteral("В главном окне взяты исходные данные коллектора: q20 — было 100, стало 85."));
        QCOMPARE(Text(1)->text(), QStringLiteral("85"));
    }

    // Ctrl+Shift+C copies the collector's sheet; Ctrl+Enter takes the
    // section to the main window, which calculates it as a mix.
    void collectorCopiesItsSheetAndSendsASection() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        QVERIFY(collector->HasUncopiedChanges());
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!collector->HasUncopiedChanges());
        const QString sheet = QApplication::clipboard()->text();
        QVERIFY2(sheet.startsWith(QStringLiteral("Расчет расходов дождевых вод по участкам коллектора\n")), qPrintable(sheet));
        QVERIFY(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<th>Участок</th>")));
        collector->Table()->setCurrentCell(0, 0);
        PressKey(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Text(3)->text(), QStringLiteral("9.90"));
        QVERIFY(form->Mix());
        QCOMPARE(form->Mix()->AreaOf(MixPart::Asphalt), 0.8);
        QCOMPARE(Text(4)->text(), QStringLiteral("4"));
        QVERIFY(!form->ResultsOutOfDate());
        // The main window works its own flow exactly, from its A; the collector's, from its written A and Zmid: the
        // two agree to the last written digit.
        const QString qcal = CellText(collector, 0, ColumnOf(collector, "qcal, л/с"));
        const double shown = Text(6)->text().section(QLatin1Char(' '), -1).toDouble();
        QVERIFY2(std::fabs(shown - QString(qcal).replace(',', '.').toDouble()) <= 0.011, qPrintable(Text(6)->text() + " " + qcal));
        // Its single sheet, and the flows' tooltips beside it, say what the collector accepts for it and how it works.
        const QString sent = QStringLiteral("Участок 1–2 из расчета коллектора: ");
        form->CopyCalculation();
        const QString single = QApplication::clipboard()->text();
        QVERIFY2(single.contains(sent) && single.contains(QStringLiteral("(A — 671,15) и принимает для участка qcal прин. — ") + qcal + QStringLiteral(" л/с.")),
                 qPrintable(single));
        QVERIFY(TipOf(Text(6)).contains(sent));
        // Calculated again with another tr, it is no longer the collector's section.
        Text(3)->setText(QStringLiteral("15"));
        Command(1)->click();
        form->CopyCalculation();
        QVERIFY(!QApplication::clipboard()->text().contains(sent));
    }

    // A collector's sheet pasted into the main window opens the collector
    // with its table, calculated and checked; junk leaves the table as it was.
    void aPastedCollectorsSheetOpensTheCollector() {
        {
            CollectorWindow* collector = OpenCollector();
            TypeFirstSection(collector);
            collector->CopySheet();
            collector->close();
        }
        form.reset();
        init();
        // The main window's own paste keys, with the collector's sheet on the clipboard.
        const SeenMessage seen = WhileMessageShown([this] { QTest::keyClick(Text(4), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); });
        // n, β, γ, mr, the Zi of lawns, roofs and asphalt, A, tcan and the section's nine cells of the hydraulic table.
        QCOMPARE(seen.text, QStringLiteral("Расчет проверен: все 18 значений совпадают"));
        CollectorWindow* collector = form->Collector();
        QVERIFY(collector && collector->isVisible());
        QCOMPARE(collector->Table()->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "Кровля, га")), QStringLiteral("1,2"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tr, мин")), QStringLiteral("9,90"));
        QCOMPARE(collector->InputBox(3)->text(), QStringLiteral("100"));
        QVERIFY(!collector->HasUncopiedChanges());
        QApplication::clipboard()->setText(QStringLiteral("Расчет расходов дождевых вод по участкам коллектора\nчто-то еще"));
        const SeenMessage refused = WhileMessageShown([collector] { collector->PasteSheet(); });
        QCOMPARE(refused.icon, QMessageBox::Warning);
        QVERIFY2(refused.text.startsWith(QStringLiteral("В строке «q20")), qPrintable(refused.text));
        QCOMPARE(collector->Table()->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "tr, мин")), QStringLiteral("9,90"));
    }

    // The slope is chosen by its keys, 1, 2, 3 and Space, and shown as the
    // sheet writes it; a collector's input typed after a copy is a change.
    void collectorSlopeByKeysAndItsInputsAsChanges() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        const int slope = ColumnOf(collector, "Уклон местности");
        collector->Table()->setFocus();
        collector->Table()->setCurrentCell(0, slope);
        TypeKeys("2");
        QCOMPARE(CellText(collector, 0, slope), QStringLiteral("0,01–0,03"));
        PressKey(Qt::Key_Space);
        QCOMPARE(CellText(collector, 0, slope), QStringLiteral("> 0,03"));
        PressKey(Qt::Key_Space);
        QCOMPARE(CellText(collector, 0, slope), QStringLiteral("< 0,01"));
        collector->CopySheet();
        QVERIFY(!collector->HasUncopiedChanges());
        collector->InputBox(0)->setFocus();
        TypeKeys("5");
        QVERIFY(collector->HasUncopiedChanges());
    }

    // A head may have its own tcon, lcan and vcan, in columns that only heads
    // fill: its tr starts from them, and the sheet writes its tcan. Typed on
    // a section that others flow into, they are marked and not taken.
    // A section's pipe: i typed, its diameter chosen, its v taken for tp,
    // vp no longer needed; the collector's n a box of its own; the sheet
    // writes the pipes' table.
    void collectorChoosesEachSectionsPipe() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int i = ColumnOf(collector, "i трубы"), d = ColumnOf(collector, "d, мм"), v = ColumnOf(collector, "v, м/с");
        const int vp = ColumnOf(collector, "vp, м/с"), tp = ColumnOf(collector, "tp, мин");
        QCOMPARE(CellText(collector, 0, d), QString());  // no pipe yet
        table->setFocus();
        table->setCurrentCell(0, i);
        TypeKeys("0,005");
        PressKey(Qt::Key_Return);
        // The slope taken, at 0,0001 with its zeros, though the row has no levels.
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "i прин.")), QStringLiteral("0,0050"));
        const QString diameter = CellText(collector, 0, d);
        QVERIFY2(diameter == QStringLiteral("250") || diameter == QStringLiteral("300") || diameter == QStringLiteral("350") ||
                     diameter == QStringLiteral("400") || diameter == QStringLiteral("450") || diameter == QStringLiteral("500"),
                 qPrintable(diameter));
        const double pipeV = CellText(collector, 0, v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        QVERIFY(pipeV > 0.7 && pipeV < 3);
        // tp from the pipe's v as written, not from the typed 0,9.
        const double shownTp = CellText(collector, 0, tp).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        QVERIFY2(std::fabs(shownTp - 0.017 * 120 / pipeV) <= 0.005 + 1e-9, qPrintable(CellText(collector, 0, tp)));
        // vp cleared: the row still calculates.
        table->setCurrentCell(0, vp);
        PressKey(Qt::Key_Delete);
        QCOMPARE(CellText(collector, 0, d), diameter);
        // The collector's n: a smoother pipe is faster.
        TypeIntoBox(collector, 5, "0,012");
        QVERIFY(CellText(collector, 0, v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > pipeV || CellText(collector, 0, d) != diameter);
        // A fixed diameter too small: checked, marked on its d with why.
        table->setFocus();
        table->setCurrentCell(0, ColumnOf(collector, "d задан, мм"));
        TypeKeys("200");
        PressKey(Qt::Key_Return);
        QCOMPARE(CellText(collector, 0, d), QStringLiteral("200"));
        QVERIFY2(Item(table, 0, d)->toolTip().contains(QStringLiteral("заданный d не пропускает расход")), qPrintable(Item(table, 0, d)->toolTip()));
        // The d is the cell marked, beside its v and tp, which are not.
        QVERIFY(Item(table, 0, d)->background() != Item(table, 0, tp)->background());
        QCOMPARE(Item(table, 0, v)->background(), Item(table, 0, tp)->background());
        // The typed d behind the mark is framed too, with the same reason, nine columns from the worked one.
        const ShownCell fixed = Item(table, 0, ColumnOf(collector, "d задан, мм"));
        QVERIFY2(fixed->toolTip().contains(QStringLiteral("заданный d не пропускает расход")), qPrintable(fixed->toolTip()));
        QVERIFY(fixed->background() != Item(table, 0, ColumnOf(collector, "n трубы"))->background());
        table->setCurrentCell(0, ColumnOf(collector, "d задан, мм"));
        PressKey(Qt::Key_Delete);
        QCOMPARE(Item(table, 0, d)->background(), Item(table, 0, tp)->background());
        // Once a row has a pipe, Tab stops at i after the areas.
        table->setFocus();
        table->setCurrentCell(0, ColumnOf(collector, "Асфальт, га"));
        PressKey(Qt::Key_Tab);
        QCOMPARE(table->currentColumn(), i);
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString sheet = QApplication::clipboard()->text();
        QVERIFY2(sheet.contains(QStringLiteral("Таблица 3 — Гидравлический расчет дождевой сети")) && sheet.contains(QStringLiteral("n — коэффициент шероховатости труб = 0,012")),
                 qPrintable(sheet));
    }

    // Levels: the ground typed at a section's start and at the outlet; its
    // slope proposed from them where none is typed; with Hmin, the inverts
    // and depths worked out from the one above, i and lp; a depth beyond Hmax
    // marked; a well's level typed twice, differently, marked on both; Tab
    // reaches the ground at the start once a row has a level.
    void collectorLaysThePipesByTheLevels() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int z1 = ColumnOf(collector, "Земля нач., м"), z2 = ColumnOf(collector, "Земля кон., м"), i = ColumnOf(collector, "i прин.");
        const int start = ColumnOf(collector, "Лоток нач., м"), end = ColumnOf(collector, "Лоток кон., м");
        const int h1 = ColumnOf(collector, "H нач., м"), h2 = ColumnOf(collector, "H кон., м"), d = ColumnOf(collector, "d, мм");
        const auto number = [&](int row, int column) { return CellText(collector, row, column).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        const auto type = [collector](int row, int column, const char* text) { TypeIntoCell(collector, row, column, text); };
        type(0, z1, "101,20");
        type(0, z2, "100,45");
        // A pipe at the larger of the ground's slope, (101,20 − 100,45) / 120 = 0,00625 up to 0,0063, and the least for vmin; no Hmin, no inverts.
        QVERIFY2(!CellText(collector, 0, d).isEmpty() && CellText(collector, 0, d) != QStringLiteral("—"), qPrintable(CellText(collector, 0, d)));
        QVERIFY2(number(0, i) >= 0.0063 && CellText(collector, 0, i).size() == 6, qPrintable(CellText(collector, 0, i)));
        QCOMPARE(CellText(collector, 0, start), QStringLiteral("—"));
        QVERIFY2(Item(table, 0, start)->toolTip().contains(QStringLiteral("Hmin не задана")), qPrintable(Item(table, 0, start)->toolTip()));
        TypeIntoBox(collector, 9, "1,6");
        QCOMPARE(CellText(collector, 0, start), QStringLiteral("99,60"));
        QCOMPARE(CellText(collector, 0, h1), QStringLiteral("1,60"));
        // The end: 99,60 less the fall i · 120 to 0,01 m, as the table writes it; its depth the ground less it.
        const double invertEnd = std::round((99.60 - std::round(number(0, i) * 120 * 100) / 100) * 100) / 100;
        QCOMPARE(number(0, end), invertEnd);
        QVERIFY(std::fabs(number(0, h2) - (100.45 - invertEnd)) < 0.005 + 1e-9);
        // The ground's slope rounded up: the end lies deeper than Hmin (by 0,006 of fall). Hmax just below it marks it alone.
        QVERIFY2(number(0, h2) > 1.6, qPrintable(CellText(collector, 0, h2)));
        const QByteArray justBelow = QString::number(number(0, h2) - 0.005, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')).toUtf8();
        TypeIntoBox(collector, 10, justBelow.constData());
        QVERIFY(Item(table, 0, h2)->background() != Item(table, 0, start)->background());
        QCOMPARE(Item(table, 0, h1)->background(), Item(table, 0, start)->background());
        QVERIFY(Item(table, 0, h2)->toolTip().contains(QStringLiteral("H кон. больше Hmax")));
        TypeIntoBox(collector, 10, "");
        QCOMPARE(Item(table, 0, h2)->background(), Item(table, 0, start)->background());
        // A section below (Enter past the last cell began 2–3), whose upper well's level differs
        // from the one typed at 1–2's end: both marked, neither taken.
        QCOMPARE(CellText(collector, 1, 0), QStringLiteral("2–3"));
        table->setFocus();
        table->setCurrentCell(1, 1);
        TypeKeys("80");
        PressKey(Qt::Key_Tab);
        TypeKeys("1");
        type(1, z1, "100,50");
        // Each names the section that has the other level.
        QCOMPARE(Item(table, 0, z2)->toolTip(),
                 QStringLiteral("Отметка земли колодца 2 введена и у участка 2–3 (100,50 м), и они различаются: ни одна не берется"));
        QCOMPARE(Item(table, 1, z1)->toolTip(),
                 QStringLiteral("Отметка земли колодца 2 введена и у участка 1–2 (100,45 м), и они различаются: ни одна не берется"));
        QCOMPARE(CellText(collector, 0, start), QStringLiteral("—"));
        // The outlet's level typed at the end of the last section: 1–2 takes well 2's from 2–3's start.
        table->setCurrentCell(0, z2);
        PressKey(Qt::Key_Delete);
        type(1, z2, "100,10");
        QCOMPARE(Item(table, 1, z1)->toolTip(), QString());
        QCOMPARE(CellText(collector, 0, start), QStringLiteral("99,60"));
        QCOMPARE(number(1, h2), std::round((100.10 - number(1, end)) * 100) / 100);
        // Tab from the areas goes on to the pipe's i and the ground at the start, in every row.
        table->setCurrentCell(1, ColumnOf(collector, "Асфальт, га"));
        PressKey(Qt::Key_Tab);
        QCOMPARE(table->currentColumn(), ColumnOf(collector, "i трубы"));
        PressKey(Qt::Key_Tab);
        QCOMPARE(table->currentColumn(), z1);
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString sheet = QApplication::clipboard()->text();
        QVERIFY2(sheet.contains(QStringLiteral("— Гидравлический расчет дождевой сети")) && sheet.contains(QStringLiteral("Hmin — наименьшая глубина заложения труб до лотка в начале коллектора = 1,6 м")),
                 qPrintable(sheet));
    }

    // Hmin by hпр where none is typed; a typed slope flatter than steep ground
    // starts deeper, with its drop at the upper well marked and named; a
    // typed slope class the levels disagree with is framed with both.
    void collectorLaysANetworkThatCanBeBuilt() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int z1 = ColumnOf(collector, "Земля нач., м"), z2 = ColumnOf(collector, "Земля кон., м");
        const int start = ColumnOf(collector, "Лоток нач., м"), h1 = ColumnOf(collector, "H нач., м"), h2 = ColumnOf(collector, "H кон., м");
        const int pipeI = ColumnOf(collector, "i трубы"), slope = ColumnOf(collector, "Уклон местности"), d = ColumnOf(collector, "d, мм");
        const auto type = [collector](int row, int column, const char* text) { TypeIntoCell(collector, row, column, text); };
        type(0, z1, "101,20");
        type(0, z2, "100,40");
        // hпр 1,8 m: a pipe up to 500 mm lies 1,5 m deep at its head.
        TypeIntoBox(collector, 11, "1,8");
        QVERIFY(collector->InputBox(11)->accessibleName() == QStringLiteral("hпр, м"));
        QVERIFY(CellText(collector, 0, d).toInt() <= 500);
        QCOMPARE(CellText(collector, 0, h1), QStringLiteral("1,50"));
        // Below it, 2–3 at a typed 0,005 on ground falling 5 m over 80 m starts deep enough to end
        // Hmin deep, far below the crown of 1–2: a drop well at node 2.
        table->setFocus();
        table->setCurrentCell(1, 1);
        TypeKeys("80");
        PressKey(Qt::Key_Tab);
        TypeKeys("1");
        type(1, pipeI, "0,005");
        type(1, z2, "95,40");
        QVERIFY(CellText(collector, 1, d).toInt() <= 500);
        QCOMPARE(CellText(collector, 1, h2), QStringLiteral("1,50"));
        QVERIFY2(Item(table, 1, start)->toolTip().contains(QStringLiteral("перепадный колодец: перепад ")), qPrintable(Item(table, 1, start)->toolTip()));
        QVERIFY(Item(table, 1, start)->background() != Item(table, 0, start)->background());
        // The drop stands in its own column, as the tooltip names it; Hmin of each pipe by hпр.
        const QString drop = CellText(collector, 1, ColumnOf(collector, "Перепад, м"));
        QVERIFY2(Item(table, 1, start)->toolTip().contains(QStringLiteral("перепад ") + drop + QStringLiteral(" м")), qPrintable(drop));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "Перепад, м")), QStringLiteral("—"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "Hmin трубы, м")), QStringLiteral("1,50"));
        QVERIFY(Item(table, 0, start)->toolTip().contains(QStringLiteral("Hmin трубы 1,50 м по hпр")));
        // The ground falls 5/80 = 0,0625 there: more than 0,03, where the row types «< 0,01».
        QVERIFY2(Item(table, 1, slope)->toolTip().startsWith(QStringLiteral("класс уклона по отметкам — > 0,03")), qPrintable(Item(table, 1, slope)->toolTip()));
        table->setCurrentCell(1, slope);
        TypeKeys("3");
        QCOMPARE(Item(table, 1, slope)->toolTip(), QString());
        // A new collector proposes its slopes within Hmax; the least depth's rule is a change Ctrl+Z takes back.
        auto* within = collector->findChild<QAction*>(QStringLiteral("withinHmaxSlopes"));
        auto* shallowest = collector->findChild<QAction*>(QStringLiteral("leastDepthSlopes"));
        QVERIFY(within && shallowest && within->isChecked() && !shallowest->isChecked());
        shallowest->trigger();
        QVERIFY(shallowest->isChecked() && !within->isChecked());
        QCOMPARE(collector->Document()->Inputs().slopes, SlopeRule::LeastDepth);
        table->setFocus();
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(within->isChecked());
        QCOMPARE(collector->Document()->Inputs().slopes, SlopeRule::SmallestWithinHmax);
    }

    // The sheet's form from the «Расчет» menu: a new collector copies the
    // hydraulic table on A4 landscape pages; 1.6.0's portrait tables are a
    // change Ctrl+Z takes back, the file keeps the form chosen, and a file
    // of 1.7.0 (without it) opens in the portrait tables it was written in.
    void collectorWritesItsSheetInTheFormChosen() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        auto* a4 = collector->findChild<QAction*>(QStringLiteral("hydraulicA4"));
        auto* a3 = collector->findChild<QAction*>(QStringLiteral("hydraulicA3"));
        auto* portrait = collector->findChild<QAction*>(QStringLiteral("portraitTables"));
        QVERIFY(a4 && a3 && portrait && a4->isChecked() && !a3->isChecked() && !portrait->isChecked());
        const auto copied = [collector] {
            collector->CopySheet();
            return QApplication::clipboard()->mimeData()->html();
        };
        QString html = copied();
        QVERIFY(html.contains(QStringLiteral("Таблица 3 — Гидравлический расчет дождевой сети")));
        QVERIFY(html.contains(QStringLiteral("size: 297mm 210mm")));
        a3->trigger();
        QVERIFY(copied().contains(QStringLiteral("size: 420mm 297mm")));
        portrait->trigger();
        html = copied();
        QVERIFY(html.contains(QStringLiteral("Таблица 2 — Время протекания дождевых вод")) && !html.contains(QStringLiteral("Гидравлический расчет дождевой сети")));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Коллектор.html"));
        QVERIFY(collector->SaveTo(path));
        collector->Table()->setFocus();
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(a3->isChecked());
        QVERIFY(!WhileMessageShown([&] { QVERIFY(collector->OpenFile(path)); }).shown);
        QVERIFY(portrait->isChecked());
        QCOMPARE(collector->Document()->Inputs().sheetForm, SheetForm::PortraitTables);
        // A file of the portrait tables has no line of its form: as 1.7.0 wrote it, which opens so.
        QVERIFY(ReadWholeFile(path).find("\nf\t") == std::string::npos);
        a4->trigger();
        QVERIFY(collector->SaveTo(path));
        QVERIFY(ReadWholeFile(path).find("\nf\ta4\n") != std::string::npos);
    }

    // K for 500 ha and more: applied as the collector opens, turned off and
    // on again from the «Расчет» menu, a change Ctrl+Z takes back, and kept in the sheet.
    void collectorTakesKForALargeAreaAndLetsItBeTurnedOff() {
        CollectorWindow* collector = OpenCollector();
        TypeLawnRows(collector, {{"1-2", "300", "1,2", "600"}});
        const int qcal = ColumnOf(collector, "qcal, л/с"), qr = ColumnOf(collector, "qr, л/с");
        const auto number = [&](int column) { return CellText(collector, 0, column).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        QAction* k = collector->findChild<QAction*>(QStringLiteral("unevenRain"));
        QVERIFY(k && k->isCheckable() && k->isChecked());
        // Lawns on ground below 0,01: qcal = β · K · qr = 0,65 · 0,95 · qr, to the written digits.
        QVERIFY2(std::fabs(number(qcal) - 0.65 * 0.95 * number(qr)) < 0.02, qPrintable(CellText(collector, 0, qcal)));
        QVERIFY(Item(collector->Table(), 0, qcal)->toolTip().contains(QStringLiteral("K = 0,95")));
        k->trigger();
        QVERIFY(!k->isChecked());
        QVERIFY2(std::fabs(number(qcal) - 0.65 * number(qr)) < 0.02, qPrintable(CellText(collector, 0, qcal)));
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QApplication::clipboard()->text().contains(QString::fromUtf8(kUnevenRainOffLine)));
        collector->Table()->setFocus();
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(k->isChecked());
        QVERIFY2(std::fabs(number(qcal) - 0.65 * 0.95 * number(qr)) < 0.02, qPrintable(CellText(collector, 0, qcal)));
    }

    void collectorHeadsHaveTheirOwnTime() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int tcon = ColumnOf(collector, "tcon, мин"), tr = ColumnOf(collector, "tr, мин");
        QVERIFY(HeadTipOf(table, tcon).startsWith(QStringLiteral("Только для головного участка")));
        table->setFocus();
        table->setCurrentCell(0, tcon);
        TypeKeys("10");
        PressKey(Qt::Key_Right);
        // The arrow leaves the cell typed into for the next of a head's own times, which Tab steps over.
        QCOMPARE(table->currentColumn(), ColumnOf(collector, "lcan, м"));
        PressKey(Qt::Key_Tab);
        QCOMPARE(table->currentColumn(), ColumnOf(collector, "i трубы"));
        // tr = 10 + 0,021 · 100 / 0,8 + 0,017 · 120 / 0,9 = 10 + 2,63 + 2,27 = 14,90.
        QCOMPARE(CellText(collector, 0, tr), QStringLiteral("14,90"));
        table->setCurrentCell(0, ColumnOf(collector, "Земля кон., м"));
        PressKey(Qt::Key_Tab);
        TypeKeys("90");
        PressKey(Qt::Key_Tab);
        TypeKeys("1");
        table->setCurrentCell(1, tcon);
        TypeKeys("7");
        PressKey(Qt::Key_Tab);
        QCOMPARE(Item(table, 1, tcon)->toolTip(), QString::fromUtf8(kHeadTimeNotTaken));
        table->setCurrentCell(1, tcon);
        QVERIFY(collector->findChild<QLabel*>(QStringLiteral("status"))->text().endsWith(QString::fromUtf8(kHeadTimeNotTaken)));
        QVERIFY(WhileMessageShown([&] { collector->CopySheet(); }).text.contains(QStringLiteral("Очистите его tcon, lcan и vcan")));
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        table->setFocus();
        table->setCurrentCell(1, tcon);
        PressKey(Qt::Key_Delete);
        QVERIFY(!WhileMessageShown([&] { collector->CopySheet(); }).shown);
        QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("Участок 1–2: tcon = 10 мин, lcan = 100 м, vcan = 0,8 м/с;")),
                 qPrintable(QApplication::clipboard()->text()));
    }

    // Closing the program with a table not saved to its file asks first:
    // «Отмена» keeps everything, a copy is no file, «Сохранить» saves it to
    // its file and closes.
    void closingWithAnUnsavedCollectorAsksFirst() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        const auto closeAnswering = [this](QMessageBox::StandardButton button) {
            return WhileMessageShown([this] { form->close(); }, button);
        };
        QCOMPARE(closeAnswering(QMessageBox::Cancel).text,
                 QStringLiteral("Таблица коллектора изменена и не сохранена в файл. Сохранить изменения?"));
        QVERIFY(form->isVisible());
        QVERIFY(collector->isVisible());
        collector->CopySheet();
        QVERIFY(closeAnswering(QMessageBox::Cancel).shown);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Коллектор.html"));
        QVERIFY(collector->SaveTo(path));
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        collector->Table()->setCurrentCell(0, ColumnOf(collector, "lp, м"));
        collector->Table()->setFocus();
        TypeKeys("150");
        PressKey(Qt::Key_Tab);
        QVERIFY(collector->HasUnsavedChanges());
        QVERIFY(closeAnswering(QMessageBox::Save).shown);
        QVERIFY(!form->isVisible());
        const CollectorFileReading saved = ReadCollectorFile(ReadWholeFile(path));
        QVERIFY(saved.file);
        QCOMPARE(saved.file->rows.at(0).length, std::string("150"));
    }

    static std::string ReadWholeFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    // The collector is a file: saved as its sheet, named in the title with a
    // mark while changed, saved again by Ctrl+S, opened and checked as a
    // pasted sheet is; a new one empty. Each failure says its cause and
    // keeps the window's work and the file as they were.
    // New and Open start a history of their own: Ctrl+Z never reaches the
    // table before them, so that saving after it writes the file as it was;
    // undoing back to the state saved leaves the file saved.
    void collectorHistoryStartsWithEachNewAndOpen() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int l = ColumnOf(collector, "lp, м");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Коллектор.html"));
        QVERIFY(collector->SaveTo(path));
        const std::string saved = ReadWholeFile(path);
        const auto undoAll = [] {
            for (int k = 0; k < 30; ++k) PressKey(Qt::Key_Z, Qt::ControlModifier);
        };
        // Another table typed, then the file opened over it.
        table->setFocus();
        QVERIFY(!WhileMessageShown([&] { PressKey(Qt::Key_N, Qt::ControlModifier); }).shown);
        TypeLawnRows(collector, {{"5-6", "100", "1", "1"}, {"6-7", "80", "1", "2"}, {"7-8", "60", "1", "1"}});
        QVERIFY(!WhileMessageShown([&] { QVERIFY(collector->OpenFile(path)); }).shown);
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        table->setFocus();
        undoAll();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, 0), QStringLiteral("1–2"));
        QVERIFY(!collector->isWindowModified());
        PressKey(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(ReadWholeFile(path) == saved);
        // A change undone is the file again, saved; done again, it is not.
        table->setCurrentCell(0, l);
        TypeKeys("150");
        PressKey(Qt::Key_Tab);
        QVERIFY(collector->isWindowModified());
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("120"));
        QVERIFY(!collector->isWindowModified());
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("150"));
        QVERIFY(collector->isWindowModified());
        // After New, nothing of the file's table comes back.
        QVERIFY(WhileMessageShown([&] { PressKey(Qt::Key_N, Qt::ControlModifier); }, QMessageBox::Discard).shown);
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        table->setFocus();
        undoAll();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, l), QString());
        QVERIFY(!collector->isWindowModified());
        QVERIFY(collector->FilePath().isEmpty());
    }

    // Results to Calc: Ctrl+Alt+C copies the block with the columns' heads
    // and each row's name, its numbers with their values. After New, the
    // file dialog starts in the folder last saved in. The window opens as
    // large as the screen allows, or as its columns need.
    void collectorCopiesWithHeadsAndRemembersItsFolder() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const QRect screen = collector->screen()->availableGeometry();
        QVERIFY2(collector->width() >= std::min(screen.width(), table->horizontalHeader()->length()),
                 qPrintable(QStringLiteral("%1 of %2").arg(collector->width()).arg(screen.width())));
        QVERIFY(collector->height() >= screen.height() - 100);
        table->setFocus();
        table->setCurrentCell(0, ColumnOf(collector, "lp, м"));
        PressKey(Qt::Key_Right, Qt::ShiftModifier);
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Участок\tlp, м\tvp, м/с\n1–2\t120\t0,9\n"));
        const QString html = QApplication::clipboard()->mimeData()->html();
        QVERIFY2(html.contains(QStringLiteral("sdval=\"0.9\"")) && html.contains(QStringLiteral("x:num=\"120\"")), qPrintable(html));
        QVERIFY(collector->findChild<QMenu*>(QStringLiteral("editMenu"))->findChild<QAction*>(QStringLiteral("copyWithHeads")));
        // Ctrl+X copies and clears, one step of Ctrl+Z.
        PressKey(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("120\t0,9\n"));
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "lp, м")), QString());
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "vp, м/с")), QStringLiteral("0,9"));
        QTemporaryDir folder;
        QVERIFY(collector->SaveTo(folder.filePath(QStringLiteral("К.html"))));
        collector->NewCollector();
        QString started;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            started = dialog->directory().absolutePath();
            dialog->reject();
        });
        poll.start();
        collector->OpenWithDialog();
        poll.stop();
        QCOMPARE(started, QDir(folder.path()).absolutePath());
    }

    void collectorIsAFile() {
        CollectorWindow* collector = OpenCollector();
        TypeFirstSection(collector);
        SectionTable* table = collector->Table();
        const int l = ColumnOf(collector, "lp, м");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Коллектор 1.html"));
        QVERIFY(collector->HasUnsavedChanges());
        QVERIFY(collector->SaveTo(path));
        QCOMPARE(collector->windowTitle(), QStringLiteral("Коллектор 1.html[*] — Расчет коллектора по участкам"));
        QVERIFY(!collector->isWindowModified());
        const std::string html = ReadWholeFile(path);
        // The file is the sheet as it is copied: any browser or office program shows it.
        QVERIFY(html.find("<th>Участок</th>") != std::string::npos);
        // A change marks it; Ctrl+S saves it to its file, without a dialog.
        table->setFocus();
        table->setCurrentCell(0, l);
        TypeKeys("130");
        PressKey(Qt::Key_Tab);
        QVERIFY(collector->isWindowModified());
        PressKey(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!collector->isWindowModified());
        QCOMPARE(ReadCollectorFile(ReadWholeFile(path)).file->rows.at(0).length, std::string("130"));

        // A new collector, after asking about the change not saved: save it, not save it, or stay.
        TypeKeys("140");
        PressKey(Qt::Key_Tab);
        const SeenMessage asked = WhileMessageShown([&] { PressKey(Qt::Key_N, Qt::ControlModifier); }, QMessageBox::Discard);
        QVERIFY(asked.shown);
        QVERIFY2(asked.buttons.contains(QStringLiteral("Не сохранять")), qPrintable(asked.buttons.join(QStringLiteral(", "))));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(CellText(collector, 0, l), QString());
        QCOMPARE(collector->windowTitle(), QStringLiteral("Расчет коллектора по участкам[*]"));
        QVERIFY(collector->FilePath().isEmpty());

        // Opened, it comes back checked: every value of its sheet agrees, as the status line says, with no box to press.
        const SeenMessage opened = WhileMessageShown([&] { QVERIFY(collector->OpenFile(path)); });
        QVERIFY(!opened.shown);
        const QString checked = collector->findChild<QLabel*>(QStringLiteral("status"))->text();
        QVERIFY2(AllAgree(checked), qPrintable(checked));
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("130"));
        QCOMPARE(collector->InputBox(3)->text(), QStringLiteral("100"));
        QVERIFY(!collector->isWindowModified());
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        table->setFocus();

        // A table that does not calculate whole is kept cell by cell.
        table->setCurrentCell(0, ColumnOf(collector, "vp, м/с"));
        TypeKeys("abc");
        PressKey(Qt::Key_Tab);
        const QString unfinished = folder.filePath(QStringLiteral("начатый.html"));
        QVERIFY(collector->SaveTo(unfinished));
        PressKey(Qt::Key_N, Qt::ControlModifier);
        WhileMessageShown([&] { QVERIFY(collector->OpenFile(unfinished)); });
        QCOMPARE(CellText(collector, 0, ColumnOf(collector, "vp, м/с")), QStringLiteral("abc"));
        QVERIFY(!Item(table, 0, ColumnOf(collector, "vp, м/с"))->toolTip().isEmpty());

        // A sheet copied to the clipboard and saved by another program opens as a pasted sheet.
        table->setCurrentCell(0, ColumnOf(collector, "vp, м/с"));
        TypeKeys("0,9");
        PressKey(Qt::Key_Tab);
        collector->CopySheet();
        const QString copied = folder.filePath(QStringLiteral("из буфера.htm"));
        {
            QFile file(copied);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QApplication::clipboard()->mimeData()->html().toUtf8());
        }
        const QStringList before{CellText(collector, 0, l), CellText(collector, 0, ColumnOf(collector, "qcal, л/с"))};
        // A copy is no file: a new collector still asks.
        QVERIFY(WhileMessageShown([&] { PressKey(Qt::Key_N, Qt::ControlModifier); }, QMessageBox::Discard).shown);
        QVERIFY(!WhileMessageShown([&] { QVERIFY(collector->OpenFile(copied)); }).shown);
        QVERIFY(AllAgree(collector->findChild<QLabel*>(QStringLiteral("status"))->text()));
        QCOMPARE((QStringList{CellText(collector, 0, l), CellText(collector, 0, ColumnOf(collector, "qcal, л/с"))}), before);

        // What cannot be opened says why and leaves the table as it was.
        const QString junk = folder.filePath(QStringLiteral("акт.html"));
        {
            QFile file(junk);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><body><p>Акт приемки</p></body></html>");
        }
        const struct {
            QString path;
            QString message;
        } unopened[] = {
            {junk, QStringLiteral("Файл «акт.html» не открыт: в файле нет расчета коллектора.")},
            {folder.filePath(QStringLiteral("нет.html")), QStringLiteral("Не удалось открыть файл «нет.html»: такого файла нет.")},
        };
        for (const auto& c : unopened) {
            const SeenMessage seen = WhileMessageShown([&] { QVERIFY(!collector->OpenFile(c.path)); });
            QCOMPARE(seen.text, c.message);
            QCOMPARE(seen.icon, QMessageBox::Warning);
            QCOMPARE(CellText(collector, 0, l), before.front());
        }

        // A save that fails keeps the file and the window's work as they were.
        collector->activateWindow();
        QVERIFY(QTest::qWaitFor([collector] { return QApplication::activeWindow() == collector; }));
        table->setFocus();
        table->setCurrentCell(0, l);
        TypeKeys("175");
        PressKey(Qt::Key_Tab);
        const QString nowhere = folder.filePath(QStringLiteral("нет/Коллектор.html"));
        const SeenMessage noFolder = WhileMessageShown([&] { QVERIFY(!collector->SaveTo(nowhere)); });
        QVERIFY2(noFolder.text.startsWith(QStringLiteral("Не удалось сохранить файл «Коллектор.html»: папки «")), qPrintable(noFolder.text));
        QVERIFY(noFolder.text.endsWith(QStringLiteral("» нет. Таблица осталась в окне.")));
        QVERIFY(collector->isWindowModified());
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("175"));
#ifdef Q_OS_UNIX
        // A disk that takes no more: the file beside is cut short, and the file itself stays whole.
        const std::string kept = ReadWholeFile(path);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        const struct rlimit small{4096, limit.rlim_max};
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const SeenMessage full = WhileMessageShown([&] { QVERIFY(!collector->SaveTo(path)); });
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);
        QVERIFY2(full.text.contains(QStringLiteral("запись не закончена — возможно, на диске нет места")), qPrintable(full.text));
        QCOMPARE(ReadWholeFile(path), kept);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // nothing left beside it
        if (geteuid() != 0) {
            // A folder without the right to write (root may write anywhere).
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            const SeenMessage denied = WhileMessageShown([&] { QVERIFY(!collector->SaveTo(folder.filePath(QStringLiteral("новый.html")))); });
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QVERIFY2(denied.text.contains(QStringLiteral("нет права записи в папку")), qPrintable(denied.text));
        }
#endif
        QVERIFY(collector->isWindowModified());
        QCOMPARE(CellText(collector, 0, l), QStringLiteral("175"));
    }

    void startsWithTheDesignTimeTexts() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Расход дождевых вод. Согласно СНиП2.04.03-85."));
        QCOMPARE(form->size(), QSize(595, 403));
        QCOMPARE(Text(1)->text(), QStringLiteral("80"));
        QCOMPARE(Text(2)->text(), QStringLiteral("1"));
        QCOMPARE(Text(3)->text(), QStringLiteral("20"));
        QCOMPARE(Text(4)->text(), QString());
        for (int n = 5; n <= 9; ++n) QCOMPARE(Text(n)->text(), QString());
        for (int n = 1; n <= 7; ++n) QCOMPARE(Option(n)->isChecked(), n == 7);
        QCOMPARE(Command(1)->text(), QStringLiteral("Рассчитать"));
        QCOMPARE(Command(2)->text(), QStringLiteral("Выйти"));
        QCOMPARE(Option(7)->text(),
                 QStringLiteral("Кровля зданий и сооружений, асфальтобетонные покрытия дорог  (Zmid=f(A))"));
        QCOMPARE(Control<QLabel>("Label5")->text(), QStringLiteral("F - расчетная площадь стока , га"));
        QVERIFY(Control<QLabel>("Label2")->text().contains(QStringLiteral("(\u0440=0,33...0,5)")));
        // The focus in the one empty box: typing the area and Enter gives the worked example.
        QVERIFY(Text(4)->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "10");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, SurfaceKind::RoofOrAsphalt}));
        // Every control where the method's layout puts it: twips, 15 to a pixel.
        struct Placed { const char* name; int left, top, width, height; };
        const Placed layout[] = {
            {"Picture1", 120, 120, 2535, 735},   {"Picture2", 120, 960, 2895, 1215},  {"Picture3", 120, 2280, 3855, 1215},
            {"Label1", 4080, 120, 2535, 375},    {"Text1", 6720, 120, 1455, 375},     {"Label2", 4080, 600, 2535, 975},
            {"Text2", 6720, 1200, 1455, 375},    {"Label3", 5520, 1680, 1935, 255},   {"Option1", 4080, 1920, 4695, 255},
            {"Option2", 4080, 2160, 4695, 255},  {"Option3", 4080, 2400, 4695, 375},  {"Option4", 4080, 2760, 4695, 375},
            {"Option5", 4080, 3120, 4695, 375},  {"Option6", 4080, 3480, 4695, 375},  {"Option7", 4080, 3840, 4695, 375},
            {"Label4", 4080, 4320, 2655, 375},   {"Label5", 4080, 4800, 2655, 375},   {"Text3", 6720, 4200, 1575, 375},
            {"Text4", 6720, 4680, 1575, 375},    {"Command1", 4080, 5160, 2175, 375}, {"Command2", 6480, 5160, 2055, 375},
            {"Text5", 120, 3840, 3855, 375},     {"Label6", 480, 3600, 2895, 255},    {"Label7", 120, 5760, 8655, 375},
            {"Text6", 120, 4200, 3855, 375},     {"Text7", 120, 4560, 3855, 375},     {"Text8", 120, 4920, 3855, 375},
            {"Text9", 120, 5280, 3855, 375},
        };
        for (const Placed& p : layout) {
            QCOMPARE(Control<QWidget>(p.name)->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15));
        }
        QCOMPARE(Text(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The icon comes once the window is on its way, with every size the package has.
        QTRY_VERIFY(!form->windowIcon().isNull());
        const QList<QSize> sizes = form->windowIcon().availableSizes();
        for (const QSize& size : {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)}) {
            QVERIFY2(sizes.contains(size), qPrintable(QString::number(size.width())));
        }
    }

    // What a screen reader calls each input box: the caption beside it.
    void inputBoxesAreNamedByTheirCaptions_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("q20") << 1 << QStringLiteral("q20 - Интенсивность дождя, л/с (80 для Москвы)");
        QTest::newRow("P") << 2
                           << QStringLiteral("Условия размещения: благоприятные (р=0,33...0,5), средние (р=0,5...1), "
                                             "неблагоприятные (р=2...3), особо неблагоприятные (р=3...5)");
        QTest::newRow("tr") << 3 << QStringLiteral("tr- расчетная продолжительность дождя (3-20 мин)");
        QTest::newRow("F") << 4 << QStringLiteral("F - расчетная площадь стока , га");
    }
    void inputBoxesAreNamedByTheirCaptions() {
        QFETCH(int, box);
        QFETCH(QString, name);
        QCOMPARE(Text(box)->accessibleName(), name);
    }

    // MS Sans Serif at 12 points, 16 pixels at 96 dpi, regular, or a sans
    // face in its stead; the rest of the window is smaller.
    void inputBoxesUseTheirOwnFont() {
        for (int box = 1; box <= 4; ++box) {
            const QFont font = Text(box)->font();
            QCOMPARE(font.families().value(0), QStringLiteral("MS Sans Serif"));
            QCOMPARE(QFontInfo(font).pixelSize(), 16);
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(QFontInfo(font).pixelSize() > QFontInfo(Text(5)->font()).pixelSize());
        }
    }

    // The captions of the surfaces as the method gives them, each with the
    // Zmid the calculation uses for it.
    void surfaceCaptionsAgreeWithTheCoefficients() {
        const QStringList captions{
            "Газоны (Zmid=0,038)",
            "Грунтовые поверхности (Zmid=0,064)",
            "Гравийные садово-парковые дорожки (Zmid=0,09)",
            "Щебеночное покрытие не обработанное вяжущими (Zmid=0,125)",
            "Булыжные мостовые (Zmid=0,145)",
            "Брусчатые мостовые и черные щебеночные покрытия (Zmid=0,224)",
            "Кровля зданий и сооружений, асфальтобетонные покрытия дорог  (Zmid=f(A))",
        };
        const QRegularExpression zmid(QStringLiteral("\\(Zmid=([0-9]+),([0-9]+)\\)$"));
        for (int n = 1; n <= 7; ++n) {
            QCOMPARE(Option(n)->text(), captions[n - 1]);
            const QRegularExpressionMatch match = zmid.match(Option(n)->text());
            if (n == 7) {
                QVERIFY(!match.hasMatch());
                continue;
            }
            QVERIFY2(match.hasMatch(), qPrintable(Option(n)->text()));
            const double shown = (match.captured(1) + '.' + match.captured(2)).toDouble();
            QCOMPARE(shown, ZmidForSurface(static_cast<SurfaceKind>(n), 0.0));
        }
    }

    void optionsAreExclusive() {
        for (int pick : {3, 1, 6, 7}) {
            QTest::mouseClick(Option(pick), Qt::LeftButton, {}, Option(pick)->captionRect().center());
            for (int n = 1; n <= 7; ++n) QCOMPARE(Option(n)->isChecked(), n == pick);
        }
    }

    void tabVisitsTheControlsInTableOrder() {
        const QStringList expected{"Text2", "Option7", "Text3", "Text4", "Command1", "Command2",
                                   "Text5", "Text6", "Text7", "Text8", "Text9", "Text1"};
        Text(1)->setFocus();
        for (const QString& name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Inside the group the arrow keys move the selection, and Tab then leaves from there.
        Option(7)->setFocus();
        QTest::keyClick(Option(7), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option6"));
        QVERIFY(Option(6)->isChecked() && !Option(7)->isChecked());
        QTest::keyClick(Option(6), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text3"));
        QTest::keyClick(Text(3), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option6"));
    }

    // Each box's key handler on its own: a comma becomes a full stop,
    // every other character passes.
    void keyHandlersTurnACommaIntoAFullStop() {
        const std::function<int(int)> handlers[] = {
            [&](int c) { return form->Text1_KeyPress(c); }, [&](int c) { return form->Text2_KeyPress(c); },
            [&](int c) { return form->Text3_KeyPress(c); }, [&](int c) { return form->Text4_KeyPress(c); },
        };
        for (int box = 1; box <= 4; ++box) {
            QCOMPARE(handlers[box - 1](44), 46);
            for (int code : {46, 48, 53, 65, 32, 59}) QCOMPARE(handlers[box - 1](code), code);
        }
    }

    void commaBecomesFullStop_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("pasted");
        for (int box = 1; box <= 4; ++box) {
            QTest::newRow(qPrintable(QStringLiteral("Text%1 typed").arg(box))) << box << false;
            QTest::newRow(qPrintable(QStringLiteral("Text%1 pasted").arg(box))) << box << true;
        }
    }
    // "1,5" typed (through the box's key handler alone: its paste converter
    // taken away) or pasted into each box reads as 1.5, and the calculation
    // uses 1.5.
    void commaBecomesFullStop() {
        QFETCH(int, box);
        QFETCH(bool, pasted);
        if (box != 4) Text(4)->setText("10");
        Text(box)->clear();
        Text(box)->setFocus();
        if (pasted) {
            QApplication::clipboard()->setText("1,5");
            Text(box)->paste();
        } else {
            Text(box)->setValidator(nullptr);
            QTest::keyClicks(Text(box), "1,5");
        }
        QCOMPARE(Text(box)->text(), QStringLiteral("1.5"));
        Command(1)->click();
        double in[] = {80, 1, 20, 10};
        in[box - 1] = 1.5;
        QCOMPARE(ResultLines(), CoreLines({in[0], in[1], in[2], in[3], SurfaceKind::RoofOrAsphalt}));
    }

    // The result boxes keep a typed comma.
    void resultBoxesKeepATypedComma() {
        Text(5)->setReadOnly(false);
        QTest::keyClicks(Text(5), "1,5");
        QCOMPARE(Text(5)->text(), QStringLiteral("1,5"));
    }

    // A box whose text is read as something else than it shows is marked
    // with what was read, as the kinds' dialog marks its boxes; the mark is
    // what a screen reader hears too, goes once the text is plain, and never
    // stops the calculation.
    void inputBoxesReadOtherwiseThanShownAreMarked_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::newRow("a range") << 4 << "2-3" << "Прочитано как 2";
        QTest::newRow("letters") << 4 << "abc" << "Прочитано как 0";
        QTest::newRow("an exponent") << 4 << "1e5" << "Прочитано как 100000";
        QTest::newRow("blanks inside") << 4 << "1 0" << "Прочитано как 10";
        QTest::newRow("a negative area") << 4 << "-10" << "Отрицательная площадь: расходы будут отрицательными";
        QTest::newRow("two full stops") << 2 << "1.5.3" << "Прочитано как 1.5";
        QTest::newRow("a unit after q20") << 1 << "80 л/с" << "Прочитано как 80";
        QTest::newRow("beyond the range") << 3 << "1e400" << "Число слишком велико: расчет остановится с ошибкой переполнения";
        QTest::newRow("plain") << 4 << " 10.5 " << "";
        QTest::newRow("a bare fraction") << 2 << ".5" << "";
        QTest::newRow("empty") << 4 << "" << "";
        QTest::newRow("a negative q20") << 1 << "-80" << "";
    }
    void inputBoxesReadOtherwiseThanShownAreMarked() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, note);
        const QColor plainBase = Text(box)->palette().color(QPalette::Base);
        Text(4)->setText("10");
        Text(box)->setText(text);
        QCOMPARE(Text(box)->text(), text);
        QCOMPARE(Text(box)->toolTip(), note);
        if (!note.isEmpty()) QCOMPARE(TipOf(Text(box)), note);
        QCOMPARE(DescriptionOf(Text(box)), note);
        QCOMPARE(Text(box)->palette().color(QPalette::Base) != plainBase, !note.isEmpty());
        // Plain again, the mark goes.
        Text(box)->setText("2");
        QVERIFY(Text(box)->toolTip().isEmpty() && DescriptionOf(Text(box)).isEmpty());
        QCOMPARE(Text(box)->palette().color(QPalette::Base), plainBase);
        // The mark stops nothing: Enter calculates what the box is read as.
        Text(box)->setText(text);
        if (box == 4 && text != "1e400") {
            QTest::keyClick(Text(4), Qt::Key_Return);
            QCOMPARE(ResultLines(), CoreLines({80, 1, 20, ParseInputNumber(text.toStdString()), SurfaceKind::RoofOrAsphalt}));
        }
    }

    void enterInTheAreaBoxCalculatesTheWorkedExample() {
        Text(4)->setFocus();
        QTest::keyClicks(Text(4), "10");
        QTest::keyClick(Text(4), Qt::Key_Return);
        const QStringList expected{
            "Расход дождевых вод, л/с  726.05",
            "при уклоне местности <0.01, л/с  471.94",
            "при уклоне местности >0.01 и <0.03, л/с  542.73",
            "при уклоне местности >0.03, л/с  726.05",
            "Объем сточных вод max, м3/ливень  871.26",
        };
        QCOMPARE(ResultLines(), expected);
        // The same calculation again shows the same lines.
        Command(1)->click();
        QCOMPARE(ResultLines(), expected);
    }

    void emptyAreaGivesZeroOnEveryRow() {
        Command(1)->click();
        for (const QString& line : ResultLines()) QVERIFY2(line.endsWith("  0"), qPrintable(line));
    }

    void eachOptionCalculatesWithItsSurface() {
        Text(4)->setText("10");
        for (int n = 1; n <= 7; ++n) {
            Option(n)->click();
            Command(1)->click();
            QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, static_cast<SurfaceKind>(n)}));
        }
    }

    // Only a plain Enter is the default button's key: with a modifier, or
    // a space, nothing is calculated.
    void onlyAPlainEnterCalculates() {
        Text(4)->setText("10");
        // In an input box and in a result box, which passes its keys on to the window.
        for (QLineEdit* where : {Text(4), Text(6)}) {
            where->setFocus();
            for (const Qt::KeyboardModifiers modifiers : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
                QTest::keyClick(where, Qt::Key_Return, modifiers);
                QCOMPARE(Text(5)->text(), QString());
            }
            QTest::keyClick(where, Qt::Key_Space);
            QCOMPARE(Text(5)->text(), QString());
        }
        QTest::keyClick(Text(6), Qt::Key_Return);
        QVERIFY(!Text(5)->text().isEmpty());
    }

    // A result line longer than its box shows its beginning, the label.
    void resultLinesShowTheirStart() {
        Text(4)->setText("-1e20");
        Text(4)->setFocus();
        Command(1)->click();
        for (int n = 5; n <= 9; ++n) {
            QVERIFY(Text(n)->fontMetrics().horizontalAdvance(Text(n)->text()) > Text(n)->width());
            QCOMPARE(Text(n)->cursorPosition(), 0);
        }
    }

    // Every result line shows its whole value at the window's fixed size,
    // however many digits the flows have; the caption gives way instead,
    // cut short with "…", and the tooltip keeps the whole line.
    void resultLinesShowTheirWholeValue_data() {
        QTest::addColumn<QString>("q20");
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("tr");
        QTest::addColumn<QString>("F");
        QTest::newRow("roofs, 600 ha") << "80" << "1" << "20" << "600";
        QTest::newRow("1 000 000 ha") << "80" << "1" << "20" << "1000000";
        QTest::newRow("q20 1000, 1 000 000 ha") << "1000" << "5" << "3" << "1000000";
        QTest::newRow("negative") << "1000" << "5" << "3" << "-1000000";
        QTest::newRow("fractions") << "1000" << "0.33" << "3" << "999999.99";
    }
    void resultLinesShowTheirWholeValue() {
        QFETCH(QString, q20);
        QFETCH(QString, P);
        QFETCH(QString, tr);
        QFETCH(QString, F);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Text(1)->setText(q20);
        Text(2)->setText(P);
        Text(3)->setText(tr);
        Text(4)->setText(F);
        QTest::keyClick(Text(4), Qt::Key_Return);
        int cut = 0;
        for (int n = 5; n <= 9; ++n) {
            auto* box = qobject_cast<ResultBox*>(Text(n));
            QVERIFY(box);
            const QString line = box->text(), shown = box->ShownText();
            const QString value = line.mid(line.lastIndexOf(QLatin1Char(' ')));
            QVERIFY2(shown.endsWith(value), qPrintable(shown + " | " + line));
            QVERIFY2(box->fontMetrics().horizontalAdvance(shown) <= box->width() - 6, qPrintable(shown));
            if (shown != line) {
                // As drawn, unscaled: the same pixels as a box that holds the shown
                // text itself, which fits. (Scaled, the two set their glyphs a
                // fraction of a pixel apart.)
                if (box->devicePixelRatioF() == 1.0) {
                    QLineEdit plain;
                    plain.setReadOnly(true);
                    plain.setFont(box->font());
                    plain.setPalette(box->palette());
                    plain.setText(shown);
                    plain.setCursorPosition(0);
                    plain.resize(box->size());
                    const QImage drawn = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    const QImage expected = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
                    QVERIFY2(drawn == expected, qPrintable(shown));
                }
                ++cut;
                QVERIFY2(shown.contains(QStringLiteral("…")), qPrintable(shown));
                QVERIFY2(TipOf(box).contains(value.trimmed().replace('.', ',')), qPrintable(TipOf(box)));
            }
        }
        if (F == "1000000") QVERIFY(cut > 0);
    }

    void faultMessagesNameTheKindAndItsUsualCause_data() {
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("tr");
        QTest::addColumn<QString>("F");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid argument")
            << "0" << "20" << "10"
            << QStringLiteral("Ошибка расчета: недопустимый аргумент.\n\nОбычно причина в исходных данных: P равно нулю, "
                              "отрицательно или меньше 1/150 (0.0067), либо отрицательны q20 или tr.");
        QTest::newRow("division by zero")
            << "1" << "0" << "10"
            << QStringLiteral("Ошибка расчета: деление на ноль.\n\nОбычно причина в том, что продолжительность дождя tr "
                              "равна нулю.");
        QTest::newRow("overflow")
            << "1" << "0" << "0"
            << QStringLiteral("Ошибка расчета: переполнение.\n\nОбычно причина в том, что tr равно нулю вместе с F или "
                              "q20, либо в одном из полей слишком большое число.");
    }
    void faultMessagesNameTheKindAndItsUsualCause() {
        QFETCH(QString, P);
        QFETCH(QString, tr);
        QFETCH(QString, F);
        QFETCH(QString, message);
        Text(2)->setText(P);
        Text(3)->setText(tr);
        Text(4)->setText(F);
        const SeenMessage seen = WhileMessageShown([&] { Command(1)->click(); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, message);
    }

    void invalidArgumentIsReportedAndTheWindowStays() {
        Text(4)->setText("10");
        Command(1)->click();
        QVERIFY(!Text(9)->text().isEmpty());
        Text(2)->setText("0");
        Text(2)->setFocus();
        const SeenMessage seen = WhileMessageShown([&] { QTest::keyClick(Text(2), Qt::Key_Enter, Qt::KeypadModifier); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, form->windowTitle());
        QVERIFY2(seen.text.contains(QStringLiteral("недопустимый аргумент")), qPrintable(seen.text));
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("ОК")});
        QCOMPARE(seen.firstResultBehind, QString());
        // Still open, the inputs as typed, no result of the earlier inputs left.
        QVERIFY(form->isVisible());
        QCOMPARE(Text(2)->text(), QStringLiteral("0"));
        QCOMPARE(Text(4)->text(), QStringLiteral("10"));
        for (const QString& line : ResultLines()) QCOMPARE(line, QString());
        // The focus back in the box where Enter was pressed, to mend it.
        QTRY_COMPARE(QApplication::focusWidget(), Text(2));
    }

    void zeroDurationIsADivisionByZero() {
        Text(3)->setText("0");
        Text(4)->setText("10");
        const SeenMessage seen = WhileMessageShown([&] { Command(1)->click(); });
        QVERIFY(seen.shown);
        QVERIFY2(seen.text.contains(QStringLiteral("деление на ноль")), qPrintable(seen.text));
        QVERIFY(form->isVisible());
    }

    void faultInTheVolumeRowKeepsTheRowsBeforeIt() {
        Text(3)->setText("1e300");
        Text(4)->setText("1e280");
        const SeenMessage seen = WhileMessageShown([&] { Command(1)->click(); });
        QVERIFY(seen.shown);
        QVERIFY2(seen.text.contains(QStringLiteral("переполнение")), qPrintable(seen.text));
        QVERIFY(!Text(8)->text().isEmpty());
        QCOMPARE(Text(9)->text(), QString());
    }

    void everyCaptionFitsItsRectangle() {
        // Result lines as long as the worked example with a negative area makes them.
        Text(4)->setText("-10");
        Command(1)->click();
        for (QLabel* label : form->findChildren<QLabel*>()) {
            QVERIFY2(InkFits(label->font(), label->contentsRect(), Qt::TextWordWrap | label->alignment(), label->text()),
                     qPrintable(label->objectName()));
        }
        auto* credit = Control<QLabel>("Label7");
        QVERIFY2(credit->fontMetrics().horizontalAdvance(credit->text()) <= credit->contentsRect().width(),
                 "the credit line takes one line");
        for (OptionButton* option : form->findChildren<OptionButton*>()) {
            QVERIFY2(option->rect().contains(option->captionRect()), qPrintable(option->objectName()));
            QVERIFY2(InkFits(option->font(), option->captionRect(), OptionButton::kCaptionFlags, option->text()),
                     qPrintable(option->objectName()));
        }
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            QVERIFY2(InkFits(button->font(), room, Qt::AlignCenter, button->text()), qPrintable(button->objectName()));
        }
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            // The text area of a line edit: its contents less two pixels each side, one above and below.
            QStyleOptionFrame opt;
            opt.initFrom(box);
            opt.rect = box->rect();
            opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
            const QRect room =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).adjusted(2, 1, -2, -1);
            const QString text = box->text().isEmpty() ? QStringLiteral("0.0067") : box->text();
            QVERIFY2(InkFits(box->font(), room, box->alignment(), text), qPrintable(box->objectName() + ": " + text));
        }
    }

    // The layout was made for these faces' metrics: Liberation Sans and Serif
    // where the package installs them, Arial and Times New Roman (the same
    // metrics) on Windows, MS Sans Serif for the input boxes where it exists.
    void facesResolveToThoseTheLayoutWasMadeFor() {
        const QStringList sans{"Liberation Sans", "Arial"};
        QVERIFY2(sans.contains(QFontInfo(Control<QLabel>("Label2")->font()).family()),
                 qPrintable(QFontInfo(Control<QLabel>("Label2")->font()).family()));
        const QString input = QFontInfo(Text(1)->font()).family();
        QVERIFY2(QStringList(sans).contains(input) || input == QStringLiteral("MS Sans Serif"), qPrintable(input));
        const QString serif = QFontInfo(FormulaPen::Font(20, true)).family();
        QVERIFY2(QStringList({"Liberation Serif", "Times New Roman"}).contains(serif), qPrintable(serif));
    }

    void formulaPicturesHaveInkInsideTheirAreas() {
        for (FormulaPicture* picture : form->findChildren<FormulaPicture*>()) {
            const QImage image = picture->grab().toImage();
            const QRect sheet = QRect(QPoint(0, 0), FormulaPicture::SheetSize(picture->formula())).intersected(picture->rect());
            const qreal ratio = image.devicePixelRatio();
            QRect ink;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 100) ink |= QRect(qFloor(x / ratio), qFloor(y / ratio), 1, 1);
                }
            }
            QVERIFY2(ink.width() > sheet.width() / 3, qPrintable(picture->objectName()));
            // Nothing of the formula is cut off: its ink stays clear of the sheet's visible edges.
            QVERIFY2(sheet.adjusted(1, 1, -1, -1).contains(ink), qPrintable(picture->objectName()));
            QCOMPARE(image.pixelColor(qRound((sheet.right() - 1) * ratio), qRound(sheet.top() * ratio)), QColor(Qt::white));
        }
    }

    void qtTextsAreRussian() {
        std::unique_ptr<QMenu> menu(Text(1)->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) texts << action->text();
        }
        QVERIFY(texts.size() >= 5);
        for (const QString& text : texts) {
            QVERIFY2(text.contains(QRegularExpression("[\u0400-\u04FF]")), qPrintable(text));
        }
    }

    void copyingPutsTheSheetOnTheClipboardAsTextAndHtml() {
        CalculateWorkedExample();
        PutMarkerOnClipboard();
        PressCopyKeys(Text(1));
        const QMimeData* data = QApplication::clipboard()->mimeData();
        const QString text = data->text();
        for (const char* line : {
                 "Расчет по методу предельных интенсивностей, СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения».",
                 "F — расчетная площадь стока = 10 га",
                 "Zmid — среднее значение коэффициента, характеризующего поверхность бассейна стока (600 < A ≤ 700) = 0,28",
                 "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 671,1526",
                 "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,1526^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 726,054 л/с",
                 "Максимальный объем сточных вод за дождь: tr · qr · 60 / 1000 = 20 · 726,054 · 60 / 1000 = 871,26 м³"}) {
            QVERIFY2(text.split('\n').contains(QString::fromUtf8(line)), line);
        }
        QVERIFY(data->hasHtml());
        const QString html = data->html();
        QVERIFY(html.contains(QStringLiteral("<table")));
        QVERIFY(html.contains(QStringLiteral(R"(sdval="726.05" sdnum="1033;1049;0,00;-0,00" x:num="726.05">726,05</td>)")));
        QVERIFY(html.contains(QStringLiteral("<span style=\"font-style:italic\">A</span>")));
        QVERIFY(html.contains(QStringLiteral("<sup>1,2</sup>")));
        // The context menu's item copies the same sheet.
        PutMarkerOnClipboard();
        QVERIFY(CopyItemEnabled(Text(7), true));
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    void nothingToCopyBeforeACalculationOrAfterAFault() {
        PutMarkerOnClipboard();
        PressCopyKeys(Text(1));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("marker"));
        QStringList others;
        QVERIFY(!CopyItemEnabled(Text(5), false, &others));
        // Qt's own items stay, in Russian.
        QVERIFY(others.size() >= 2);
        QVERIFY2(others.join(' ').contains(QStringLiteral("Копировать")), qPrintable(others.join('|')));

        CalculateWorkedExample();
        QVERIFY(CopyItemEnabled(Text(9)));
        Text(2)->setText("0");
        WhileMessageShown([&] { Command(1)->click(); });
        QVERIFY(!CopyItemEnabled(Text(9)));
        PressCopyKeys(Text(2));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("marker"));
        // A fault in the volume row, after four rows were written: still nothing.
        Text(2)->setText("1");
        Text(3)->setText("1e300");
        Text(4)->setText("1e280");
        WhileMessageShown([&] { Command(1)->click(); });
        QVERIFY(!Text(8)->text().isEmpty());
        QVERIFY(!CopyItemEnabled(Text(8)));
    }

    // After an input or the surface changes, the lines stay, greyed, with a
    // tooltip and a description saying why, until the next calculation; an
    // input changed back makes them current again.
    void changedInputsMarkTheResultLinesOutOfDate() {
        CalculateWorkedExample();
        QStringList shown = ResultLines();
        auto textColour = [this](int n) { return Text(n)->palette().color(QPalette::Active, QPalette::Text); };
        const QColor current = textColour(5);
        const QColor grey = Text(5)->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(current != grey);
        const QString note = QStringLiteral(
            "Исходные данные изменены после расчета: строки показывают прежний расчет. Нажмите Enter, чтобы "
            "пересчитать.\n");
        auto outOfDate = [&] {
            for (int n = 5; n <= 9; ++n) {
                // Grey too while another window is in front.
                if (textColour(n) != grey || Text(n)->palette().color(QPalette::Inactive, QPalette::Text) != grey ||
                    !TipOf(Text(n)).startsWith(note) ||
                    Text(n)->accessibleDescription() + QLatin1Char('\n') != note) {
                    return false;
                }
            }
            return ResultLines() == shown && form->ResultsOutOfDate();
        };
        auto upToDate = [&] {
            for (int n = 5; n <= 9; ++n) {
                if (textColour(n) != current || TipOf(Text(n)).contains(note) || !Text(n)->accessibleDescription().isEmpty()) {
                    return false;
                }
            }
            return !form->ResultsOutOfDate();
        };
        QVERIFY(upToDate());
        for (int box = 1; box <= 4; ++box) {
            const QString was = Text(box)->text();
            Text(box)->setFocus();
            QTest::keyClicks(Text(box), "7");
            QVERIFY2(outOfDate(), qPrintable(Text(box)->objectName()));
            QTest::keyClick(Text(box), Qt::Key_Backspace);
            QCOMPARE(Text(box)->text(), was);
            QVERIFY2(upToDate(), qPrintable(Text(box)->objectName()));
        }
        QTest::mouseClick(Option(2), Qt::LeftButton, {}, Option(2)->captionRect().center());
        QVERIFY(outOfDate());
        // As drawn while the help is the active window.
        form->ShowHelp();
        QVERIFY(QTest::qWaitForWindowActive(form->Help()));
        QTRY_VERIFY(!form->isActiveWindow());
        for (int n = 5; n <= 9; ++n) {
            QStyleOptionFrame drawn;
            drawn.initFrom(Text(n));
            QCOMPARE(drawn.palette.currentColorGroup(), QPalette::Inactive);
            QCOMPARE(drawn.palette.color(QPalette::Text), grey);
        }
        form->Help()->close();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The sheet is still that of the lines shown, and the window says so
        // beside the lines, without a box, and in what a screen reader hears.
        PressCopyKeys(Text(4));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Расход дождевых вод: qr = 726,05 л/с")));
        const QString copied = QStringLiteral("Скопирован прежний расчет, а не тот, что в полях сейчас.");
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), copied);
        QVERIFY(!QApplication::activeModalWidget());
        for (int n = 5; n <= 9; ++n) QVERIFY(Text(n)->accessibleDescription().endsWith(copied));
        QVERIFY(TipOf(Text(6)).contains(copied));
        QTest::keyClick(Text(4), Qt::Key_Return);
        QVERIFY(upToDate());
        QVERIFY(!Text(5)->accessibleDescription().contains(copied));
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, SurfaceKind::GroundSurface}));
        shown = ResultLines();
        // A fault clears the lines; nothing is marked.
        Text(3)->setText("0");
        QVERIFY(outOfDate());
        WhileMessageShown([&] { Command(1)->click(); });
        QVERIFY(upToDate());
    }

    void theSheetKeepsTheInputsOfItsCalculation() {
        CalculateWorkedExample();
        Text(4)->setText("25");
        Text(1)->setText("100");
        Option(1)->click();
        PressCopyKeys(Text(4));
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QVERIFY(lines.contains(QStringLiteral("F — расчетная площадь стока = 10 га")));
        QVERIFY(lines.contains(QStringLiteral("q20 — интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного превышения 1 год) = 80 л/(с·га)")));
        QVERIFY(lines.contains(QStringLiteral("Поверхность: Кровля зданий и сооружений, асфальтобетонные покрытия дорог")));
        QVERIFY(lines.contains(QStringLiteral("Расход дождевых вод: qr = 726,05 л/с")));
    }

    void tooltipsShowTheNumbersOfTheCalculation() {
        // Before a calculation: the symbols and what they mean.
        const QString before = TipOf(Picture(3));
        QVERIFY2(before.startsWith(QStringLiteral("A = q20 · 20^n · (1 + lg P / lg mr)^γ\n")), qPrintable(before));
        QVERIFY(before.contains(QStringLiteral("\nq20 — интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного превышения 1 год), л/(с·га)\n")));
        QVERIFY(TipOf(Picture(2)).contains(QStringLiteral("\nF — расчетная площадь стока, га")));
        QVERIFY(before.contains(QStringLiteral("\nn — показатель степени: 0,59 при P < 1, 0,71 при P ≥ 1\n")));
        QVERIFY(TipOf(Picture(1)).contains(QStringLiteral("напорного режима: 0,70 при P < 1, 0,65 при P ≥ 1\n")));
        // The result boxes: how each line comes about, the flow's by its formula.
        QVERIFY(TipOf(Text(5)).startsWith(QStringLiteral("qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1)\n")));
        QVERIFY(TipOf(Text(6)).startsWith(QStringLiteral("β · qr\n")));
        QVERIFY(TipOf(Text(9)).startsWith(QStringLiteral("tr · qr · 60 / 1000\n")));

        CalculateWorkedExample();
        QCOMPARE(TipOf(Picture(1)), QStringLiteral("qcal = β · qr = 0,65 · 726,054 = 471,94 л/с"));
        QCOMPARE(TipOf(Picture(3)),
                 QStringLiteral("A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 671,1526"));
        const QString volume = TipOf(Text(9));
        QVERIFY2(volume.startsWith(QStringLiteral("tr · qr · 60 / 1000 = 20 · 726,054 · 60 / 1000 = 871,26 м³\n")),
                 qPrintable(volume));
        QVERIFY(volume.contains(QStringLiteral("Ctrl+Shift+C")));
        QVERIFY(TipOf(Text(7)).startsWith(QStringLiteral("β · qr · 1,15 = 0,65 · 726,054 · 1,15 = 542,73 л/с\n")));
        QVERIFY(TipOf(Text(5)).startsWith(QStringLiteral(
            "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,1526^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 726,054 л/с\n")));

        // A screen reader hears the same, and each picture is named by its formula.
        for (int n = 1; n <= 3; ++n) {
            QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Picture(n));
            QCOMPARE(picture->role(), QAccessible::Graphic);
            QCOMPARE(DescriptionOf(Picture(n)), TipOf(Picture(n)));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(Picture(3))->text(QAccessible::Name),
                 QStringLiteral("Формула параметра дождя A"));

        // β with its table's decimals for P < 1, as everywhere; the note from 500 ha on.
        Text(2)->setText("0.5");
        Text(4)->setText("600");
        Command(1)->click();
        QVERIFY2(TipOf(Text(6)).startsWith(QStringLiteral("β · qr = 0,70 · ")), qPrintable(TipOf(Text(6))));
        QVERIFY(TipOf(Text(7)).startsWith(QStringLiteral("β · qr · 1,15 = 0,70 · ")));
        const QString uneven = QStringLiteral(
            "\nПримечание. Для площади стока 500 га и более СНиП 2.04.03-85 вводит поправочный коэффициент K, учитывающий "
            "неравномерность выпадения дождя по площади; для площади 600 га по его таблице K равен 0,95 (между точками таблицы — "
            "значение в меньшей точке, в запас); в этом расчете он не применен: умножьте на него расходы.\n");
        for (int n = 5; n <= 9; ++n) QVERIFY2(TipOf(Text(n)).contains(uneven), qPrintable(TipOf(Text(n))));
        Text(4)->setText("499.9");
        Command(1)->click();
        for (int n = 5; n <= 9; ++n) QVERIFY(!TipOf(Text(n)).contains(QStringLiteral("Примечание")));
        Text(2)->setText("1");
        Text(4)->setText("10");
        Command(1)->click();

        // Inputs and coefficients go into the formulas as they were read.
        Text(4)->setText("0.0123");
        Option(1)->click();
        Command(1)->click();
        QVERIFY2(TipOf(Picture(2)).contains(QStringLiteral("= 0,038 · 671,15^1,2 · 0,0123 / 20^")), qPrintable(TipOf(Picture(2))));

        // After a fault, back to the meanings.
        Text(3)->setText("0");
        WhileMessageShown([&] { Command(1)->click(); });
        QCOMPARE(TipOf(Picture(3)), before);
        QCOMPARE(DescriptionOf(Picture(3)), before);
    }

    // The help names the licence's place as each build puts it there.
    void helpNamesWhereTheLicenceIs() {
        form->ShowHelp();
        const QString text = form->Help()->browser()->toPlainText();
#if defined(_WIN32) || defined(STORMFLOW_ONE_FILE_BUILD)
        const QString place = QStringLiteral("Текст лицензии — в файле LICENSE.txt рядом с программой.");
#else
        const QString place = QStringLiteral(
            "Текст лицензии — в файле /usr/share/doc/stormflow/copyright (полный текст GPL — в "
            "/usr/share/common-licenses/GPL-3).");
#endif
        QVERIFY2(text.contains(place), qPrintable(text.right(1500)));
        form->Help()->close();
    }

    // F1 opens the help beside the window; F1 again opens no second one; Esc
    // closes it and leaves the window with its inputs, results and sheet.
    void f1OpensOneHelpWindowAndEscClosesIt() {
        CalculateWorkedExample();
        const QStringList shown = ResultLines();
        QVERIFY(!form->Help());  // nothing of the help is made before it is asked for
        QTest::keyClick(Text(2), Qt::Key_F1);
        HelpWindow* help = form->Help();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(help->isWindow() && !help->isModal());
        QCOMPARE(help->windowTitle(), QStringLiteral("Справка — Расход дождевых вод"));
        QCOMPARE(help->screen(), form->screen());
        // Its first screen: the start of the text, nothing to scroll sideways.
        QTextBrowser* text = help->browser();
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Расход дождевых вод\n")));
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
        QVERIFY(text->verticalScrollBar()->maximum() > 0);

        // The user moves the help; the main window in front again, as a user
        // clicking back into it; F1 brings the help back where the user put it.
        const QPoint moved = help->pos() + QPoint(37, 23);
        help->move(moved);
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        QTest::keyClick(Text(4), Qt::Key_F1);
        QCOMPARE(form->Help(), help);
        QCOMPARE(help->pos(), moved);
        int helpWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) helpWindows += qobject_cast<HelpWindow*>(window) != nullptr;
        QCOMPARE(helpWindows, 1);
        QTRY_VERIFY(help->isActiveWindow());

        // «О Qt» shows Qt's own about box.
        const SeenMessage aboutQt = WhileMessageShown([&] { emit text->anchorClicked(QUrl(QStringLiteral("about:qt"))); });
        QVERIFY(aboutQt.shown);
        QCOMPARE(aboutQt.title, QStringLiteral("О Qt"));
        QVERIFY(text->toHtml().contains(QStringLiteral("href=\"about:qt\"")));
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));

        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(Text(4)->text(), QStringLiteral("10"));
        QCOMPARE(ResultLines(), shown);
        PutMarkerOnClipboard();
        form->CopyCalculation();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Расход дождевых вод: qr = 726,05 л/с")));
    }

    // The contents links, clicked with the mouse, bring their sections to the
    // top; «О Qt» shows Qt's box and, once it is closed, the help is as it was.
    void helpLinksWorkWithTheMouse() {
        form->ShowHelp();
        HelpWindow* help = form->Help();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTextBrowser* browser = help->browser();
        const QString whole = browser->toPlainText();
        for (const QString& section : {QStringLiteral("Исходные данные"), QStringLiteral("Клавиши"),
                                       QStringLiteral("Метод расчета"), QStringLiteral("Сообщения об ошибках"),
                                       QStringLiteral("Ограничения"), QStringLiteral("О программе")}) {
            browser->verticalScrollBar()->setValue(0);
            ClickLink(browser, section);
            // The section's heading: the same words again, after the contents.
            QTextCursor heading = browser->document()->find(section, browser->document()->find(section));
            QVERIFY2(!heading.isNull(), qPrintable(section));
            heading.clearSelection();
            const int top = browser->cursorRect(heading).top();
            const bool atTop = top >= 0 && top < browser->fontMetrics().height() * 2;
            const bool atEnd = browser->verticalScrollBar()->value() == browser->verticalScrollBar()->maximum() &&
                               top >= 0 && top < browser->viewport()->height();
            QVERIFY2(atTop || atEnd, qPrintable(section + QStringLiteral(": heading at ") + QString::number(top)));
            QVERIFY2(browser->verticalScrollBar()->value() > 0, qPrintable(section));
        }
        const SeenMessage aboutQt = WhileMessageShown([&] { ClickLink(browser, QStringLiteral("О Qt")); });
        QVERIFY(aboutQt.shown);
        QCOMPARE(aboutQt.title, QStringLiteral("О Qt"));
        QCOMPARE(browser->toPlainText(), whole);
    }

    // Indices and exponents drawn at about four fifths of the text they
    // stand in: Qt draws them at two thirds of their own size in points.
    void helpIndicesAreLegible() {
        form->ShowHelp();
        QTextBrowser* browser = form->Help()->browser();
        const int text = QFontInfo(browser->font()).pointSize();
        int scripts = 0;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            qreal around = 0;  // the size of the text the script stands in
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const QFont font = format.font().resolve(browser->font());
                const bool script = format.verticalAlignment() == QTextCharFormat::AlignSubScript ||
                                    format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
                if (!script) {
                    around = qMax(around, font.pointSizeF());
                    continue;
                }
                const qreal drawn = (font.pointSize() * 2) / 3;
                QVERIFY2(drawn >= 0.75 * qMax<qreal>(around, text),
                         qPrintable(it.fragment().text() + QStringLiteral(" at ") + QString::number(drawn)));
                ++scripts;
            }
        }
        QVERIFY(scripts > 30);
    }

    // On the screen the program runs on (the tests run it on several): the
    // help inside the screen, readable, never over the input boxes and the
    // buttons, and, where the screen has room, beside the window.
    void helpIsPlacedOnTheUsersScreen() {
        const QRect room = form->screen()->availableGeometry();
        // Centred, at the left edge, and left of centre.
        const QPoint places[] = {room.center() - QPoint(form->width() / 2, form->height() / 2), room.topLeft(),
                                 room.topLeft() + QPoint(room.width() / 10, room.height() / 10)};
        for (const QPoint& place : places) {
            form = std::make_unique<Form1>();
            form->move(place);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->ShowHelp();
            HelpWindow* help = form->Help();
            QVERIFY(QTest::qWaitForWindowExposed(help));
            const QRect frame = help->frameGeometry();
            const QString where = QStringLiteral("screen %1x%2, window at %3,%4, help %5,%6 %7x%8")
                                      .arg(room.width()).arg(room.height()).arg(place.x()).arg(place.y())
                                      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
            qInfo("%s", qPrintable(where));
            QVERIFY2(room.contains(frame), qPrintable(where));
            const QRect window = form->frameGeometry();
            if (room.right() - window.right() >= 64 * help->fontMetrics().averageCharWidth() + 12) {
                // Room beside the window on its right: the right comes first.
                QVERIFY2(frame.left() > window.right(), qPrintable(where));
            } else if (frame.intersects(window)) {
                // Over the window: beside its input column, on the wider side.
                const QRect column = form->InputColumn();
                const bool rightIsWider = room.right() - column.right() >= column.left() - room.left();
                QVERIFY2(rightIsWider ? frame.left() > column.right() : frame.right() < column.left(), qPrintable(where));
            }
            QVERIFY2(frame.width() >= 40 * help->fontMetrics().averageCharWidth(), qPrintable(where));
            // From a laptop's screen up, nothing to scroll sideways (beside a
            // window left of centre on 1024 pixels the help is narrower).
            if (room.width() >= 1024 && (room.width() > 1024 || &place != &places[2])) QCOMPARE(help->browser()->horizontalScrollBar()->maximum(), 0);
            // Narrower than about 900 pixels, the screen has no room for a
            // readable help beside the input column.
            if (room.width() < 900) continue;
            for (QWidget* control : std::initializer_list<QWidget*>{Text(1), Text(2), Text(3), Text(4), Command(1), Command(2),
                                                                    Option(1), Option(7)}) {
                const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
                QVERIFY2(!frame.intersects(at), qPrintable(where + QStringLiteral(" covers ") + control->objectName()));
            }
            if (room.width() >= 1800) QVERIFY2(!frame.intersects(form->frameGeometry()), qPrintable(where));
        }
    }

    // «Справка» with its key in every box's context menu: after Qt's items in
    // an input box, after «Копировать расчет» in a result box.
    // F1 in the kinds' dialog: the help and the dialog side by side where
    // the screen has room for the dialog and a readable help, neither
    // covering the other, both on the screen.
    void mixDialogAndItsHelpStandApart() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect room = form->screen()->availableGeometry();
        WithMixDialog([this] { OpenMixByKeys(); }, [&](MixDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QTest::keyClick(d->focusWidget(), Qt::Key_F1);
            HelpWindow* help = form->Help();
            QVERIFY(help && help->isVisible());
            const QRect helpFrame = help->frameGeometry(), dialogFrame = d->frameGeometry();
            const QString where = QStringLiteral("screen %1x%2, help %3,%4 %5x%6, dialog %7,%8 %9x%10")
                                      .arg(room.width()).arg(room.height()).arg(helpFrame.x()).arg(helpFrame.y())
                                      .arg(helpFrame.width()).arg(helpFrame.height()).arg(dialogFrame.x())
                                      .arg(dialogFrame.y()).arg(dialogFrame.width()).arg(dialogFrame.height());
            qInfo("%s", qPrintable(where));
            if (room.width() >= dialogFrame.width() + 12 + 40 * help->fontMetrics().averageCharWidth()) {
                QVERIFY2(!helpFrame.intersects(dialogFrame), qPrintable(where));
                QVERIFY2(room.contains(helpFrame) && room.contains(dialogFrame), qPrintable(where));
                QVERIFY2(helpFrame.width() >= 40 * help->fontMetrics().averageCharWidth(), qPrintable(where));
            }
            help->close();
            d->activateWindow();
            d->reject();
        });
    }

    void contextMenusOpenTheHelp() {
        for (int box : {1, 4, 5, 9}) {
            // A separator between Qt's items and the window's.
            const QStringList items = MenuItems(Text(box));
            const QString first = box >= 5 ? QStringLiteral("copyCalculation") : QStringLiteral("pasteCalculation");
            QVERIFY2(items.indexOf(first) > 1 && items[items.indexOf(first) - 1] == QLatin1String("|"),
                     qPrintable(items.join(' ')));
            QStringList order;
            const QString item = TriggerMenuItem(Text(box), QStringLiteral("showHelp"), &order);
            QCOMPARE(item, QStringLiteral("Справка\tF1"));
            QVERIFY(form->Help() && form->Help()->isVisible());
            QCOMPARE(order.last(), QStringLiteral("showHelp"));
            QCOMPARE(order.value(order.size() - 2), QStringLiteral("showCollector"));
            QCOMPARE(order.value(order.size() - 3), box == 4 ? QStringLiteral("showMix") : QStringLiteral("pasteCalculation"));
            if (box >= 5) {
                QCOMPARE(order.value(order.size() - 4), QStringLiteral("copyCalculation"));
            } else {
                QVERIFY(!order.contains(QStringLiteral("copyCalculation")));
                QVERIFY(order.size() > 5);  // Qt's own items first
            }
            form->Help()->close();
        }
    }

    // The mix dialog opens by its key from anywhere in the window, and from
    // the context menus of F and of every option; Esc there leaves all as it was.
    void mixDialogOpensByKeyAndBothMenus() {
        CalculateWorkedExample();
        const QStringList before = SurfaceState();
        const QStringList lines = ResultLines();
        const QString title = QStringLiteral("Площадь стока из нескольких видов поверхности");
        auto escape = [](MixDialog* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Escape); };
        for (QWidget* from : std::initializer_list<QWidget*>{Text(1), Text(4), Command(1), Text(7)}) {
            from->setFocus();
            QVERIFY2(WithMixDialog([this] { OpenMixByKeys(); }, escape) == title, qPrintable(from->objectName()));
        }
        QString item;
        QCOMPARE(WithMixDialog([&] { item = TriggerMenuItem(Text(4), QStringLiteral("showMix")); }, escape), title);
        QCOMPARE(item, QStringLiteral("Несколько видов поверхности…\tCtrl+Shift+F"));
        for (int k = 1; k <= kSurfaceKindCount; ++k) {
            QStringList names;
            QCOMPARE(WithMixDialog(
                         [&] {
                             QContextMenuEvent event(QContextMenuEvent::Mouse, Option(k)->rect().center(),
                                                     Option(k)->mapToGlobal(Option(k)->rect().center()));
                             QCoreApplication::sendEvent(Option(k), &event);
                             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                             if (!menu) qFatal("no context menu at an option");
                             for (QAction* action : menu->actions()) names << action->objectName();
                             menu->close();
                             menu->findChild<QAction*>(QStringLiteral("showMix"))->trigger();
                         },
                         escape),
                     title);
            QCOMPARE(names, (QStringList{"showMix", "showCollector", "showHelp"}));
        }
        QCOMPARE(SurfaceState(), before);
        QCOMPARE(ResultLines(), lines);
        QVERIFY(!form->ResultsOutOfDate());
    }

    // Focus in the first box, Tab down the boxes, each named by its kind;
    // F1 opens the help at the section; the window's surface and F come in.
    void mixDialogKeysNamesAndHelp() {
        Option(5)->click();
        Text(4)->setText("2.5");
        WithMixDialog([this] { OpenMixByKeys(); }, [this](MixDialog* d) {
            QCOMPARE(d->focusWidget(), d->AreaBox(MixPart::Lawn));
            for (int k = 1; k <= kMixPartCount; ++k) {
                const auto part = static_cast<MixPart>(k);
                QCOMPARE(d->focusWidget(), d->AreaBox(part));
                QCOMPARE(d->AreaBox(part)->accessibleName(), QString::fromStdString(PartName(part)) + ", площадь, га");
                QCOMPARE(d->AreaBox(part)->text(), k == 5 ? QStringLiteral("2.5") : QString());
                QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(qobject_cast<QPushButton*>(d->focusWidget())->text(), QStringLiteral("ОК"));
            QCOMPARE(d->findChild<QLabel*>("summary")->text(), QStringLiteral("F = 2,5 га, Zmid = 0,145"));
            d->AreaBox(MixPart::Lawn)->setFocus();
            QTest::keyClick(d->AreaBox(MixPart::Lawn), Qt::Key_F1);
            QVERIFY(form->Help() && form->Help()->isVisible());
            // The section's heading at the top of the help.
            QTextBrowser* browser = form->Help()->browser();
            QTextBlock heading = browser->document()->begin();
            while (heading.isValid() && heading.text() != QStringLiteral("Несколько видов поверхности")) heading = heading.next();
            QVERIFY(heading.isValid());
            QTRY_VERIFY(qAbs(browser->cursorRect(QTextCursor(heading)).top()) < 40);
            QTest::keyClick(d->AreaBox(MixPart::Lawn), Qt::Key_Escape);
        });
        QVERIFY(Option(5)->isChecked());
        QCOMPARE(Text(4)->text(), QStringLiteral("2.5"));
    }

    // Each bad entry marks its box with the reason beside it and keeps «ОК»
    // from taking it; Enter then does nothing, and the window stays as it was.
    void mixBadEntriesLeaveTheWindowUnchanged_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("negative") << "-1" << "Площадь не может быть отрицательной";
        QTest::newRow("letters") << "abc" << "Не число: запишите площадь цифрами, например 2.5";
        QTest::newRow("exponent") << "1e5" << "Запишите площадь без показателя степени: цифрами, с точкой";
        QTest::newRow("range") << "2-3" << "Не число: запишите площадь цифрами, например 2.5";
        QTest::newRow("too large") << QString(400, '9') << "Слишком большое число";
        QTest::newRow("below a square metre") << "0.00001" << "Меньше 1 м²: не меньше 0,0001 га";
        // Beside 3 ha of lawns and 10 of roofs the total's fourteen digits end at 10^-12 ha.
        QTest::newRow("finer than the total") << "1.0000000000001" << "Рядом с другими видами — кратно 0,000000000001 га";
    }
    void mixBadEntriesLeaveTheWindowUnchanged() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        CalculateWorkedExample();
        const QStringList before = SurfaceState(), lines = ResultLines();
        WithMixDialog([this] { OpenMixByKeys(); }, [&](MixDialog* d) {
            d->AreaBox(MixPart::Lawn)->setText("3");
            // The boxes and the dialog keep their widths when a reason appears.
            QApplication::processEvents();
            const int boxWidth = d->AreaBox(MixPart::Lawn)->width(), dialogWidth = d->width();
            // Seven digits and four decimals show whole.
            QVERIFY2(d->AreaBox(MixPart::Lawn)->fontMetrics().horizontalAdvance(QStringLiteral("1234567.1234")) + 8 <= boxWidth,
                     qPrintable(QString::number(boxWidth)));
            QLineEdit* box = d->AreaBox(MixPart::Cobblestone);
            box->setFocus();
            QTest::keyClicks(box, typed);
            QApplication::processEvents();
            for (int k = 1; k <= kMixPartCount; ++k) QCOMPARE(d->AreaBox(static_cast<MixPart>(k))->width(), boxWidth);
            QCOMPARE(d->width(), dialogWidth);
            QCOMPARE(d->findChild<QLabel*>("reason5")->text(), reason);
            QCOMPARE(box->accessibleDescription(), reason);
            QVERIFY(box->palette().color(QPalette::Base) != d->AreaBox(MixPart::Lawn)->palette().color(QPalette::Base));
            auto* buttons = d->findChild<QDialogButtonBox*>();
            QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(d->isVisible());
            // Cleared, the box is 0 and the rest can be taken; Esc still leaves all.
            box->clear();
            QVERIFY(buttons->button(QDialogButtonBox::Ok)->isEnabled());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(SurfaceState(), before);
        QCOMPARE(ResultLines(), lines);
        QVERIFY(!form->ResultsOutOfDate());
    }

    void mixWithNothingOrOverflowingAreasCannotBeTaken() {
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            auto* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            d->AreaBox(MixPart::Roofs)->clear();
            QVERIFY(!ok->isEnabled());
            QCOMPARE(d->findChild<QLabel*>("summary")->text(), QStringLiteral("Введите площадь хотя бы одного вида поверхности"));
            d->AreaBox(MixPart::Lawn)->setText("100000");
            QVERIFY(ok->isEnabled());
            d->AreaBox(MixPart::Lawn)->setText("100000.1");
            QVERIFY(!ok->isEnabled());
            QCOMPARE(d->findChild<QLabel*>("summary")->text(), QStringLiteral("Сумма площадей видов — не больше 100000 га"));
            const QString largest = QStringLiteral("17976931348623157") + QString(292, '0');
            d->AreaBox(MixPart::Lawn)->setText(largest);
            d->AreaBox(MixPart::GroundSurface)->setText(largest);
            QVERIFY(!ok->isEnabled());
            QCOMPARE(d->findChild<QLabel*>("summary")->text(), QStringLiteral("Сумма площадей слишком велика"));
            d->reject();
        });
    }

    // Areas tens of orders apart: the one below a square metre is marked,
    // the total is named, «ОК» waits; with areas the sheet can write, the
    // copied sheet is whole.
    void mixOfAreasFarApartIsRefusedOrWrittenWhole() {
        Text(1)->setText("80");
        Text(2)->setText("0.5");
        Text(3)->setText("13");
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            auto* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            TypeAreas(d, {"0.000000000000000000000000000000000000001", "1234352789", "", "00", "2.25", "", ""});
            QVERIFY(d->isVisible());
            QVERIFY(!ok->isEnabled());
            QCOMPARE(d->findChild<QLabel*>("reason1")->text(), QStringLiteral("Меньше 1 м²: не меньше 0,0001 га"));
            QCOMPARE(d->AreaBox(MixPart::Lawn)->accessibleDescription(), QStringLiteral("Меньше 1 м²: не меньше 0,0001 га"));
            QCOMPARE(d->findChild<QLabel*>("summary")->text(),
                     QStringLiteral("Сумма площадей видов — не больше 100000 га (без полей с ошибкой)"));
            TypeAreas(d, {"0.0001", "12343.52789", "", "00", "2.25", "", ""});
        });
        QVERIFY(form->Mix());
        QTest::keyClick(Text(4), Qt::Key_Return);
        PressCopyKeys(Text(4));
        const QStringList sheet = QApplication::clipboard()->text().split('\n');
        QVERIFY2(sheet.contains(QStringLiteral("F — расчетная площадь стока = 12345,77799 га")), qPrintable(sheet.join('\n')));
        for (const QString& line : sheet) {
            QVERIFY2(!line.contains(QStringLiteral(":  ")) && !line.contains(QStringLiteral("=  ")), qPrintable(line));
        }
    }

    // Roofs and asphalt are two rows of the dialog and of the sheet, one
    // option of the window; either alone is that option with its area.
    void roofsAndAsphaltAreTwoRowsAndOneOption() {
        CalculateWorkedExample();
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            QCOMPARE(d->AreaBox(MixPart::Roofs)->text(), QStringLiteral("10"));
            QCOMPARE(d->AreaBox(MixPart::Asphalt)->text(), QString());
            TypeAreas(d, {"", "", "", "", "", "", "1,2", "0,8"});
        });
        QVERIFY(form->Mix());
        QCOMPARE(Option(7)->text(),
                 QStringLiteral("Кровля зданий и сооружений, асфальтобетонные покрытия дорог  (Zmid=f(A)) — 2 га"));
        // The two rows, one option: each area in its tooltip and in what a screen reader hears.
        const QString rows = QStringLiteral("Кровля зданий и сооружений — 1,2 га, Асфальтобетонные покрытия дорог — 0,8 га");
        QCOMPARE(TipOf(Option(7)), rows);
        QCOMPARE(DescriptionOf(Option(7)), rows);
        QCOMPARE(Text(4)->text(), QStringLiteral("2"));
        QTest::keyClick(Text(4), Qt::Key_Return);
        PressCopyKeys(Text(4));
        const QStringList sheet = QApplication::clipboard()->text().split('\n');
        QVERIFY2(sheet.contains(QStringLiteral("Кровля зданий и сооружений           1,2   0,28    0,34")), qPrintable(sheet.join('\n')));
        QVERIFY2(sheet.contains(QStringLiteral("Асфальтобетонные покрытия дорог      0,8   0,28    0,22")), qPrintable(sheet.join('\n')));
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            QCOMPARE(d->AreaBox(MixPart::Roofs)->text(), QStringLiteral("1.2"));
            QCOMPARE(d->AreaBox(MixPart::Asphalt)->text(), QStringLiteral("0.8"));
            TypeAreas(d, {"", "", "", "", "", "", "", "0,8"});
        });
        QVERIFY(!form->Mix());
        QVERIFY(Option(7)->isChecked());
        QCOMPARE(Text(4)->text(), QStringLiteral("0.8"));
        QCOMPARE(Option(7)->toolTip(), QString());
    }

    // After «ОК» the mix shows in the window without new controls, F is
    // its total and takes no typing, Enter calculates it, and the tooltips,
    // the descriptions and the sheet carry its Zmid.
    void mixInForceShowsInTheWindowAndCalculates() {
        CalculateWorkedExample();
        PutBlockMix();
        QCOMPARE(SurfaceState(),
                 (QStringList{"Газоны (Zmid=0,038) — 3 га", "Грунтовые поверхности (Zmid=0,064)",
                              "Гравийные садово-парковые дорожки (Zmid=0,09) — 1 га",
                              "Щебеночное покрытие не обработанное вяжущими (Zmid=0,125)", "Булыжные мостовые (Zmid=0,145)",
                              "Брусчатые мостовые и черные щебеночные покрытия (Zmid=0,224)",
                              "Кровля зданий и сооружений, асфальтобетонные покрытия дорог  (Zmid=f(A)) — 6 га",
                              "Несколько видов:", "10", "read-only"}));
        const QString note = QStringLiteral(
            "Площадь стока — сумма площадей нескольких видов поверхности. Чтобы изменить их, нажмите Ctrl+Shift+F или "
            "выберите «Несколько видов поверхности…» в контекстном меню; чтобы считать один вид поверхности, выберите "
            "его в группе «Поверхность».");
        QCOMPARE(TipOf(Text(4)), note);
        QCOMPARE(DescriptionOf(Text(4)), note);
        QCOMPARE(QAccessible::queryAccessibleInterface(Option(1))->text(QAccessible::Name), Option(1)->text());
        QVERIFY(form->ResultsOutOfDate());
        // Typing into F changes nothing; Enter there calculates the mix.
        Text(4)->setFocus();
        QTest::keyClicks(Text(4), "5");
        QCOMPARE(Text(4)->text(), QStringLiteral("10"));
        QTest::keyClick(Text(4), Qt::Key_Return);
        QVERIFY(!form->ResultsOutOfDate());
        SurfaceMix mix;
        mix.SetArea(MixPart::Lawn, 3);
        mix.SetArea(MixPart::GravelPath, 1);
        mix.SetArea(MixPart::Roofs, 6);
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, SurfaceKind::Lawn}, mix));
        const QString zmid = QStringLiteral("Zmid = Σ(Zi·Fi) / F = 1,884 / 10 = 0,1884");
        QVERIFY2(TipOf(Text(5)).startsWith(zmid + "\nqr = Zmid · A^1,2 · F"), qPrintable(TipOf(Text(5))));
        QVERIFY(DescriptionOf(Picture(2)).startsWith(zmid + "\n"));
        PressCopyKeys(Text(4));
        const QStringList sheet = QApplication::clipboard()->text().split('\n');
        QVERIFY(sheet.contains(QStringLiteral("Поверхность: несколько видов")));
        QVERIFY(sheet.contains(QStringLiteral("Итого                                   10           1,884")));
        QVERIFY(sheet.contains(zmid));
        QVERIFY(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<th nowrap>Вид поверхности</th>")));
        // Opened again, the dialog shows the mix in force.
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            QStringList areas;
            for (int k = 1; k <= kMixPartCount; ++k) areas << d->AreaBox(static_cast<MixPart>(k))->text();
            QCOMPARE(areas, (QStringList{"3", "", "1", "", "", "", "6", ""}));
            QCOMPARE(d->findChild<QLabel*>("summary")->text(), QStringLiteral("F = 10 га, Zmid = Σ(Zi·Fi) / F = 0,1884"));
            d->reject();
        });
        QVERIFY(!form->ResultsOutOfDate());
    }

    // The areas of a mix that one click on an option ended come back in the
    // dialog in one press, fractions with full stops; no mix ended, no such
    // button.
    void aMixEndedByAnOptionComesBackInOnePress() {
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            QVERIFY(!d->findChild<QPushButton*>("restoreMix"));
            TypeAreas(d, {"3", "", "1,25", "", "", "", "6"});
        });
        QTest::mouseClick(Option(2), Qt::LeftButton, {}, Option(2)->captionRect().center());
        QVERIFY(!form->Mix());
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            auto* restore = d->findChild<QPushButton*>("restoreMix");
            QVERIFY(restore && restore->isVisible() && restore->isEnabled());
            QCOMPARE(restore->text(), QStringLiteral("&Прежние площади"));
            // Reached with Tab like any button, pressed with the space bar.
            QVERIFY(restore->focusPolicy() & Qt::TabFocus);
            restore->setFocus();
            QTest::keyClick(restore, Qt::Key_Space);
            QStringList areas;
            for (int k = 1; k <= kMixPartCount; ++k) areas << d->AreaBox(static_cast<MixPart>(k))->text();
            QCOMPARE(areas, (QStringList{"3", "", "1.25", "", "", "", "6", ""}));
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        });
        QVERIFY(form->Mix());
        QCOMPARE(form->Mix()->AreaOf(MixPart::GravelPath), 1.25);
        QCOMPARE(Text(4)->text(), QStringLiteral("10.25"));
    }

    // With q20 or P empty, the roofs' Z says what it needs instead of the Z
    // of an A of 0 that no calculation will use.
    void mixDialogSaysTheRoofsZNeedsQ20AndP() {
        for (int box : {1, 2}) {
            Text(1)->setText("80");
            Text(2)->setText("1");
            Text(box)->clear();
            WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
                QStringList texts;
                for (QLabel* label : d->findChildren<QLabel*>()) texts << label->text();
                QVERIFY(texts.contains(QStringLiteral("нужны q20 и P")));
                QVERIFY(!texts.join('|').contains(QStringLiteral("A ≤ 400")));
                QCOMPARE(d->findChild<QLabel*>("roofNote")->text(),
                         QStringLiteral("Z кровли и асфальтобетонных покрытий зависит от A, а A — от q20 и P: введите их в окне."));
                d->AreaBox(MixPart::Lawn)->setText("4");
                d->AreaBox(MixPart::Roofs)->setText("6");
                QCOMPARE(d->findChild<QLabel*>("summary")->text(), QStringLiteral("F = 10 га, Zmid — после ввода q20 и P в окне"));
                d->reject();
            });
        }
    }

    // Opened from F, where no option held the focus, the mix still leaves
    // the options to the keyboard: Tab reaches one, the space bar ends the mix.
    void tabReachesTheOptionsWhileAMixIsInForce() {
        Text(4)->setFocus();
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) { TypeAreas(d, {"3", "", "1", "", "", "", "6"}); });
        QVERIFY(form->Mix());
        Text(2)->setFocus();
        QTest::keyClick(Text(2), Qt::Key_Tab);
        auto* focused = qobject_cast<OptionButton*>(QApplication::focusWidget());
        QVERIFY2(focused, qPrintable(QApplication::focusWidget()->objectName()));
        QTest::keyClick(focused, Qt::Key_Space);
        QVERIFY(!form->Mix());
        // And back from the duration.
        PutBlockMix();
        Text(3)->setFocus();
        QTest::keyClick(Text(3), Qt::Key_Backtab);
        QVERIFY2(qobject_cast<OptionButton*>(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName()));
    }

    // Opened again, the dialog shows the areas in force as they are typed,
    // with full stops, unmarked and ready to be taken.
    void reopenedDialogShowsFractionalAreasAsTyped() {
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) { TypeAreas(d, {"1,25", "", "0.5", "", "", "", "6.125"}); });
        QVERIFY(form->Mix());
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            QStringList areas;
            for (int k = 1; k <= kMixPartCount; ++k) areas << d->AreaBox(static_cast<MixPart>(k))->text();
            QCOMPARE(areas, (QStringList{"1.25", "", "0.5", "", "", "", "6.125", ""}));
            for (int k = 1; k <= kSurfaceKindCount; ++k) {
                QVERIFY(d->findChild<QLabel*>(QStringLiteral("reason%1").arg(k))->text().isEmpty());
            }
            QVERIFY(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        });
        QVERIFY(form->Mix());
        QCOMPARE(form->Mix()->AreaOf(MixPart::Lawn), 1.25);
    }

    // Tenths whose sum is not exact in doubles calculate like any other mix,
    // and their sheet writes F as the sum of what was typed.
    void mixOfTenthsCalculatesAndWritesItsTotal() {
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) { TypeAreas(d, {"0,1", "0,2", "", "", "", "", ""}); });
        QCOMPARE(Text(4)->text(), QStringLiteral("0.3"));
        QTest::keyClick(Text(4), Qt::Key_Return);
        QVERIFY(!form->ResultsOutOfDate());
        SurfaceMix mix;
        mix.SetArea(MixPart::Lawn, 0.1);
        mix.SetArea(MixPart::GroundSurface, 0.2);
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, MixArea(mix), SurfaceKind::Lawn}, mix));
        PressCopyKeys(Text(4));
        const QStringList sheet = QApplication::clipboard()->text().split('\n');
        QVERIFY(sheet.contains(QStringLiteral("F — расчетная площадь стока = 0,3 га")));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("^1,2 · 0,3 / 20^(1,2·0,71 − 0,1)")));
        QVERIFY2(!QApplication::clipboard()->text().contains(QStringLiteral("0,30000000000000004")), qPrintable(sheet.join('\n')));
    }

    // Choosing an option ends the mix: one surface again, F keeping the
    // total; and a mix of one kind is that option with its area in F.
    void choosingAnOptionEndsTheMix() {
        PutBlockMix();
        QTest::keyClick(Text(4), Qt::Key_Return);
        const QStringList mixed = ResultLines();
        QTest::mouseClick(Option(2), Qt::LeftButton, {}, Option(2)->captionRect().center());
        QVERIFY(!form->Mix());
        QCOMPARE(SurfaceState(),
                 (QStringList{"Газоны (Zmid=0,038)", "Грунтовые поверхности (Zmid=0,064)*",
                              "Гравийные садово-парковые дорожки (Zmid=0,09)",
                              "Щебеночное покрытие не обработанное вяжущими (Zmid=0,125)", "Булыжные мостовые (Zmid=0,145)",
                              "Брусчатые мостовые и черные щебеночные покрытия (Zmid=0,224)",
                              "Кровля зданий и сооружений, асфальтобетонные покрытия дорог  (Zmid=f(A))", "Поверхность:", "10",
                              "typed"}));
        QVERIFY(TipOf(Text(4)).isEmpty() && DescriptionOf(Text(4)).isEmpty());
        QVERIFY(form->ResultsOutOfDate());
        QCOMPARE(ResultLines(), mixed);
        QTest::keyClick(Text(4), Qt::Key_Return);
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, SurfaceKind::GroundSurface}));
        // One kind: that option and its area, the same lines as typing them.
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) { TypeAreas(d, {"", "", "", "", "2,5", "", ""}); });
        QVERIFY(!form->Mix());
        QVERIFY(Option(5)->isChecked());
        QCOMPARE(Text(4)->text(), QStringLiteral("2.5"));
        QTest::keyClick(Text(4), Qt::Key_Return);
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 2.5, SurfaceKind::Cobblestone}));
        // The keyboard reaches the options while a mix holds: an arrow moves
        // among them without choosing, the space bar chooses one.
        PutBlockMix();
        Text(2)->setFocus();
        QTest::keyClick(Text(2), Qt::Key_Tab);
        auto* focused = qobject_cast<OptionButton*>(QApplication::focusWidget());
        QVERIFY(focused && focused->objectName().startsWith("Option"));
        QTest::keyClick(focused, Qt::Key_Down);
        QVERIFY(form->Mix());
        focused = qobject_cast<OptionButton*>(QApplication::focusWidget());
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Space);
        QVERIFY(!form->Mix());
        QVERIFY(focused->isChecked());
        int checked = 0;
        for (int k = 1; k <= kSurfaceKindCount; ++k) checked += Option(k)->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }

    // «Отмена» with a mix in force changes nothing, whatever was typed.
    void cancelKeepsTheMixInForce() {
        PutBlockMix();
        const QStringList before = SurfaceState();
        const std::optional<SurfaceMix> mix = form->Mix();
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            d->AreaBox(MixPart::Lawn)->setText("40");
            d->AreaBox(MixPart::GroundSurface)->setText("7");
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QCOMPARE(SurfaceState(), before);
        QVERIFY(form->Mix() == mix);
    }

    // With every kind taking part and areas of many digits, every caption
    // of the surface group is still drawn whole.
    void mixCaptionsFitTheirRectangles() {
        WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) {
            TypeAreas(d, {"1234.5678", "1234.5678", "1234.5678", "1234.5678", "1234.5678", "1234.5678", "1234.5678"});
        });
        QVERIFY(form->Mix());
        for (OptionButton* option : form->findChildren<OptionButton*>()) {
            QVERIFY2(InkFits(option->font(), option->captionRect(), OptionButton::kCaptionFlags, option->text()),
                     qPrintable(option->objectName() + ": " + option->text()));
        }
        auto* heading = Control<QLabel>("Label3");
        QVERIFY(InkFits(heading->font(), heading->contentsRect(), Qt::TextWordWrap | heading->alignment(), heading->text()));
    }

    // What the window shows of its inputs, surface and results.
    QStringList WindowState() const {
        QStringList state = SurfaceState();
        for (int box = 1; box <= 9; ++box) state << Text(box)->text();
        return state;
    }

    void PutOnClipboard(const QString& text, const QString& html) {
        auto* data = new QMimeData;
        if (!text.isNull()) data->setText(text);
        if (!html.isNull()) data->setHtml(html);
        QApplication::clipboard()->setMimeData(data);
    }

    static void PressPasteKeys(QWidget* where) {
        QTest::keyClick(where, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // A sheet on the clipboard as text, as HTML, or both, as the program
    // copies it: Ctrl+Shift+V puts its inputs and surface into the window,
    // calculates, and says that every value agrees.
    void pasteRestoresAndChecksASheet_data() {
        QTest::addColumn<bool>("withText");
        QTest::addColumn<bool>("withHtml");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("text") << true << false << false;
        QTest::newRow("HTML") << false << true << false;
        QTest::newRow("both") << true << true << false;
        QTest::newRow("mix as text") << true << false << true;
        QTest::newRow("mix as HTML") << false << true << true;
    }
    void pasteRestoresAndChecksASheet() {
        QFETCH(bool, withText);
        QFETCH(bool, withHtml);
        QFETCH(bool, mixed);
        Text(1)->setText("95.5");
        Text(2)->setText("0.5");
        Text(3)->setText("12");
        if (mixed) {
            WithMixDialog([this] { OpenMixByKeys(); }, [](MixDialog* d) { TypeAreas(d, {"3", "", "1,25", "", "", "", "6"}); });
        } else {
            Option(6)->click();
            Text(4)->setText("2.75");
        }
        QTest::keyClick(Text(4), Qt::Key_Return);
        const QStringList calculated = WindowState();
        PressCopyKeys(Text(4));
        const QString text = QApplication::clipboard()->text(), html = QApplication::clipboard()->mimeData()->html();
        // Another calculation in the window, then the sheet back.
        Option(1)->click();  // ends a mix
        Text(1)->setText("80");
        Text(4)->setText("10");
        QTest::keyClick(Text(4), Qt::Key_Return);
        PutOnClipboard(withText ? text : QString(), withHtml ? html : QString());
        const SeenMessage seen = WhileMessageShown([&] { PressPasteKeys(Text(1)); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Вставить расчет"));
        QCOMPARE(seen.text, (mixed ? QStringLiteral("Расчет проверен: все 22 значения совпадают") : QStringLiteral("Расчет проверен: все 13 значений совпадают")));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(WindowState(), calculated);
        QVERIFY(!form->ResultsOutOfDate());
    }

    // A result edited in the sheet is named, with what it was and what it is.
    void pasteOfAnEditedSheetNamesTheLine() {
        CalculateWorkedExample();
        PressCopyKeys(Text(4));
        PutOnClipboard(QApplication::clipboard()->text().replace("Расход дождевых вод: qr = 726,05 л/с",
                                                                 "Расход дождевых вод: qr = 700,00 л/с"),
                       QString());
        const SeenMessage seen = WhileMessageShown([&] { PressPasteKeys(Text(4)); });
        QCOMPARE(seen.text, QStringLiteral("Расчет не совпадает с пересчетом по его исходным данным:\nqr: в расчете 700,00 л/с, "
                                           "по исходным данным 726,05 л/с"));
        // A sheet that does not agree is a warning, one that agrees a piece of information.
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, SurfaceKind::RoofOrAsphalt}));
    }

    // The clipboard's HTML is read first; where it holds no sheet, its text is.
    void pasteReadsTheTextWhereTheHtmlHoldsNoSheet() {
        CalculateWorkedExample();
        PressCopyKeys(Text(4));
        const QString text = QApplication::clipboard()->text();
        Text(4)->setText("3");
        QTest::keyClick(Text(4), Qt::Key_Return);
        PutOnClipboard(text, QStringLiteral("<html><body><p>Протокол совещания</p></body></html>"));
        const SeenMessage seen = WhileMessageShown([&] { PressPasteKeys(Text(1)); });
        QCOMPARE(seen.text, QStringLiteral("Расчет проверен: все 13 значений совпадают"));
        QCOMPARE(Text(4)->text(), QStringLiteral("10"));
    }

    // A sheet whose every input reads but whose volume row overflows (tr =
    // 10^300, F = 10^280) leaves the window as it was, with one message.
    void pasteOfASheetWhoseRowsFaultLeavesTheWindow() {
        CalculateWorkedExample();
        PressCopyKeys(Text(4));
        QString text = QApplication::clipboard()->text();
        text.replace("tr — расчетная продолжительность дождя = 20 мин", "tr — расчетная продолжительность дождя = 1" + QString(300, '0') + " мин");
        text.replace("F — расчетная площадь стока = 10 га", "F — расчетная площадь стока = 1" + QString(280, '0') + " га");
        Text(1)->setText("90");
        const QStringList before = WindowState();
        PutOnClipboard(text, QString());
        const SeenMessage seen = WhileMessageShown([&] { PressPasteKeys(Text(1)); });
        QCOMPARE(seen.count, 1);
        QVERIFY2(seen.text.startsWith(QStringLiteral("Расчет из буфера обмена не выполнить по его исходным данным (q20 = 80, P = 1, tr = ")),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.endsWith(QString::fromStdString(FaultMessage(FaultKind::Overflow))), qPrintable(seen.text));
        QCOMPARE(seen.title, QStringLiteral("Вставить расчет"));
        QCOMPARE(WindowState(), before);
    }

    // Whatever is no sheet, or a sheet that cannot be calculated, leaves
    // the window exactly as it was and says why.
    void pasteOfWhatIsNoSheetLeavesTheWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const RunoffInputs worked{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};
        const QString sheet = QString::fromStdString(SheetText(WriteCalculation(worked, ComputeRunoff(worked))));
        QTest::newRow("words") << "Протокол совещания" << "В буфере обмена нет расчета";
        QTest::newRow("a line missing") << QString(sheet).replace("tr — расчетная продолжительность дождя = 20 мин\n", "")
                                        << "В расчете нет строки «tr — расчетная продолжительность дождя»";
        QTest::newRow("no number") << QString(sheet).replace("стока = 10 га", "стока = десять га")
                                   << "В строке «F — расчетная площадь стока» нет числа";
        // The fault is the sheet's: its line and value, then the fault.
        QTest::newRow("a fault") << QString(sheet).replace("дождя = 1 год", "дождя = 0 лет")
                                 << "Расчет из буфера обмена не выполнить по его исходным данным: в строке «P — период "
                                    "однократного превышения расчетной интенсивности дождя» P = 0.\n\n" +
                                        QString::fromStdString(std::string(FaultTexts(FaultKind::InvalidArgument).message));
        QTest::newRow("megabytes") << sheet + QString(static_cast<qsizetype>(kPastedTextLimit) + 1, QLatin1Char('x'))
                                   << "В буфере обмена больше 8192 КБ текста: лист расчета не бывает таким длинным, и текст "
                                      "не читается";
        QTest::newRow("binary") << sheet + QString(QChar(0)) + "\x01\x02" << "В буфере обмена нет расчета";
    }
    void pasteOfWhatIsNoSheetLeavesTheWindow() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Text(2)->setText("2");
        CalculateWorkedExample();
        Text(1)->setText("90");
        const QStringList before = WindowState();
        PutOnClipboard(text, QString());
        const SeenMessage seen = WhileMessageShown([&] { PressPasteKeys(Text(3)); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.title, QStringLiteral("Вставить расчет"));
        QVERIFY2(seen.text.startsWith(message), qPrintable(seen.text));
        QCOMPARE(WindowState(), before);
        QVERIFY(form->ResultsOutOfDate());
    }

    // «Вставить расчет» in the context menus of the result lines and boxes does the same.
    void pasteFromTheContextMenus() {
        CalculateWorkedExample();
        PressCopyKeys(Text(4));
        for (int box : {2, 4, 6}) {
            Text(4)->setText("3");
            Text(4)->setFocus();
            QTest::keyClick(Text(4), Qt::Key_Return);
            QString item;
            const SeenMessage seen = WhileMessageShown([&] { item = TriggerMenuItem(Text(box), QStringLiteral("pasteCalculation")); });
            QCOMPARE(item, QStringLiteral("Вставить расчет\tCtrl+Shift+V"));
            QCOMPARE(seen.text, QStringLiteral("Расчет проверен: все 13 значений совпадают"));
            QCOMPARE(Text(4)->text(), QStringLiteral("10"));
        }
    }

    // A screen reader is told when a picture's description changes: after
    // each calculation, and after a fault.
    void picturesAnnounceNewDescriptions() {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int n = 1; n <= 3; ++n) {
            spies.push_back(std::make_unique<QSignalSpy>(Picture(n), &FormulaPicture::descriptionChanged));
        }
        CalculateWorkedExample();
        for (const auto& spy : spies) QCOMPARE(spy->count(), 1);
        Text(2)->setText("0");
        WhileMessageShown([&] { Command(1)->click(); });
        for (const auto& spy : spies) QCOMPARE(spy->count(), 2);
    }

    // Last: each way runs the application's event loop until the program ends.
    void escapeExitButtonAndClosingEndTheProgram() {
        const std::function<void()> ways[] = {
            [&] { QTest::keyClick(Text(4), Qt::Key_Escape); },
            [&] { QTest::mouseClick(Command(2), Qt::LeftButton); },
            [&] {
                Command(2)->setFocus();
                QTest::keyClick(Command(2), Qt::Key_Return);
            },
            [&] { form->close(); },
        };
        for (const auto& endIt : ways) {
            form = std::make_unique<Form1>();
            form->show();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTimer::singleShot(0, form.get(), endIt);
            QTimer giveUp;  // the program did not end; stopped with this round
            giveUp.setSingleShot(true);
            connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
            giveUp.start(10000);
            QCOMPARE(QApplication::exec(), 0);
            QVERIFY(!form->isVisible());
        }
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
