/*
 * Turns quantities and computed results into label, number and unit records, and composes the
 * formula markup and the uneven-rain note around them. The single-quantity lines all end in
 * NumberLine, so a number's written and plain forms stay together.
 */
#include "text/written_lines.h"

namespace stormflow {

WrittenLine NumberLine(Markup label, const DocumentNumber& number, const char* unit) {
    return {std::move(label), number.text, number.plain, unit};
}

WrittenLine InputLine(const Quantity& q, double value) {
    return NumberLine(QuantityName(q), ExactDocumentNumber(value), q.unit);
}

WrittenLine PlacementLine(double P) {
    // InputLine fills in kPlacement's own unit first; it is then replaced, because the right word
    // for years depends on the number as written, which exists only once the line is built.
    WrittenLine line = InputLine(kPlacement, P);
    line.unit = YearsAfter(line.plain);
    return line;
}

Markup InParentheses(const Markup& condition) { return Markup(" (").Append(condition).Text(")"); }

Markup Equation(const Markup& symbols, const Markup& numbers) {
    Markup label = symbols;
    if (!numbers.Empty()) label.Text(" = ").Append(numbers);
    return label;
}

std::string UnevenRainNote(double F) {
    // Written as a negation so that a NaN area also gives no note; an area exactly equal to
    // kUnevenRainArea does get one.
    if (!(F >= kUnevenRainArea)) return {};
    return std::string(kNoteStart) + " Для площади стока " + ExactDocumentNumber(kUnevenRainArea).text +
           " га и более СНиП 2.04.03-85 вводит поправочный коэффициент K, учитывающий неравномерность выпадения "
           "дождя по площади; для площади " + ExactDocumentNumber(F).text + " га по его таблице K равен " +
           TableDocumentNumber(UnevenRainCoefficient(F), 2).text +
           " (между точками таблицы — значение в меньшей точке, в запас); в этом расчете он не применен: умножьте на "
           "него расходы.";
}

// P only words the condition beside n, while n and β come from r, so P must be the value r was
// computed with.
std::vector<WrittenLine> RainCoefficientLines(double P, const RunoffResults& r) {
    return {NumberLine(QuantityName(kExponent).Append(InParentheses(PCondition(P))), RainTableNumber(r.n), ""),
            NumberLine(QuantityName(kBeta).Text(" (").Text(kBetaCondition).Text(")"), RainTableNumber(r.beta), ""),
            NumberLine(QuantityName(kGammaExponent), ExactDocumentNumber(kGamma), ""),
            NumberLine(QuantityName(kMrParameter), ExactDocumentNumber(kMr), "")};
}

}  // namespace stormflow
