#pragma once

#include <QValidator>

namespace stormflow::ui {

// Typed, pasted or dropped, a comma in an input box becomes a full stop, so
// that "1,5" is never read as 1.
class CommaToFullStop : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input.replace(QLatin1Char(','), QLatin1Char('.'));
        return Acceptable;
    }
};

// In the collector's table numbers are shown, and typed, with a decimal
// comma: a full stop typed there becomes a comma.
class FullStopToComma : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input.replace(QLatin1Char('.'), QLatin1Char(','));
        return Acceptable;
    }
};

}  // namespace stormflow::ui
