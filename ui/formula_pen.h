#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QPainter;

namespace stormflow::ui {

// A small typesetter for the method's formulas: it writes from left to right
// along a baseline, italic letters, upright digits and signs, subscripts,
// superscripts, fractions and tall parentheses. Without a painter it only
// measures.
class FormulaPen {
public:
    enum class Level { Base, Sub, Sup };
    using Part = std::function<void(FormulaPen&)>;

    FormulaPen(QPainter* painter, int pixelSize, qreal x, qreal baseline);

    FormulaPen& var(const QString& letters);  // italic
    FormulaPen& op(const QString& signs);     // upright
    FormulaPen& at(Level level);
    FormulaPen& gap(qreal em);
    // numerator over denominator, the bar on the math axis
    FormulaPen& fraction(const Part& numerator, const Part& denominator);
    // (inner) with parentheses as tall as the inner part
    FormulaPen& parenthesized(const Part& inner);

    qreal x() const { return x_; }
    // Height above and depth below the baseline of what was written so far.
    qreal top() const { return top_; }
    qreal bottom() const { return bottom_; }

    static QFont Font(int pixelSize, bool italic);

private:
    FormulaPen child(qreal x, qreal baseline) const;
    qreal measure(const Part& part, qreal* top, qreal* bottom) const;
    void write(const QString& text, bool italic);
    void strokeParen(qreal x, qreal top, qreal bottom, bool left);
    void extend(qreal top, qreal bottom);

    QPainter* painter_;
    int pixelSize_;
    qreal x_;
    qreal baseline_;
    Level level_ = Level::Base;
    qreal top_ = 0;
    qreal bottom_ = 0;
    qreal lastTop_ = 0;
    qreal scriptStart_ = 0;  // where a subscript began: a superscript after it stacks above it
    qreal subscriptEnd_ = 0;  // height of the item written last, for a superscript after it
};

}  // namespace stormflow::ui
