#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "text/result_report.h"
#include "ui/fault_report.h"
#include "ui/form1.h"
#include "ui/form_layout.h"
#include "ui/formula_pen.h"
#include "ui/formula_picture.h"
#include "ui/option_button.h"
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

QStringList CoreLines(const RunoffInputs& in) {
    LineKeeper keeper(std::to_string(static_cast<int>(in.tr)));
    WriteResultReport(ComputeRunoff(in), keeper);
    return keeper.lines;
}

// What a message box showed, and what the window showed behind it.
struct SeenMessage {
    bool shown = false;
    QString title, text;
    QStringList buttons;
    QString firstResultBehind;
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

    // Shows the result box's context menu, returns whether its copy item
    // was enabled and, when asked, triggers it; the menu is closed after.
    bool CopyItemEnabled(QLineEdit* box, bool trigger = false, QStringList* others = nullptr) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
        QCoreApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) qFatal("no context menu");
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

    void PutMarkerOnClipboard() { QApplication::clipboard()->setText(QStringLiteral("marker")); }

    QStringList ResultLines() const {
        QStringList lines;
        for (int n = 5; n <= 9; ++n) lines << Text(n)->text();
        return lines;
    }

    // Runs the action; a message box it opens is read and dismissed.
    SeenMessage WhileMessageShown(const std::function<void()>& action) {
        SeenMessage seen;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
            seen.firstResultBehind = Text(5)->text();
            box->accept();
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }

private slots:
    void initTestCase() {
        QVERIFY(InstallRussianQtTexts(*qApp));
        // Where the run asks for a system locale, the system must really have it.
        const QByteArray point = qgetenv("STORMFLOW_EXPECT_DECIMAL_POINT");
        if (!point.isEmpty()) QCOMPARE(QLocale::system().decimalPoint(), QString::fromLatin1(point));
    }

    void init() {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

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
        QVERIFY(Text(1)->hasFocus());
        QVERIFY(!form->windowIcon().pixmap(32, 32).isNull());
        // Every control where the table puts it.
        for (const ControlEntry& entry : FormControls()) {
            const QString name = QString::fromLatin1(ControlNamePrefix(entry.kind)) + QString::number(entry.number);
            const QRect expected(entry.rect.left / 15, entry.rect.top / 15, entry.rect.width / 15, entry.rect.height / 15);
            QCOMPARE(Control<QWidget>(name)->geometry(), expected);
        }
        QCOMPARE(Text(1)->accessibleName(), QStringLiteral("q20 - Интенсивность дождя, л/с (80 для Москвы)"));
        QCOMPARE(Text(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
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

    void typedCommaBecomesFullStop() {
        Text(2)->clear();
        QTest::keyClicks(Text(2), "1,5");
        QCOMPARE(Text(2)->text(), QStringLiteral("1.5"));
        // The result boxes keep what is typed there; only the input boxes change it.
        Text(4)->setText("10");
        Command(1)->click();
        QCOMPARE(ResultLines(), CoreLines({80, 1.5, 20, 10, SurfaceKind::RoofOrAsphalt}));
    }

    void pastedCommaBecomesFullStop() {
        QApplication::clipboard()->setText("2,5");
        Text(4)->clear();
        Text(4)->paste();
        QCOMPARE(Text(4)->text(), QStringLiteral("2.5"));
        Command(1)->click();
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 2.5, SurfaceKind::RoofOrAsphalt}));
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

    void surfaceOptionChangesTheFlow() {
        Text(4)->setText("10");
        Option(1)->click();
        Command(1)->click();
        QCOMPARE(ResultLines(), CoreLines({80, 1, 20, 10, SurfaceKind::Lawn}));
    }

    void invalidArgumentIsReportedAndTheWindowStays() {
        Text(4)->setText("10");
        Command(1)->click();
        QVERIFY(!Text(9)->text().isEmpty());
        Text(2)->setText("0");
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
                 "Zmid — коэффициент поверхности стока (600 < A ≤ 700) = 0,28",
                 "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 671,1526",
                 "qr = Zmid · A^1,2 · F / tr^(1,2·n − 0,1) = 0,28 · 671,1526^1,2 · 10 / 20^(1,2·0,71 − 0,1) = 726,054 л/с",
                 "Максимальный объем сточных вод за дождь: tr · qr · 60 / 1000 = 20 · 726,054 · 60 / 1000 = 871,26 м³"}) {
            QVERIFY2(text.split('\n').contains(QString::fromUtf8(line)), line);
        }
        QVERIFY(data->hasHtml());
        const QString html = data->html();
        QVERIFY(html.contains(QStringLiteral("<table")));
        QVERIFY(html.contains(QStringLiteral(R"(sdval="726.05" sdnum="1033;0;0.00" x:num="726.05">726,05</td>)")));
        QVERIFY(html.contains(QStringLiteral("<i>A</i><sup>1,2</sup>")));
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

    void theSheetKeepsTheInputsOfItsCalculation() {
        CalculateWorkedExample();
        Text(4)->setText("25");
        Text(1)->setText("100");
        Option(1)->click();
        PressCopyKeys(Text(4));
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QVERIFY(lines.contains(QStringLiteral("F — расчетная площадь стока = 10 га")));
        QVERIFY(lines.contains(QStringLiteral("q20 — интенсивность дождя = 80 л/(с·га)")));
        QVERIFY(lines.contains(QStringLiteral("Поверхность: Кровля зданий и сооружений, асфальтобетонные покрытия дорог")));
        QVERIFY(lines.contains(QStringLiteral("Расход дождевых вод: qr = 726,05 л/с")));
    }

    void tooltipsShowTheNumbersOfTheCalculation() {
        // Before a calculation: the symbols and what they mean.
        const QString before = TipOf(Picture(3));
        QVERIFY2(before.startsWith(QStringLiteral("A = q20 · 20^n · (1 + lg P / lg mr)^γ\n")), qPrintable(before));
        QVERIFY(before.contains(QStringLiteral("\nq20 — интенсивность дождя, л/(с·га)\n")));
        QVERIFY(TipOf(Picture(2)).contains(QStringLiteral("\nF — расчетная площадь стока, га")));
        QVERIFY(TipOf(Text(6)).contains(QStringLiteral("β · qr")));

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

        // After a fault, back to the meanings.
        Text(3)->setText("0");
        WhileMessageShown([&] { Command(1)->click(); });
        QCOMPARE(TipOf(Picture(3)), before);
        QCOMPARE(DescriptionOf(Picture(3)), before);
    }

    // Last: each way runs the application's event loop until the program ends.
    void escapeExitButtonAndClosingEndTheProgram() {
        const std::function<void()> ways[] = {
            [&] { QTest::keyClick(Text(4), Qt::Key_Escape); },
            [&] { QTest::mouseClick(Command(2), Qt::LeftButton); },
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
