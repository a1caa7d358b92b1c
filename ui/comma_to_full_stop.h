#pragma once

#include <QValidator>

namespace stormflow::ui {

// Typed, pasted or dropped, one decimal separator in a box becomes the other.
class DecimalSeparator : public QValidator {
public:
    DecimalSeparator(QChar typed, QChar kept, QObject* parent) : QValidator(parent), typed_(typed), kept_(kept) {}
    State validate(QString& input, int&) const override {
        input.replace(typed_, kept_);
        return Acceptable;
    }

private:
    QChar typed_, kept_;
};

// In an input box a comma becomes a full stop, so that "1,5" is never read as 1.
class CommaToFullStop : public DecimalSeparator {
public:
    explicit CommaToFullStop(QObject* parent) : DecimalSeparator(QLatin1Char(','), QLatin1Char('.'), parent) {}
};

// In the collector's table numbers are shown, and typed, with a decimal
// comma: a full stop typed there becomes a comma.
class FullStopToComma : public DecimalSeparator {
public:
    explicit FullStopToComma(QObject* parent) : DecimalSeparator(QLatin1Char('.'), QLatin1Char(','), parent) {}
};

}  // namespace stormflow::ui
