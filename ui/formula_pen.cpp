/*
 * Lays a formula out from left to right: x_ moves on with each item while baseline_ stays put.
 * Plain text goes through write(), which picks font and shift for the current level, draws if
 * there is a painter, then grows top_ and bottom_ and advances x_. Fractions and parentheses first
 * run their parts on a painterless pen to learn the size, then run the same parts again on child
 * pens to draw. A part therefore has to write the same thing every time it is called, and only to
 * the pen it is given.
 */
#include "ui/formula_pen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "text/formula_markup.h"

namespace stormflow::ui {

namespace {

constexpr qreal kScriptScale = 0.68;
constexpr qreal kSubDrop = 0.22;    // of the base size, below the baseline
constexpr qreal kSupRise = 0.42;    // of the base size, above the baseline
constexpr qreal kAxisHeight = 0.27; // the fraction bar above the baseline

}  // namespace

// Sized in pixels, not points, so that glyphs share the units of x_ and baseline_ whatever the
// screen's DPI.
QFont FormulaPen::Font(int pixelSize, bool italic) {
    QFont font;
    QStringList families;
    for (const char* face : kFormulaFaces) families << QString::fromLatin1(face);
    font.setFamilies(families);
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

FormulaPen::FormulaPen(QPainter* painter, int pixelSize, qreal x, qreal baseline)
    : painter_(painter), pixelSize_(pixelSize), x_(x), baseline_(baseline) {}

// The child starts at Base level with zero extents. Nothing it writes comes back to this pen, so
// the caller must extend and advance itself.
FormulaPen FormulaPen::child(qreal x, qreal baseline) const { return FormulaPen(painter_, pixelSize_, x, baseline); }

// Both arguments are distances from the baseline, up and down, not y coordinates. The extents
// start at 0 and only grow.
void FormulaPen::extend(qreal top, qreal bottom) {
    top_ = std::max(top_, top);
    bottom_ = std::max(bottom_, bottom);
}

// Sup straight after Sub stacks the two: x_ jumps back to where the subscript began. If a
// subscript runs from 30 to 38 and the superscript ends at 34, the return to Base continues from
// 38; had it ended at 60, from 60.
FormulaPen& FormulaPen::at(Level level) {
    if (level_ == Level::Base && level == Level::Sub) scriptStart_ = x_;
    if (level_ == Level::Sub && level == Level::Sup) {
        subscriptEnd_ = x_;
        x_ = scriptStart_;
    }
    if (level == Level::Base) {
        x_ = std::max(x_, subscriptEnd_);
        subscriptEnd_ = 0;
    }
    level_ = level;
    return *this;
}

// Measured in the base size even inside a script: 0.1 at 20 pixels is 2 pixels.
FormulaPen& FormulaPen::gap(qreal em) {
    x_ += em * pixelSize_;
    return *this;
}

FormulaPen& FormulaPen::var(const QString& letters) {
    write(letters, true);
    return *this;
}

FormulaPen& FormulaPen::op(const QString& signs) {
    write(signs, false);
    return *this;
}

void FormulaPen::write(const QString& text, bool italic) {
    const bool script = level_ != Level::Base;
    const int size = script ? qRound(pixelSize_ * kScriptScale) : pixelSize_;
    const QFont font = Font(size, italic);
    const QFontMetricsF metrics(font);
    qreal shift = 0;
    if (level_ == Level::Sub) shift = kSubDrop * pixelSize_;
    // A superscript sits by the top of what it follows, however tall.
    if (level_ == Level::Sup) {
        // After a tall item the script's baseline hangs from that item's top. At 20 pixels the
        // limit is 22: with lastTop_ 40 and a script ascent of 12, the shift is -(40 - 6.6) =
        // -33.4 instead of the usual -8.4.
        const bool afterTallItem = lastTop_ > 1.1 * pixelSize_;
        shift = -(afterTallItem ? lastTop_ - 0.55 * metrics.ascent() : kSupRise * pixelSize_);
    }
    const qreal baseline = baseline_ + shift;
    if (painter_) {
        painter_->setFont(font);
        painter_->drawText(QPointF(x_, baseline), text);
    }
    // y grows downwards, so a positive shift takes from the top and adds to the bottom.
    extend(metrics.ascent() - shift, metrics.descent() + shift);
    // Superscripts leave lastTop_ alone, so an exponent written in several pieces keeps referring
    // to the same item below it.
    if (level_ != Level::Sup) lastTop_ = metrics.ascent() - shift;
    // An italic letter leans into what follows; give it its overhang back.
    x_ += metrics.horizontalAdvance(text) + (italic ? size * 0.06 : 0.0);
}

qreal FormulaPen::measure(const Part& part, qreal* top, qreal* bottom) const {
    // Starting at 0, the probe's final x_ is the part's width. It has the base size, whatever the
    // current level.
    FormulaPen probe(nullptr, pixelSize_, 0, 0);
    part(probe);
    *top = probe.top_;
    *bottom = probe.bottom_;
    return probe.x_;
}

// At 20 pixels with the baseline at 100, the bar is at 94.6. A numerator reaching 8 below its own
// baseline is written at 94.6 - 2.4 - 8 = 84.2, a denominator 18 tall at 94.6 + 2.4 + 18 = 115.
FormulaPen& FormulaPen::fraction(const Part& numerator, const Part& denominator) {
    qreal numTop = 0, numBottom = 0, denTop = 0, denBottom = 0;
    const qreal numWidth = measure(numerator, &numTop, &numBottom);
    const qreal denWidth = measure(denominator, &denTop, &denBottom);
    const qreal pad = 0.12 * pixelSize_;
    const qreal width = std::max(numWidth, denWidth) + 2 * pad;
    const qreal axis = baseline_ - kAxisHeight * pixelSize_;
    const qreal clearance = 0.12 * pixelSize_;
    const qreal numBaseline = axis - clearance - numBottom;
    const qreal denBaseline = axis + clearance + denTop;

    if (painter_) {
        FormulaPen num = child(x_ + (width - numWidth) / 2, numBaseline);
        numerator(num);
        FormulaPen den = child(x_ + (width - denWidth) / 2, denBaseline);
        denominator(den);
        // Text is drawn in the painter's current pen, so the bar's pen must not outlive the bar.
        painter_->save();
        painter_->setPen(QPen(Qt::black, std::max(1.0, pixelSize_ / 18.0)));
        painter_->drawLine(QPointF(x_, axis), QPointF(x_ + width, axis));
        painter_->restore();
    }
    // Turns absolute y positions back into distances from this pen's baseline.
    extend(baseline_ - (numBaseline - numTop), denBaseline + denBottom - baseline_);
    lastTop_ = baseline_ - (numBaseline - numTop);
    x_ += width;
    return *this;
}

// Needs a painter; parenthesized() calls it only when there is one.
void FormulaPen::strokeParen(qreal x, qreal top, qreal bottom, bool left) {
    const qreal width = 0.22 * pixelSize_;
    const qreal outer = left ? x + width * 0.85 : x + width * 0.15;
    const qreal bulge = left ? x : x + width;
    QPainterPath path(QPointF(outer, top));
    // A quadratic curve gets only halfway to its control point, so that point lies outside the
    // parenthesis. For a left one 4.4 wide, the ends are at x + 3.74, the control point at x -
    // 1.32 and the curve's leftmost point at x + 1.21.
    path.quadTo(QPointF(bulge - (left ? width * 0.3 : -width * 0.3), (top + bottom) / 2), QPointF(outer, bottom));
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setPen(QPen(Qt::black, std::max(1.0, pixelSize_ / 16.0), Qt::SolidLine, Qt::RoundCap));
    painter_->drawPath(path);
    painter_->restore();
}

FormulaPen& FormulaPen::parenthesized(const Part& inner) {
    qreal innerTop = 0, innerBottom = 0;
    const qreal innerWidth = measure(inner, &innerTop, &innerBottom);
    // The room kept for each parenthesis, wider than the 0.22 strokeParen() uses, which leaves
    // some air beside the inner part.
    const qreal parenWidth = 0.3 * pixelSize_;
    const qreal top = baseline_ - innerTop - 0.05 * pixelSize_;
    const qreal bottom = baseline_ + innerBottom + 0.05 * pixelSize_;
    if (painter_) {
        strokeParen(x_, top, bottom, true);
        FormulaPen body = child(x_ + parenWidth, baseline_);
        inner(body);
        strokeParen(x_ + parenWidth + innerWidth + 0.04 * pixelSize_, top, bottom, false);
    }
    extend(baseline_ - top, bottom - baseline_);
    // Lets an exponent after the closing parenthesis rise to the parenthesis' height.
    lastTop_ = baseline_ - top;
    x_ += innerWidth + 2 * parenWidth;
    return *this;
}

}  // namespace stormflow::ui
