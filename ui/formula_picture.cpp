/*
 * Paints one of three formulas on a white sheet and describes it in words. StyleOf() ties each
 * Formula to its sheet, its starting size and the function that writes it; paintEvent() runs that
 * function on painterless pens until the result fits, then once more on a real one. The tooltip
 * and the screen reader both get their words from description(), so they agree.
 */
#include "ui/formula_picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/formula_pen.h"

namespace stormflow::ui {

namespace {

using Level = FormulaPen::Level;

constexpr int kMargin = 3;  // white kept round the formula
// At this size the formula is painted even if it still does not fit, and the clip cuts off the
// rest.
constexpr int kSmallestPixelSize = 9;

const QString kDot = QStringLiteral(" \u00B7 ");
const QString kMinus = QStringLiteral("\u2212");

// q_cal = β q_r
void WriteDesignFlow(FormulaPen& pen) {
    // A level holds until the next at(), so each subscript needs its return to Base before the
    // text that follows on the line.
    pen.var("q").at(Level::Sub).var("cal").at(Level::Base).op(" = ").var("\u03B2").gap(0.1).var("q").at(Level::Sub).var(
        "r");
}

// q_r = Z_mid · A^1,2 · F / t_r^(1,2n−0,1)
void WriteFlow(FormulaPen& pen) {
    pen.var("q").at(Level::Sub).var("r").at(Level::Base).op(" = ");
    pen.fraction(
        [](FormulaPen& num) {
            num.var("Z").at(Level::Sub).var("mid").at(Level::Base).op(kDot).var("A").at(Level::Sup).op("1,2");
            num.at(Level::Base).op(kDot).var("F");
        },
        [](FormulaPen& den) {
            // Sup comes straight after Sub, which puts the exponent above the r. It is written in
            // three pieces because only the n is italic.
            den.var("t").at(Level::Sub).var("r").at(Level::Sup).op("1,2").var("n").op(kMinus + "0,1");
        });
}

// A = q_20 · 20^n · (1 + lg P / lg m_r)^γ
void WriteRainParameter(FormulaPen& pen) {
    pen.var("A").op(" = ").var("q").at(Level::Sub).op("20").at(Level::Base).op(kDot).op("20");
    pen.at(Level::Sup).var("n").at(Level::Base).op(kDot);
    pen.parenthesized([](FormulaPen& inner) {
        inner.op("1 + ");
        inner.fraction([](FormulaPen& num) { num.op("lg ").var("P"); },
                       [](FormulaPen& den) { den.op("lg ").var("m").at(Level::Sub).var("r"); });
    });
    // The exponent follows the parentheses, so the pen raises it to their top rather than to the
    // height of an ordinary one.
    pen.at(Level::Sup).gap(0.02).var("\u03B3");
}

// pixelSize is the largest size tried; painting may only go down from it. write is a plain
// function pointer, so it cannot carry state of its own.
struct FormulaStyle {
    QSize sheet;
    int pixelSize;
    void (*write)(FormulaPen&);
};

// A new Formula needs its case here: paintEvent() calls write directly, and the fallback has none.
FormulaStyle StyleOf(Formula formula) {
    switch (formula) {
    case Formula::DesignFlow: return {{141, 55}, 22, WriteDesignFlow};
    case Formula::Flow: return {{165, 78}, 20, WriteFlow};
    case Formula::RainParameter: return {{251, 80}, 19, WriteRainParameter};
    }
    return {{0, 0}, 0, nullptr};
}

// A picture to a screen reader: an image named by its formula, with the
// description its owner gives at the moment it is asked.
class FormulaPictureAccessible : public QAccessibleWidget {
public:
    explicit FormulaPictureAccessible(FormulaPicture* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        // The cast holds because the factory makes this interface only for a FormulaPicture.
        if (t == QAccessible::Description) return static_cast<FormulaPicture*>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* FormulaPictureAccessibleFactory(const QString& className, QObject* object) {
    // Qt offers the factory objects of other classes too; null leaves them to the other factories.
    if (className != QLatin1String(FormulaPicture::staticMetaObject.className())) return nullptr;
    return new FormulaPictureAccessible(static_cast<FormulaPicture*>(object));
}

}  // namespace

FormulaPicture::FormulaPicture(Formula formula, QWidget* parent) : QWidget(parent), formula_(formula) {
    // A static local, so the factory is installed once, with the first picture. The comma gives
    // the void call a value to initialise the flag with.
    static const bool factoryInstalled = (QAccessible::installFactory(FormulaPictureAccessibleFactory), true);
    (void)factoryInstalled;
    setAccessibleName(QString::fromStdString(FormulaTitle(formula)));
    // setDescriber() does not emit this signal, so a new describer is announced only when someone
    // emits it.
    connect(this, &FormulaPicture::descriptionChanged, this, &FormulaPicture::TellScreenReader);
}

QString FormulaPicture::description() const {
    return describer_ ? describer_(formula_) : QString::fromStdString(FormulaMeaning(formula_));
}

void FormulaPicture::TellScreenReader() {
    // Spares the event when no assistive technology is listening.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

bool FormulaPicture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), description(), this);
        // Handled here, so QWidget does not go on to show its own tooltip property.
        return true;
    }
    return QWidget::event(event);
}

QSize FormulaPicture::SheetSize(Formula formula) { return StyleOf(formula).sheet; }

void FormulaPicture::paintEvent(QPaintEvent*) {
    const FormulaStyle style = StyleOf(formula_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect visible = QRect(QPoint(0, 0), style.sheet).intersected(rect());
    painter.fillRect(visible, Qt::white);
    painter.setClipRect(visible);
    // A widget's painter starts with the palette's text colour, which under a dark theme could be
    // too light for the white sheet.
    painter.setPen(Qt::black);

    // Measure first; a serif face wider than the one the sizes were chosen
    // for is made smaller until the formula fits. Then centre it on the
    // visible part of the sheet.
    int pixelSize = style.pixelSize;
    FormulaPen probe(nullptr, pixelSize, 0, 0);
    style.write(probe);
    // A 141 by 55 sheet leaves 135 by 49. In an area smaller than the margins this turns negative,
    // and the loop below simply runs down to the smallest size.
    const QSizeF room(visible.width() - 2 * kMargin, visible.height() - 2 * kMargin);
    while (pixelSize > kSmallestPixelSize &&
           (probe.x() > room.width() || probe.top() + probe.bottom() > room.height())) {
        // A fresh pen each round, since x and the extents would otherwise add up over the rounds.
        // Counting down first keeps pixelSize equal to the size just measured.
        probe = FormulaPen(nullptr, --pixelSize, 0, 0);
        style.write(probe);
    }
    const qreal x = (visible.width() - probe.x()) / 2;
    // Centres the whole height, not the baseline. With 55 visible, 20 above and 9 below, the
    // baseline is (55 + 20 - 9) / 2 = 33, so the formula spans 13 to 42 with 13 free on either
    // side.
    const qreal baseline = (visible.height() + probe.top() - probe.bottom()) / 2;
    FormulaPen pen(&painter, pixelSize, x, baseline);
    style.write(pen);
}

}  // namespace stormflow::ui
