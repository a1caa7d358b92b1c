/*
 * Builds the program's help as one HTML string: HelpHtml wraps the document's head and body around
 * what HelpPage::Html joins from one method per section. Each method returns finished markup and
 * changes no member, so the methods share only the options and two typesetting forms, one for body
 * text and one for larger formulas. Coefficients, result rows and both worked examples come from
 * the calculating and sheet-writing functions at the moment the help is built, so they follow the
 * program. Much of the prose also holds numbers, key names and claims typed by hand, and those
 * have to be changed together with the behaviour they describe.
 */
#include "text/help_text.h"

#include <array>

#include "calc/coefficients.h"
#include "calc/collector/collector.h"
#include "calc/fault.h"
#include "text/captions.h"
#include "text/collector/table.h"
#include "text/collector/section_text.h"
#include "text/fault_text.h"
#include "text/formula_markup.h"
#include "text/formula_text.h"
#include "text/mix_area_limit.h"
#include "text/number_text.h"
#include "text/pasted_text.h"
#include "text/result_report.h"
#include "text/surface_mix_text.h"
#include "text/written_calculation.h"
#include "text/collector/sheet.h"

namespace stormflow {

namespace {

// The keys in the order the table of Keys shows them; WindowKeys hands the same array to other
// code. The size 9 has to match the entries: a tenth would not compile, while a missing one would
// leave an empty entry that still becomes a row. Actions are plain text, escaped when the table is
// built, so markup must not be written in them.
const std::array<KeyHelp, 9> kWindowKeys{{
    {"Enter", "Рассчитать: расчет по введенным данным, из любого поля окна (кнопка «Рассчитать»)."},
    {"Esc", "Выйти: закрыть программу (кнопка «Выйти»)."},
    {kCopyCalculationKeys,
     "Копировать расчет в буфер обмена: исходные данные, коэффициенты, формулы с подставленными числами и "
     "результаты, текстом и таблицей. В Word или LibreOffice Writer расчет вставляется таблицей с набранными "
     "формулами, в Excel или LibreOffice Calc — по одному значению в ячейке, числа остаются числами. Доступно "
     "после расчета; то же — пункт «Копировать расчет» в контекстном меню строк результатов."},
    {kPasteCalculationKeys,
     "Вставить расчет: лист расчета из буфера обмена возвращается в окно, пересчитывается и сверяется (раздел ниже); "
     "то же — пункт «Вставить расчет» в контекстном меню полей. Ctrl+V в поле вставляет текст в само поле."},
    {kMixKeys,
     "Несколько видов поверхности: площадь стока из нескольких видов, каждый со своей площадью (раздел ниже); то же — "
     "пункт «Несколько видов поверхности…» в контекстном меню группы «Поверхность» и поля F."},
    {kCollectorKeys,
     "Расчет коллектора по участкам: окно с таблицей участков, их расходы и лист расчета для записки (раздел ниже); то "
     "же — пункт «Расчет коллектора по участкам…» в контекстном меню полей и группы «Поверхность»."},
    {kHelpKeys, "Справка (это окно); то же — пункт «Справка» в контекстном меню полей."},
    {"Tab, Shift+Tab", "Переход между полями, группой поверхностей и кнопками."},
    {"↑, ↓", "Выбор вида поверхности, когда фокус в группе поверхностей."},
}};

// Writes a value in full, without rounding to a fixed number of places, for constants and inputs
// quoted in the prose. The text goes into the HTML unescaped, which suits digits and separators
// only.
std::string Number(double value) { return ExactDocumentNumber(value).text; }

// Takes HTML, not plain text: the caller escapes whatever may hold a special character. This lets
// a cell carry typeset symbols and bold text.
std::string Cell(const std::string& html) { return "<td>" + html + "</td>"; }
// Joins the cells in the order given, with no check of their number. Each caller has to pass as
// many cells as its HeadRow has heads, or the columns shift.
std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "<tr>";
    for (const std::string& cell : cells) row += Cell(cell);
    return row + "</tr>\n";
}
// The alignment is spelled out because header cells are usually centred by default, while the
// cells of Row start at the left. Like Row it takes ready HTML, so a head may hold a typeset
// symbol.
std::string HeadRow(std::initializer_list<std::string> cells) {
    std::string row = "<tr>";
    for (const std::string& cell : cells) row += "<th align=\"left\">" + cell + "</th>";
    return row + "</tr>\n";
}
// The least depth of the collector's example, m.
constexpr double kExampleLeastDepth = 1.6;

// Only opens a table. Each user appends the closing tag itself, after its last row; a forgotten
// one would draw the text that follows into the table.
const char* const kTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n";

// The anchor is what a link of the form #anchor jumps to, so it must be unique on the page and
// equal to the name used by whoever links to it. Both arguments go in unescaped. Inside this
// unnamed namespace the function also hides the type of the same name in the enclosing namespace,
// which is why the collector code below has to write stormflow::Section in full.
std::string Section(const char* anchor, const char* title) {
    return std::string("<h2><a name=\"") + anchor + "\"></a>" + title + "</h2>\n";
}

// The help's pages, typeset for its text size.
class HelpPage {
public:
    // Prepares two forms that differ only in point size: body text in the size asked for, formulas
    // in the larger one from HelpFormulaPointSize. The options are kept by reference, so the
    // caller's object has to outlive the page; HelpHtml uses the page within a single expression.
    explicit HelpPage(const HelpOptions& options)
        : options_(options), text_{false, options.textPointSize, true},
          formulas_{false, HelpFormulaPointSize(options.textPointSize), true} {}

    // The order here is the reading order and repeats the order of links in Contents. It also
    // carries meaning: the key table calls the mix, collector and paste sections "below", and Mix
    // points to the coefficient tables "above", so moving a section means rereading such
    // references. About stays last because the third-party notices it may append are announced as
    // the end of the help.
    std::string Html() const {
        return Intro() + Contents() + Inputs() + Keys() + Method() + Mix() + Collector() + Paste() + Faults() + Limits() + About();
    }

private:
    // Renders markup at body size. A displayed formula must not pass through here: it calls Html
    // with formulas_ instead, as Method and Mix do.
    std::string Typeset(const Markup& markup) const { return markup.Html(text_); }
    // Gives a quantity's symbol as ready HTML, so the result can be joined into prose or table
    // cells but must not be escaped again.
    std::string Symbol(const Quantity& q) const { return Typeset(SymbolOf(q)); }

    // Needs the object, unlike the static sections, because its symbols are typeset at the
    // reader's text size. The list of inputs in the prose follows the rows of the table in Inputs
    // and is kept in step by hand.
    std::string Intro() const {
        return "<p>Программа рассчитывает расход дождевых вод с расчетной площади стока по методу предельных "
               "интенсивностей СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения». По интенсивности дождя, "
               "периоду однократного превышения расчетной интенсивности, продолжительности дождя, площади и виду "
               "поверхности она находит параметр дождя " + Symbol(kRainParameter) + ", коэффициент " +
               Symbol(kSurfaceCoefficient) + ", расход " + Symbol(kFlow) +
               ", расчетные расходы для трех уклонов местности и максимальный объем стока за дождь.</p>\n";
    }

    // The links spell their anchors as literals, while Mix, Collector and Paste take theirs from
    // shared constants. A change to one of those constants therefore needs the same change here,
    // or the link leads nowhere. The optional notices section that About can add has no link in
    // this list.
    static std::string Contents() {
        return "<p><a href=\"#inputs\">Исходные данные</a> · <a href=\"#keys\">Клавиши</a> · "
               "<a href=\"#method\">Метод расчета</a> · <a href=\"#mix\">Несколько видов поверхности</a> · "
               "<a href=\"#collector\">Расчет коллектора</a> · "
               "<a href=\"#paste\">Расчет из буфера обмена</a> · <a href=\"#faults\">Сообщения об ошибках</a> · "
               "<a href=\"#limits\">Ограничения</a> · <a href=\"#about\">О программе</a></p>\n";
    }

    // One row for each thing the main window asks for. Names and units come from the quantities'
    // own descriptions; the usual values in the last column are typed here and nothing checks them
    // against the calculation.
    std::string Inputs() const {
        std::string html = Section("inputs", "Исходные данные");
        html += kTable;
        html += HeadRow({"Поле", "Что вводить", "Единица", "Обычные значения"});
        html += Row({Symbol(kRainIntensity), kRainIntensity.meaning,
                     std::string(kRainIntensity.unit) + " (литров в секунду с 1 га)", "80 для Москвы"});
        html += Row({Symbol(kPlacement),
                     std::string(kPlacement.meaning) + "; выбирается по условиям размещения коллектора", kPlacement.unit,
                     "благоприятные 0,33…0,5; средние 0,5…1; неблагоприятные 2…3; особо неблагоприятные 3…5"});
        // The cells are not escaped on the way into the table, so the "greater than" sign is
        // written as an entity by hand. The same holds for any sign of this kind added to these
        // rows.
        html += Row({Symbol(kDuration), std::string(kDuration.meaning) + " (ниже — из чего она складывается)",
                     kDuration.unit,
                     "3…20 у первых участков сети (подпись у поля); вдоль сети растет и у коллекторов часто намного "
                     "больше; программа принимает любое " + Symbol(kDuration) + " &gt; 0"});
        html += Row({Symbol(kArea), std::string(kArea.meaning), kArea.unit, "—"});
        // The count of seven kinds is typed in words, whereas the coefficient table in Method
        // loops up to kSurfaceKindCount. A new kind appears in that table by itself but leaves
        // this cell to be corrected.
        html += Row({"Поверхность", "вид поверхности стока; задает коэффициент " + Symbol(kSurfaceCoefficient), "—",
                     "один из семи видов или несколько видов, каждый со своей площадью (ниже)"});
        html += "</table>\n";
        // Describes the main window's fields, where a comma turns into a point. The collector's
        // table is described further down as showing a decimal comma, so the two passages are not
        // to be made alike.
        html += "<p>Дробную часть отделяйте точкой: запятая, набранная или вставленная в поле, сама становится "
                "точкой (1,5 → 1.5). Результаты округляются до двух знаков после точки.</p>\n";
        return html;
    }

    // Static because it uses neither the options nor the typesetting forms: the key table is the
    // same at every text size except for how the viewer draws it.
    static std::string Keys() {
        std::string html = Section("keys", "Клавиши");
        html += kTable;
        for (const KeyHelp& key : kWindowKeys) {
            // The action is escaped but the key name is not, since it is wrapped in bold tags
            // here. A key whose name held a "less than" sign or an ampersand would have to be
            // escaped first.
            html += Row({std::string("<b>") + key.keys + "</b>", EscapeHtml(key.action)});
        }
        return html + "</table>\n";
    }

    // Goes from the formulas to the constants in them, then to the tables that supply the
    // remaining coefficients, and ends with the result rows. The tables are filled by calling the
    // same kind of lookup functions the calculation offers, so a changed coefficient shows up here
    // without an edit.
    std::string Method() const {
        std::string html = Section("method", "Метод расчета");
        // The paragraph itself gets the formulas' point size, so that anything not sized by the
        // markup matches it. The larger line height leaves room for raised and lowered indices on
        // neighbouring lines.
        html += "<p style=\"font-size: " + std::to_string(formulas_.textPointSize) + "pt; line-height: 160%\">";
        for (Formula f : {Formula::RainParameter, Formula::Flow, Formula::DesignFlow}) {
            // Puts a break between formulas but not before the first. The test names the first
            // element of the list above, so reordering that list means changing the test as well.
            if (f != Formula::RainParameter) html += "<br>\n";
            html += FormulaSymbols(f).Html(formulas_);
        }
        // The names of the quantities go through Typeset because they are markup that may contain
        // symbols; their values come from the constants, so the sentence follows them.
        html += "</p>\n<p>где " + Typeset(QuantityName(kMrParameter)) + ", " + Symbol(kMrParameter) + " = " +
                Number(kMr) + "; " + Typeset(QuantityName(kGammaExponent)) + ", " + Symbol(kGammaExponent) + " = " +
                Number(kGamma) + "; " + Typeset(QuantityName(kBeta)) + "; " + Typeset(Markup("lg")) +
                " — десятичный логарифм.</p>\n";

        // The values 0.5 and 1.0 are samples, one for each of the two conditions on P that the
        // table shows. The same samples are passed to PCondition below, so a row's condition and
        // its coefficients belong together. If the lookup gained a third range, it would need a
        // sample and a row of its own, here and in Limits.
        const RainExponent low = RainExponentForP(0.5), high = RainExponentForP(1.0);
        html += "<p>Показатель " + Symbol(kExponent) + " и коэффициент " + Symbol(kBeta) + " зависят от " +
                Symbol(kPlacement) + ":</p>\n";
        html += kTable;
        html += HeadRow({"Условие", Symbol(kExponent), Symbol(kBeta)});
        html += Row({Typeset(PCondition(0.5)), RainTableNumber(low.n).text, RainTableNumber(low.beta).text});
        html += Row({Typeset(PCondition(1.0)), RainTableNumber(high.n).text, RainTableNumber(high.beta).text});
        html += "</table>\n";

        html += "<p>Коэффициент " + Symbol(kSurfaceCoefficient) + " по виду поверхности:</p>\n";
        html += kTable;
        html += HeadRow({"Поверхность", Symbol(kSurfaceCoefficient)});
        // Kinds are numbered from 1 and the count is an exclusive bound, so the table has
        // kSurfaceKindCount − 1 rows: a count of 8 gives kinds 1 to 7. The loop over result rows
        // further down uses an inclusive bound instead.
        for (int kind = 1; kind < kSurfaceKindCount; ++kind) {
            const auto surface = static_cast<SurfaceKind>(kind);
            // The rain parameter is passed as 0.0 for each kind. The roof and asphalt kind is the
            // one described below as depending on that parameter, so its row takes what the lookup
            // gives at zero, and the band table that follows shows the other values.
            html += Row({EscapeHtml(SurfaceName(surface)), ZmidNumber(surface, ZmidForSurface(surface, 0.0)).text});
        }
        html += "</table>\n";

        // The bands are expected in ascending order and not empty: the first one supplies the
        // example in the text, and the prose calls it the lower band at its own upper bound.
        const std::span<const ZmidBand> bands = RoofZmidBands();
        const std::string A = Symbol(kRainParameter), Zmid = Symbol(kSurfaceCoefficient);
        // Formats a coefficient as ZmidNumber does for roofs and asphalt, so the number in the
        // sentence and the numbers in the table are written alike.
        const auto band = [](double zmid) { return ZmidNumber(SurfaceKind::RoofOrAsphalt, zmid).text; };
        // States who owns a boundary: a rain parameter exactly equal to a band's upper bound takes
        // that band's coefficient, not the next one's. The example pairs the first band's bound
        // with the first band's coefficient, so its numbers follow the data, but the rule in words
        // would have to be rewritten if the comparison in the lookup changed.
        html += "<p>Для поверхности «" + EscapeHtml(SurfaceName(SurfaceKind::RoofOrAsphalt)) + "» " + Zmid +
                " зависит от " + A + " и берется по полосе, без интерполяции. Граница полосы относится к нижней "
                "полосе: при " + A + " = " + Number(bands.front().upperBound) + " " + Zmid + " = " +
                band(bands.front().zmid) + ".</p>\n";
        html += kTable;
        html += HeadRow({"Параметр дождя " + A, Zmid});
        // Condition and coefficient are read from the same band record, so a row cannot pair one
        // band's range with another's value.
        for (const ZmidBand& b : bands) html += Row({Typeset(BandCondition(b)), band(b.zmid)});
        html += "</table>\n";

        // The word "five" is typed, while the number of rows comes from kResultRowCount. The two
        // have to be changed together.
        html += "<p>Пять строк результатов:</p>\n" + std::string(kTable);
        html += HeadRow({"Строка", "Формула", "Единица"});
        // Result rows are numbered from 1 and the count is included. The written calculation's
        // results are indexed from 0, as Example does, so the two numberings must not be mixed.
        for (int row = 1; row <= kResultRowCount; ++row) {
            const ResultRowText& text = ResultRowTexts(row);
            html += Row({EscapeHtml(text.name), Typeset(ResultRowSymbols(row)), EscapeHtml(text.unit)});
        }
        html += "</table>\n";
        // Nothing in this paragraph is computed. The origin of the logarithm and power functions,
        // the number of compared calculations and the kind of agreement found are statements about
        // the build and its tests, and they stay true only as long as those do.
        html += "<p>Каждое произведение и частное считается в двойной точности IEEE 754 в порядке формул. Логарифм и "
                "степень программа для Windows несет в себе (из библиотеки mingw-w64, с которой она собрана), поэтому "
                "на любом компьютере с Windows она считает так же, как в тестах, которые проверяют ее под Wine. "
                "Программы для Linux берут их из библиотеки C системы (glibc). Тесты сравнивают программы для Windows "
                "и Linux на 20 000 расчетов: листы расчета и строки результатов совпадают знак в знак, а "
                "промежуточные значения изредка различаются в последних двоичных разрядах.</p>\n";
        return html;
    }

    // The rule, an example worked by the program itself, and the dialog.
    std::string Mix() const {
        // The anchor comes from a shared constant so that code which opens the help at this
        // section can use the same name as the heading.
        std::string html = Section(kMixHelpAnchor, "Несколько видов поверхности");
        // These hold finished HTML at body size and serve the sentences below. The displayed
        // formulas cannot reuse them, because they need the same symbols at the larger size.
        const std::string Zmid = Symbol(kSurfaceCoefficient), F = Symbol(kArea), A = Symbol(kRainParameter);
        const std::string Fi = Typeset(Markup().Symbol("F", "i")), Zi = Typeset(Markup().Symbol("Z", "i"));
        html += "<p>Площадь стока редко покрыта одним видом поверхности: в квартале есть кровли, асфальт, газоны и "
                "дорожки. Для такой площади СНиП принимает " + Zmid + " средним из коэффициентов видов поверхности, "
                "взвешенным по их площадям:</p>\n";
        // Builds F = ΣFi and Zmid = Σ(Zi·Fi) / F afresh as markup and renders them with formulas_.
        // Appending the symbols from their quantities keeps them identical to the ones in the
        // text, while the indexed Zi and Fi are spelled out here.
        html += "<p style=\"font-size: " + std::to_string(formulas_.textPointSize) + "pt\">" +
                Markup().Append(SymbolOf(kArea)).Text(" = Σ").Symbol("F", "i").Html(formulas_) + ", " +
                Markup()
                    .Append(SymbolOf(kSurfaceCoefficient))
                    .Text(" = Σ(")
                    .Symbol("Z", "i")
                    .Text("·")
                    .Symbol("F", "i")
                    .Text(") / ")
                    .Append(SymbolOf(kArea))
                    .Html(formulas_) +
                "</p>\n";
        // The rain parameter can be shared by the whole area because it does not depend on the
        // surface. That is what makes one band lookup enough for the roof kind, however many kinds
        // the mix has.
        html += "<p>где " + Fi + " — площадь вида поверхности, га; " + Zi + " — его коэффициент по таблицам выше, для «" +
                EscapeHtml(SurfaceName(SurfaceKind::RoofOrAsphalt)) + "» — по полосе " + A +
                ", общего для всей площади (" + A + " от поверхности не зависит). Дальше " + Symbol(kFlow) +
                " и остальные результаты считаются, как для одной поверхности, с этими " + F + " и " + Zmid + ".</p>\n";
        html += Example();
        // Key, command and dialog names come from shared constants, so the instructions follow a
        // renamed caption. The button names and the shorter keys are typed and have to be matched
        // by hand.
        html += "<p><b>Как задать.</b> Нажмите " + std::string(kMixKeys) + " или выберите «" + kMixCommand +
                "» в контекстном меню группы «Поверхность» или поля " + F + ". В окне «" + kMixDialogTitle +
                "» введите площадь каждого вида в гектарах; пустое поле — 0. Кровли и асфальтобетонные покрытия — "
                "две строки, как в балансе территории, с одним " + Zi + "; в листе расчета они тоже идут двумя "
                "строками, а в группе «Поверхность» остаются одним видом. Под строками видны сумма " + F + " и " +
                Zmid + ", который она дает. Поле, в котором не число 0 или больше, выделяется, и рядом сказано "
                "почему; пока такое поле есть или сумма равна 0, кнопка «ОК» недоступна. Enter — «ОК», Esc — "
                "«Отмена»: ничего не меняется. F1 открывает этот раздел.</p>\n";
        // The two limits come from constants, but the gloss "1 m²" fits only a least area of
        // 0.0001 ha. The digit example is worked by hand: 12 345 has five digits before the
        // decimal comma, so the 14th significant digit is the ninth after it, which gives
        // 0.000000001 ha as the finest step. With a total ten times larger the step would be ten
        // times coarser.
        html += "<p>Площадь вида рядом с другими — не меньше " + ExactDocumentNumber(kSmallestKindArea).text +
                " га (1 м²), сумма — не больше " + ExactDocumentNumber(kLargestMixArea).text +
                " га. Рецензент складывает площади и произведения " + Zi + "·" + Fi +
                " до последней цифры, а программа хранит около 15 значащих цифр, поэтому последняя цифра площади "
                "вида должна лежать не дальше 14-й значащей цифры суммы: рядом с 12 345 га — не мельче "
                "0,000000001 га. Иначе поле выделяется, и рядом сказано, какая площадь подойдет.</p>\n";
        // Describes the state after a mix is accepted: the area field shows a sum and is locked,
        // and the results are stale until the next calculation.
        html += "<p>После «ОК» с двумя видами и более у каждого вида в группе «Поверхность» видна его площадь, "
                "заголовок группы — «" + std::string(kMixHeading) + "», ни один вид не выбран, в поле " + F +
                " — сумма площадей, и вводить в него нельзя. Строки результатов сереют, как после любого изменения; "
                "Enter рассчитывает. В листе расчета после строки «Поверхность: несколько видов» идет таблица видов с " +
                Fi + ", " + Zi + ", " + Zi + "·" + Fi + " и их суммами, а среди коэффициентов — строка " + Zmid +
                ".</p>\n";
        // Explains the way back to a single kind. The sum stays in the area field when a kind is
        // chosen, so the separate areas are no longer visible there, and the text therefore names
        // the dialog's button that restores them.
        html += "<p><b>Как изменить и закончить.</b> Откройте окно снова: в нем площади, которые действуют сейчас. "
                "Чтобы снова считать один вид поверхности, выберите его в группе «Поверхность» мышью или пробелом "
                "(стрелки там только переводят фокус): поле " + F +
                " сохраняет сумму, а кнопка «Прежние площади» в окне «" + kMixDialogTitle +
                "» возвращает в поля площади видов, которые действовали до этого. Если после «ОК» площадь есть "
                "только у одного вида, это то же, что выбрать его и ввести его площадь в поле " + F + ".</p>\n";
        return html;
    }

    // A collector: the rule, the window, the sheet, and an example the program works out.
    std::string Collector() const {
        // Covers the collector in reading order: rule, window, file and sheet first, then pipes,
        // levels and an example that uses both. The anchor is a shared constant, as in Mix.
        std::string html = Section(kCollectorHelpAnchor, "Расчет коллектора по участкам");
        // Symbols for the times, lengths and velocities, already rendered at body size. They are
        // built from letter and index here, apart from the duration, which has a quantity of its
        // own.
        const std::string tr = Symbol(kDuration), tp = Typeset(Markup().Symbol("t", "p")),
                          tcon = Typeset(Markup().Symbol("t", "con")), tcan = Typeset(Markup().Symbol("t", "can")),
                          lcan = Typeset(Markup().Symbol("l", "can")), vcan = Typeset(Markup().Symbol("v", "can")),
                          lp = Typeset(Markup().Symbol("l", "p")), vp = Typeset(Markup().Symbol("v", "p"));
        // The network is given by names alone: a section "a–b" receives the sections that end in
        // "a". Row order therefore has no meaning, and the calculation has to find the upstream
        // order by itself.
        html += "<p>Коллектор — дерево участков между колодцами. Участок называют по его узлам, верхний первым: «1–2» "
                "(между узлами «-», «–» или «—»). Участок «a–b» принимает все участки, которые кончаются в узле «a», "
                "так что имена сами задают сеть, и строки таблицы могут стоять в любом порядке. Расчетное сечение "
                "участка — его нижний конец:</p>\n";
        // The factors 0.021 and 0.017 are typed into the prose, so they must agree with the ones
        // the collector calculation uses. For the example below, the gutter time is 0.021 · 100 /
        // 0.8 = 2.625 min, and with 5 min of surface concentration a head section starts at 7.625
        // min. A section fed by several others starts from the largest of their end times, not
        // from the sum.
        html += "<p>" + tr + " = " + tcon + " + " + tcan + " + Σ" + tp + ", где " + tcon +
                " — время поверхностной концентрации (5–10 мин, если в кварталах нет закрытой дождевой сети, 3–5 мин, "
                "если есть); " + tcan + " = 0,021 · " + lcan + " / " + vcan +
                " — время по уличным лоткам до первого дождеприемника (" + lcan + " = 0, если вода поступает в трубы "
                "сразу); " + tp + " = 0,017 · " + lp + " / " + vp + " — время по трубам участка длиной " + lp + ", м, при "
                "скорости " + vp + ", м/с. В начале участка " + tr + " — наибольшее из " + tr +
                " впадающих в него участков, в конце к нему прибавлено " + tp + " самого участка.</p>\n";
        // Two maxima are described and must not be confused. First the largest qr of the section
        // and those above it is taken: with 300 l/s of its own and 320 above, 320 goes on. Then
        // the design flow is formed from it with the section's own ground slope, and it may not
        // fall below that of the sections flowing in. K is applied before both, so the largest
        // flow is chosen among products K·qr once the area reaches the limit.
        html += "<p>Площадь участка — его собственная площадь по видам поверхности и площади всех участков выше него; " +
                Symbol(kArea) + " и " + Symbol(kSurfaceCoefficient) + " — как для нескольких видов поверхности (раздел "
                "выше), " + Symbol(kFlow) + " — по формуле расхода с " + tr + " участка. Расчетной СНиП велит принимать "
                "всю площадь или ту ее часть, которая дает наибольший расход, поэтому у участка берется наибольший " +
                Symbol(kFlow) + " — его собственный или участка выше него (в листе — столбец «" + Symbol(kFlow) +
                " наиб.» и участок в примечании). Из этого " + Symbol(kFlow) + " " + Symbol(kDesignFlow) +
                " получается по уклону местности самого участка, как строки результатов, и принимается не меньше, "
                "чем у впадающих участков; где больше расход участка выше, принят он, и лист называет этот участок. "
                "Так участок на более крутом склоне, чем выше по коллектору, получает расход своего уклона от "
                "наибольшего " + Symbol(kFlow) + ", а не меньший расход пологого участка выше. Лист записывает и "
                "собственный " + Symbol(kDesignFlow) + " участка (от его " + Symbol(kFlow) +
                "), и принятый. У участка площадью 500 га и более " + Symbol(kFlow) + " умножается на K по его площади "
                "(раздел «Большие площади» выше): в таблице расходов тогда есть столбцы K и K·" + Symbol(kFlow) +
                ", от K·" + Symbol(kFlow) + " берутся наибольший расход и " + Symbol(kDesignFlow) +
                ". Если местные нормы велят иначе, K выключают в меню «Расчет» окна коллектора («" +
                std::string(kUnevenRainCommand) + "»): тогда K = 1, и лист говорит, что он не применен.</p>\n";
        // The columns are listed in the order of the table in the window, and the shortcuts are
        // typed as text. Both have to follow the window when it changes; the symbols and the
        // units' captions alone do not keep them in step.
        html += "<p><b>Окно.</b> Вверху — " + Symbol(kRainIntensity) + " и " + Symbol(kPlacement) +
                " (из главного окна), " + tcon + ", " + lcan + " и " + vcan +
                ". Ниже — таблица: имя участка, " + lp + ", " + vp + ", уклон и площади участка по видам поверхности, по "
                "столбцу на вид, как в балансе территории; серые столбцы " + tp + ", " + tr + ", " + Symbol(kArea) +
                ", " + Symbol(kSurfaceCoefficient) + ", " + Symbol(kFlow) + ", " + Symbol(kDesignFlow) +
                " программа считает, как только ячейка оставлена, с теми же цифрами, что в листе. Числа — с десятичной "
                "запятой; ввод заменяет ячейку; Tab и Enter — к следующей вводимой ячейке, Shift+Tab — к "
                "предыдущей, а после последней ячейки последней строки они добавляют строку (пустая строка в конце "
                "таблицы ничему не мешает); уклон — клавиши 1, 2, 3 или пробел; серые ячейки не вводят, и строка "
                "состояния так и говорит. F2 открывает ячейку для правки, курсор — после ее текста. Insert или Ctrl++ "
                "добавляет участок ниже с именем от нижнего узла (или ответвление, если из узла уже выходит участок), "
                "Ctrl+− удаляет участок. Ctrl+Z отменяет любое изменение — ячейки, строк, "
                "вставки, исходных данных коллектора, — Ctrl+Y повторяет отмененное. Ячейка, которую нельзя прочитать, "
                "выделяется рамкой, причина — в строке состояния и в подсказке; "
                "строка, которую нельзя рассчитать (имя не из двух узлов, имя повторено, из узла выходят два участка, "
                "кольцо, не рассчитан участок выше), показывает «—» и причину, остальные считаются.</p>\n";
        // A head section's own times replace the collector's in the sum tcon + tcan. They mean
        // nothing for a section with inflow, since its start is the largest end time above, and
        // this is why the text says such cells are marked and hold back copying of the sheet.
        html += "<p><b>Свое время головного участка.</b> " + tcon + ", " + lcan + " и " + vcan +
                " вверху окна — общие для коллектора. Головной участок (в который не впадает ни один другой) может "
                "иметь свои: их вводят в столбцы " + tcon + ", " + lcan + " и " + vcan +
                " справа от площадей, пустая ячейка — значение коллектора. " + tr + " такого участка начинается с его "
                "собственных " + tcon + " + " + tcan + ". Tab и Enter эти столбцы пропускают, пока курсор не в одном "
                "из них. У участка, в который впадают другие, свое время не берется (его начало — наибольшее " + tr +
                " впадающих): ячейки выделяются, и лист не копируется, пока их не очистят. Лист записывает такие "
                "участки в разделе «Свое время головных участков», с их " + tcan + ".</p>\n";
        // Apart from the symbols lp and vp this paragraph is fixed text. The order of columns it
        // gives for pasting has to match the order in which a pasted block is read.
        html += "<p><b>Блоки ячеек.</b> Как в электронной таблице: Shift со стрелками, мышь и заголовки выделяют "
                "блок, Ctrl+A — всю таблицу. Ctrl+C копирует блок текстом с табуляциями и таблицей HTML, числа — с "
                "запятой, как их читает Calc или Excel. Ctrl+V вставляет блок, скопированный из электронной таблицы, "
                "начиная с текущей ячейки: по строкам и столбцам таблицы участков (имя, " + lp + ", " + vp + ", уклон, "
                "площади, свое время), добавляя строки, если блок длиннее; число может быть с запятой или точкой и с пробелами "
                "между разрядами, уклон — 1, 2, 3 или как его пишет таблица. Каждая ячейка читается так же, как "
                "введенная, и выделяется, если ее нельзя прочитать; строка состояния говорит, сколько ячеек "
                "вставлено и что не вставлено. Одна ячейка, вставленная в выделенный блок, заполняет его. Delete и "
                "Backspace очищают выделенные ячейки (уклон остается). Одно Ctrl+Z отменяет вставку целиком.</p>\n";
        // The saved file is the sheet itself together with the table as typed, so a table that
        // cannot yet be worked out in full can still be kept. The last part explains why a section
        // moved to the main window may show a smaller flow: that window knows neither the largest
        // flow above nor K.
        html += "<p><b>Файл.</b> Меню «Файл» окна коллектора: «Новый» (Ctrl+N), «Открыть…» (Ctrl+O), «Сохранить» "
                "(Ctrl+S), «Сохранить как…» (Ctrl+Shift+S). Файл — лист расчета коллектора в HTML: его открывает "
                "любой браузер и Writer, его можно приложить к записке. В нем же сохранена таблица, как она введена, "
                "поэтому сохраняется и таблица, которая еще не считается целиком (тогда в файле — ее ячейки, как "
                "введены). Открытый файл программа считает и сверяет с листом, как вставленный лист; лист версии "
                "1.4.0, сохраненный как HTML, открывается так же. Сохранение пишет файл рядом и заменяет прежний "
                "целиком, так что при ошибке (нет места на диске, нет права записи) прежний файл не портится, а "
                "таблица остается в окне. В заголовке окна — имя файла и отметка, пока изменения не сохранены; при "
                "закрытии программы с несохраненной таблицей программа предлагает сохранить ее. Команда "
                "<code>stormflow ФАЙЛ</code> открывает файл в окне коллектора. " +
                std::string(kCopyCalculationKeys) + " копирует лист расчета, " + kToMainWindowKeys +
                " (пункт «" + kToMainWindowCommand + "» контекстного меню строки) переносит участок в главное окно: " +
                Symbol(kRainIntensity) + ", " + Symbol(kPlacement) + ", его " + tr +
                " и вся площадь выше его конца как несколько видов поверхности; там его можно рассчитать и "
                "скопировать отдельным листом. Этот лист и подсказки к расходам главного окна говорят, какой расход "
                "принимает для участка коллектор: расход одного участка может быть меньше, ведь коллектор берет и "
                "наибольший расход выше, и K, и ведет каждую величину по записанным значениям.</p>\n";
        // The main rule of the sheet is that a cell is worked out from cells already written, with
        // their rounding. If the written start time is 10.12 min and the written tp is 2.43, the
        // end is 12.55, even where unrounded values would give another last digit. A reader can
        // then check each row with the numbers in front of them. The decimal places quoted here
        // are typed and must match those of the sheet's columns.
        html += "<p><b>Лист «" + std::string(kCollectorSheetTitle) + "».</b> Исходные данные и коэффициенты, " +
                Typeset(Markup().Symbol("Z", "i")) + " видов поверхности, формулы, " + Symbol(kRainParameter) + " и " +
                tcan + ", затем три таблицы с теми же строками, каждая в ширину книжной страницы, с заголовком «Таблица N — …», "
                "повторяемым на каждой странице: время протекания (" + tp + ", " + tr + " в начале участка и участок, от "
                "которого он взят, " + tr + " в конце), площади стока (собственная площадь участка, площадь выше него и их "
                "сумма " + Symbol(kArea) + ", Σ(" + Typeset(Markup().Symbol("Z", "i")) + "·" + Typeset(Markup().Symbol("F", "i")) +
                "), " + Symbol(kSurfaceCoefficient) + ") и расходы; последняя таблица — площади участков по видам. "
                "Каждую ячейку проверяют по записанным числам "
                "ее строки и впадающих участков: " + tp + " — по " + lp + " и " + vp + ", " + tr + " — сумма, " +
                Symbol(kArea) + " и Σ(" + Typeset(Markup().Symbol("Z", "i")) + "·" + Typeset(Markup().Symbol("F", "i")) +
                ") — суммы, " + Symbol(kSurfaceCoefficient) + " — частное, " + Symbol(kFlow) +
                " — по формуле. Каждая ячейка вычислена, как при расчете вручную, из уже записанных ячеек, из которых "
                "она получается (" + tr + " — из записанных " + tr + " выше и " + tp + ", " + Symbol(kFlow) + " — из записанных " +
                Symbol(kSurfaceCoefficient) + ", " + Symbol(kRainParameter) + ", " + Symbol(kArea) + " и " + tr +
                "), и записана с постоянным для столбца числом знаков: время — до 0,01 мин, " + Symbol(kRainParameter) +
                " — до 0,01, " + Symbol(kSurfaceCoefficient) + " — до 0,001, расходы — до 0,01 л/с; площади — как "
                "введены, их суммы — точно. Поэтому каждая ячейка сходится при проверке по записанным числам, а "
                "новый участок не меняет знаков других строк. В окне — те же числа. " +
                kPasteCalculationKeys + " в окне коллектора, как и в главном окне, возвращает такой лист из буфера "
                "обмена: исходные данные и строки встают в окно коллектора, оно считает и сверяет каждое значение, "
                "а сообщение называет участок и столбец, которые расходятся. Если в таблице есть изменения, не "
                "скопированные и не сохраненные, программа сначала спрашивает.</p>\n";
        // The example comes after both explanations because its tables contain pipe and level
        // columns that are introduced there.
        html += Pipes();
        html += Levels();
        html += CollectorExample();
        return html;
    }

    // The hydraulic part: each section's pipe, chosen with the flow it gives.
    std::string Pipes() const {
        // Typesets a letter with or without an index, so sym("v") is the velocity in a full pipe
        // and sym("v", "p") the one that enters the travel time. It captures this for the text
        // size held by the page.
        const auto sym = [this](const char* letter, const char* index = "") { return Typeset(Markup().Symbol(letter, index)); };
        const std::string v = sym("v"), Q = sym("Q"), C = sym("C"), R = sym("R"), i = sym("i"), n = sym("n"), d = sym("d"), y = sym("y"),
                          qcal = Symbol(kDesignFlow), vp = sym("v", "p"), tp = sym("t", "p"), lp = sym("l", "p");
        // A check of the formulas by hand: for d = 250 mm, i = 0.005 and n = 0.014, R is 0.0625 m,
        // y about 0.162 and C about 45.5, which gives v of about 0.80 m/s and Q of about 39.5 l/s.
        // The series of diameters, the default limits and the factor 0.017 are typed here.
        // Diameter and flow depend on each other, because a wider pipe shortens the travel time
        // and so raises the flow; the search ends because the series is finite.
        std::string html = "<p><b>Трубы.</b> Участку, у которого введен уклон трубы " + i +
                           " (столбец «i трубы»: 0,005 или 5‰; это не уклон местности, от которого зависит расход), программа "
                           "подбирает трубу полным сечением. " + v + " = " + C + " · √(" + R + " · " + i + "), " + Q + " = ω · " + v +
                           ", ω = π · " + d + "² / 4, " + R + " = " + d + " / 4 (формула Шези), " + C + " = " +
                           Typeset(Markup().Symbol("R").Power(Markup().Symbol("y"))) + " / " + n +
                           ", " + y + " = 2,5 · √" + n + " − 0,13 − 0,75 · √" + R + " · (√" + n +
                           " − 0,10) (коэффициент Н. Н. Павловского), " + n +
                           " — коэффициент шероховатости: у коллектора один (поле «n труб», 0,014 — бетонные, железобетонные и "
                           "керамические трубы), у участка может быть свой. Диаметр — наименьший из ряда 200, 250, 300, 350, 400, "
                           "450, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1500, 1600, 2000 мм, не меньше наименьшего (поле «dmin», "
                           "250 мм для уличной сети) и диаметров впадающих участков, при котором " + Q + " не меньше принятого " +
                           qcal + ". Скорость " + v + " этой трубы и есть " + vp + " для " + tp + " = 0,017 · " + lp + " / " + vp +
                           ", поэтому " + vp + " у такого участка не вводят. Более широкая труба быстрее, ее " + tp +
                           " короче, а расход больше, поэтому диаметр и расход решаются вместе: участки считаются по порядку сети, "
                           "и каждый берет наименьший диаметр, который пропускает расход, получающийся с его же скоростью; ряд "
                           "конечен, и подбор всегда заканчивается. Диаметр можно задать самому (столбец «d задан, мм»): тогда "
                           "программа его проверяет. Отметки строки, не отказ от расчета: " + v + " меньше «vmin» или больше «vmax» "
                           "(0,7 и 7 м/с, если не введено иное; 7 м/с — наибольшая скорость по СНиП для неметаллических труб, 10 м/с — "
                           "для металлических), ни один диаметр ряда не пропускает расход (показан наибольший), "
                           "заданный диаметр не пропускает расход или меньше, чем у впадающего участка. Справа от расходов окно "
                           "показывает " + d + ", " + v + ", " + Q + " и падение " + i + " · " + lp + "; лист — таблицу «Гидравлический "
                           "расчет» и формулы. Без " + i + " участок считается, как раньше, по введенной " + vp + ".</p>\n";
        return html;
    }

    // The levels: each well's ground once, the slope proposed from them, the inverts joined by the crowns.
    std::string Levels() const {
        // Renders symbols as in Pipes; the lambda is local to each method, so a change to one does
        // not reach the other.
        const auto sym = [this](const char* letter, const char* index = "") { return Typeset(Markup().Symbol(letter, index)); };
        // Two of the indices are Cyrillic, like the field name the text quotes for the drop
        // height. Similar Latin letters would look right but no longer match a search for that
        // name.
        const std::string i = sym("i"), d = sym("d"), lp = sym("l", "p"), z1 = sym("z", "1"), z2 = sym("z", "2"), Hmin = sym("H", "min"),
                          Hmax = sym("H", "max"), vmin = sym("v", "min"), C = sym("C"), R = sym("R"), H = sym("H"), hpr = sym("h", "пр"),
                          hper = sym("h", "пер"), s = sym("s"), vmax = sym("v", "max");
        // Worked numbers for the rules in this text. With 1.2 m of frost and a 300 mm pipe, 1.2 −
        // 0.3 = 0.9 m is less than 0.7 + 0.3, so 1.0 m is the least depth; with 1.4 m of frost it
        // is 1.1 m. For vmin = 0.7 m/s, a 250 mm pipe with n = 0.014 needs a slope of about
        // 0.00378, rounded up to 0.0038. A 120 m section with s = 50 m needs ⌈2.4⌉ − 1 = 2
        // intermediate wells. Slopes round up and inverts round down, so rounding cannot make a
        // pipe slower or shallower than its rule.
        return "<p><b>Отметки и глубины.</b> Отметку земли у колодца вводят один раз: в столбце «Земля нач., м» — у участка, "
               "который из этого колодца выходит, а у последнего участка еще и в столбце «Земля кон., м» — отметку выпуска. "
               "Из колодца выходит только один участок, а входить могут несколько, поэтому отметка в начале участка "
               "называет каждый колодец ровно однажды, и ее не повторяют у каждого впадающего участка. Если отметку "
               "одного колодца ввели дважды и по-разному, обе ячейки выделяются, и ни одна не берется. Вверху окна — " +
               Hmin + ", наименьшая глубина заложения трубы до лотка: ее задает инженер по опыту эксплуатации сетей "
               "района, и тогда она одна для всех диаметров. Где такого опыта нет, вводят " + hpr +
               ", глубину промерзания грунта, и " + Hmin + " трубы берется по СНиП 2.04.03-85: " + hpr + " − 0,3 м при " + d +
               " до 500 мм и " + hpr + " − 0,5 м при большем " + d + ", но не меньше 0,7 м над шелыгой трубы (0,7 + " + d +
               "); лист пишет, что взято. Заданная " + Hmin + " тоже проверяется на покрытие 0,7 м над шелыгой. " + Hmax +
               " — наибольшая глубина: глубже участок отмечается (пусто — без проверки). Где уклон трубы не введен, а отметки "
               "обоих колодцев участка известны, уклон предлагает программа: больший из уклона земли (" + z1 + " − " + z2 +
               ") / " + lp + " и наименьшего уклона, при котором труба полным сечением дает " + vmin + ", " + i + " = " + vmin +
               "² / (" + C + "² · " + R + "); оба округлены вверх до 0,0001, чтобы труба не теряла глубины против земли и не "
               "шла медленнее " + vmin + ". Наименьший уклон зависит от диаметра, поэтому уклон и диаметр подбираются вместе: "
               "для каждого диаметра ряда по очереди — свой уклон, пока труба не пропустит расход: так уклон предлагается по "
               "правилу «наименьшая глубина» (меню «Расчет»; его берет и файл версии 1.6.0). По правилу «наименьший диаметр "
               "в пределах Hmax» (его берет новый коллектор; без " + Hmax + " берется первое, и лист это называет) для каждого "
               "диаметра по очереди уклон — ближайший к уклону земли, не меньше уклона для " + vmin + " и наименьшего, при "
               "котором труба пропускает свой расход (он ищется шагами 0,0001), и не круче уклона, при котором труба дает " +
               vmax + "; берется первый диаметр, труба которого приходит в нижний колодец не глубже " + Hmax +
               ". Так на ровной земле меньшая труба заглубляется, сколько позволяет " + Hmax + ", прежде чем взять большую, а "
               "на крутой труба идет с наибольшим уклоном в пределах " + vmax + ", с перепадом в верхнем колодце; где ни одна "
               "труба не кончается в пределах " + Hmax + ", берется труба по наименьшей глубине с отметкой «Hmax: принят "
               "наименьший уклон». Где участки сходятся, "
               "трубы соединяют по шелыгам (верху труб), чтобы вода из выходящей трубы не подпирала впадающие: отметка "
               "соединения — наименьшая из «лоток в конце впадающего участка + его " + d + " − " + d + " выходящего». Отметка "
               "лотка в начале участка — наименьшая из трех: отметки соединения по шелыгам (у головного ее нет), земли в "
               "начале минус " + Hmin + " и земли в конце минус " + Hmin + " плюс " + i + " · " + lp +
               ", чтобы труба пришла в нижний колодец не мельче " + Hmin + "; так она не лежит выше земли минус " + Hmin +
               " ни в начале, ни в конце и никогда не выходит из земли. В конце участка лоток — отметка в начале минус " + i +
               " · " + lp + ". Лист называет, чем задано начало: участок, по шелыге которого соединено, «в начале — Hmin» или "
               "«в конце — Hmin». Где начало ниже отметки соединения, в верхнем колодце перепад: лист пишет его высоту "
               "(«перепад 0,35 м»), а перепад больше " + hper + " (поле «hпер», 0,5 м, если не введено иное) отмечается: "
               "нужен перепадный колодец. Отметки лотка округлены вниз до 0,01 м (труба лежит не выше, чем по правилу), "
               "глубина " + H + " — земля минус лоток. Отмечается и то, что нельзя построить: глубина больше " + Hmax +
               ", шелыга выше земли, покрытие над шелыгой меньше 0,7 м; участок длиннее наибольшего расстояния между "
               "колодцами на прямом участке по СНиП (50 м при " + d + " 200–450 мм, 75 м — 500–600, 100 м — 700–900, "
               "150 м — 1000–1400, 200 м — 1500–2000) — с числом промежуточных колодцев ⌈" + lp + " / " + s + "⌉ − 1, "
               "которые расставляет инженер; класс уклона местности, который расходится с уклоном земли по отметкам (взят "
               "введенный: инженер может знать уклон района лучше, чем концы одного участка). Справа окно показывает "
               "принятый " + i + ", отметки лотка и глубины в начале и в конце; лист добавляет таблицу «Отметки и глубины "
               "заложения», где каждую отметку проверяют по отметке выше, перепаду, " + i + " и " + lp + ". "
               "Без отметок все остается, как с одними трубами.</p>\n";
    }

    // "1–2: lp = 120 м, vp = 0,9 м/с, уклон < 0,01; газоны 2 га, …", each section as typed.
    std::string SectionsInWords(const std::vector<stormflow::Section>& rows) const {
        // Builds one sentence from the same rows that are calculated, so the inputs quoted in the
        // example cannot differ from the ones behind its tables.
        std::string text;
        // For each section, a given pipe slope wins over the velocity. Without one, a velocity of
        // exactly 0.0 means that the slope is to come from the levels, and another value is
        // written as typed.
        for (const stormflow::Section& row : rows) {
            // A piped section's slope of its pipe in place of vp.
            const std::string velocity = row.pipeSlope        ? Typeset(Markup().Symbol("i")) + " трубы = " + Number(*row.pipeSlope)
                                         : row.velocity == 0.0 ? Typeset(Markup().Symbol("i")) + " трубы — по отметкам"
                                                               : Typeset(Markup().Symbol("v", "p")) + " = " + Number(row.velocity) + " м/с";
            // Each level is optional on its own and is left out when not set. It is written with
            // two decimals, so 101 appears in the same form as 100.4.
            std::string ground;
            if (row.groundStart) ground += ", земля в начале " + EscapeHtml(TableDocumentNumber(*row.groundStart, 2).text) + " м";
            if (row.groundEnd) ground += ", в конце " + EscapeHtml(TableDocumentNumber(*row.groundEnd, 2).text) + " м";
            // The separator is decided by whether text is still empty, so it stands between
            // sections and not before the first. The name goes in unescaped, which suits the fixed
            // names of the example; names typed by a user would need EscapeHtml.
            text += (text.empty() ? "" : "; ") + row.name + ": " + Typeset(Markup().Symbol("l", "p")) + " = " + Number(row.length) + " м, " +
                    velocity + ground + ", уклон местности " + EscapeHtml(SlopeText(row.slope));
            // Parts are numbered from 1 with the count included, unlike the surface kinds in
            // Method, where the count is exclusive.
            for (int k = 1; k <= kMixPartCount; ++k) {
                const auto part = static_cast<MixPart>(k);
                // A part with an area of exactly 0 is skipped, so each section lists only the
                // surfaces it has.
                if (row.area.AreaOf(part) != 0.0) text += ", " + EscapeHtml(PartName(part)) + " — " + Number(row.area.AreaOf(part)) + " га";
            }
        }
        return text;
    }

    // Some of a collector's sheet's cells, by section_cell, a row for each section, as the sheet writes them.
    template <std::size_t N>
    std::string SheetCellsTable(const WrittenCalculation& sheet, const std::size_t (&cells)[N]) const {
        // Names and numbers are never broken across lines; the heads may take lines.
        const std::string whole = " style=\"white-space: nowrap\"";
        // The first head belongs to the column of names, which is not among a row's cells. The
        // head of cell c is therefore heads[c + 1]: cell 0 goes with head 1. Dropping the offset
        // would label each column with its left neighbour's title.
        const std::vector<Markup> heads = SectionHeads();
        std::string html = kTable;
        html += "<tr><th" + whole + ">" + Typeset(heads[0]) + "</th>";
        // The array is taken by reference so that its length is known to the compiler, and callers
        // can pass selections of different sizes. The columns appear in the order of the
        // selection, not in that of the sheet.
        for (const std::size_t c : cells) html += "<th>" + Typeset(heads[c + 1]) + "</th>";
        html += "</tr>\n";
        // Rows are read back from the written sheet rather than from the calculation's results, so
        // the digits are the ones a user would see in a copied sheet.
        for (const WrittenTableRow& row : SectionRows(sheet)) {
            // The name is markup, so it is reduced to plain text and then escaped. The cells'
            // values are plain text already and need only the escaping.
            html += "<tr><td" + whole + ">" + EscapeHtml(row.name.Plain()) + "</td>";
            for (const std::size_t c : cells) html += "<td align=\"right\"" + whole + ">" + EscapeHtml(row.cells[c].value) + "</td>";
            html += "</tr>\n";
        }
        return html + "</table>\n";
    }

    // Two branches that meet at node 2, under the worked example's rain: the table as the sheet writes it.
    std::string CollectorExample() const {
        // Sets only the parts it is given. It takes pairs so that each section below can state its
        // surfaces on one line.
        auto area = [](std::initializer_list<std::pair<MixPart, double>> parts) {
            SurfaceMix mix;
            for (const auto& [part, value] : parts) mix.SetArea(part, value);
            return mix;
        };
        // The five values are, in order, the rain intensity, P, tcon, lcan and vcan. They are
        // typed a second time in the sentence that opens the example, so a change here has to be
        // repeated there; only the least depth is shared through a constant.
        CollectorInputs in{80, 1, 5, 100, 0.8};
        in.depths.least = kExampleLeastDepth;
        // Pipes in the first three, 3–2's slope proposed from the levels; the
        // last, without the outlet's level, keeps a typed velocity.
        const auto piped = [&area](const char* name, double l, SlopeClass slope, SurfaceMix mix, std::optional<double> i, double ground) {
            // The velocity is 0.0 because a piped section gets it from the pipe. Together with an
            // unset slope this is also what makes SectionsInWords say that the slope comes from
            // the levels.
            stormflow::Section section{name, l, 0.0, slope, mix};
            // An empty optional is passed on as it is, and that is how 3–2 asks for a proposed
            // slope instead of a typed one.
            section.pipeSlope = i;
            section.groundStart = ground;
            return section;
        };
        // Areas add up along the network: 4 ha in 1–2 and 0.6 ha in 3–2 join the 2 ha of 2–4,
        // giving 6.6 ha there and 6.9 ha at the end of 4–5. Each level is entered at the start of
        // a section, so 100.40 at the start of 2–4 also closes both branches. For 3–2 the ground
        // falls 101.05 − 100.40 = 0.65 m over 60 m, a slope of about 0.0108, from which its pipe
        // slope is proposed.
        std::vector<stormflow::Section> rows{
            piped("1–2", 120, SlopeClass::Below001, area({{MixPart::Lawn, 2}, {MixPart::Roofs, 1.2}, {MixPart::Asphalt, 0.8}}), 0.005, 101.00),
            piped("3–2", 60, SlopeClass::Below001, area({{MixPart::Roofs, 0.6}}), std::nullopt, 101.05),
            piped("2–4", 90, SlopeClass::From001To003, area({{MixPart::Lawn, 1.5}, {MixPart::GravelPath, 0.5}}), 0.004, 100.40),
            {"4–5", 200, 1.4, SlopeClass::Above003, area({{MixPart::Lawn, 0.3}})}};
        // This level belongs to node 4 and so also gives the end of 2–4, whose depths need it. It
        // is set afterwards because the last row is built directly, with its own velocity, and not
        // through the helper. Its end level stays unset, so 4–5 has no pipe.
        rows.back().groundStart = 100.10;
        // Calculates first and then writes, with the same inputs and rows given to both steps. The
        // tables below take their cells from this one sheet, so they agree with one another.
        const WrittenCalculation sheet = WriteCollector(in, rows, ComputeCollector(in, rows));
        // The inputs are repeated in words for the reader. For the first branch the start level
        // can be checked by hand: 101.00 − 1.6 = 99.40 at its upper end, and 100.40 − 1.6 + 0.005
        // · 120 = 99.40 from its lower end, so both conditions give the same invert.
        std::string html = "<p><b>Пример.</b> " + Symbol(kRainIntensity) + " = 80, " + Symbol(kPlacement) + " = 1, " +
                           Typeset(Markup().Symbol("t", "con")) + " = 5 мин, " + Typeset(Markup().Symbol("l", "can")) +
                           " = 100 м, " + Typeset(Markup().Symbol("v", "can")) +
                           " = 0,8 м/с, " + Typeset(Markup().Symbol("H", "min")) + " = " + Number(kExampleLeastDepth) +
                           " м; участки 1–2 и 3–2 сходятся в узле 2, участок 2–4 их принимает, участок 4–5 "
                           "на крутом склоне идет ниже. " +
                           SectionsInWords(rows) + ":</p>\n";
        // The worked-out columns only, five a table at most, so that each keeps within the help's least
        // width with its numbers whole: tp, tr, F, Zmid, qr; the largest qr, the qcal accepted and the pipe.
        constexpr std::size_t kTimes[] = {section_cell::kTp, section_cell::kTr, section_cell::kF, section_cell::kZmid, section_cell::kQr};
        // Continues the columns of the first table in the order of the calculation: the flow
        // accepted from above, the design flow formed from it, then the pipe that has to carry it.
        constexpr std::size_t kFlows[] = {section_cell::kLargestQr, section_cell::kQcal, section_cell::kDiameter, section_cell::kPipeVelocity,
                                          section_cell::kCapacity};
        // Both tables repeat the names of the sections, so a row can be followed from one to the
        // next.
        html += SheetCellsTable(sheet, kTimes) + SheetCellsTable(sheet, kFlows);
        // The levels: the ground and the slopes, then the inverts and depths.
        constexpr std::size_t kGround[] = {section_cell::kGroundStart, section_cell::kGroundEnd, section_cell::kGroundSlope,
                                           section_cell::kLeastSlope, section_cell::kLevelSlope};
        // Has four columns where the other selections have five; the table template takes the
        // length from the array itself.
        constexpr std::size_t kInverts[] = {section_cell::kInvertStart, section_cell::kInvertEnd, section_cell::kDepthStart,
                                            section_cell::kDepthEnd};
        html += SheetCellsTable(sheet, kGround) + SheetCellsTable(sheet, kInverts);
        // These sentences state outcomes of the calculation, such as which crown is lower at node
        // 2, but they are fixed text. After a change to the example's slopes, areas or levels,
        // they have to be compared with the new tables.
        html += "<p>Уклон трубы 3–2 не введен: он предложен по отметкам. Участок 2–4 начинается по шелыге трубы 3–2, которая в "
                "узле 2 ниже шелыги трубы 1–2, а у 4–5 нет отметки выпуска: он считается по введенной скорости, без трубы. ";
        // Continues the paragraph opened just above, which is closed only at the end of this text.
        // The remark that 4–5 takes over the flow of 2–4 also depends on the numbers chosen: its
        // own 0.3 ha of lawn add little, while its start time is later.
        html += "В узле 2 " + Symbol(kDuration) + " участка 2–4 начинается с большего из " + Symbol(kDuration) +
                " участков 1–2 и 3–2, а его площадь — сумма его собственной и их площадей. У участка 4–5 собственный " +
                Symbol(kFlow) + " меньше, чем у 2–4: принят " + Symbol(kFlow) + " участка 2–4, и на уклоне более 0,03 " +
                Symbol(kDesignFlow) + " равен ему.</p>\n";
        return html;
    }

    // What pasting a sheet does, what it reads and what it never does.
    static std::string Paste() {
        // Static, since the section holds no typeset symbols. Its anchor is a shared constant that
        // the literal link in Contents has to match.
        std::string html = Section(kPasteHelpAnchor, "Расчет из буфера обмена");
        // Tells how a pasted sheet is compared: the new value is rounded to the digits with which
        // the old one was written, so a result written as 12.35 agrees with 12.3472. Table
        // coefficients and the sum of areas are compared exactly instead.
        html += "<p>Лист расчета, скопированный программой, — это и есть файл расчета. Скопируйте его из пояснительной "
                "записки (LibreOffice Writer или Calc, текстовый файл; из Word — так же, но это не проверялось) и нажмите " +
                std::string(kPasteCalculationKeys) +
                " в окне программы. Исходные данные листа встают в поля так, как их вводят с клавиатуры, вид "
                "поверхности или несколько видов с их площадями — в группу «Поверхность», и программа считает. Затем "
                "она сравнивает с новым расчетом каждое значение листа, округлив новое до тех знаков, с которыми "
                "значение записано (коэффициенты таблиц и F как сумма площадей видов — точно), и говорит итог одним "
                "сообщением: все значения совпадают, или какие строки расходятся и чем, или что лист составлен с "
                "другими коэффициентами (какими). Лист прежней версии программы возвращается так же, насколько в нем "
                "есть исходные данные.</p>\n";
        // The limit is shown in whole kilobytes by integer division, so a remainder is dropped: 1
        // 000 000 bytes would read as 976. The other statements describe the reading code and are
        // not derived from it.
        html += "<p>Если в буфере обмена нет расчета, в листе нет строки или в строке нет числа, окно остается как "
                "было, а сообщение называет причину; если по исходным данным листа расчет невозможен, сообщение "
                "называет строку листа с ее значением и ошибку расчета. Программа читает только текст или HTML из буфера обмена, не "
                "больше " + std::to_string(kPastedTextLimit / 1024) +
                " КБ; ничего из него не запускает, не открывает ни ссылок, ни файлов и ничего никуда не "
                "отправляет.</p>\n";
        return html;
    }

    // 4 ha of roofs and 6 ha of lawns under the worked example's rain, as
    // the program writes them, and the two kinds alone.
    std::string Example() const {
        // The two parts are chosen so that one has a coefficient that depends on the rain and the
        // other does not, and together they make 10 ha.
        SurfaceMix mix;
        mix.SetArea(MixPart::Lawn, 6);
        mix.SetArea(MixPart::Roofs, 4);
        // The area is taken from the mix, so it cannot differ from the sum of the parts. The
        // inputs have room for one surface kind only, and Lawn fills that place; the mix itself is
        // passed beside them to both calls below.
        const RunoffInputs in{80, 1, 20, MixArea(mix), SurfaceKind::Lawn};
        const RunoffResults r = ComputeRunoff(in, mix);
        const WrittenCalculation whole = WriteCalculation(in, r, mix);
        std::string flows;
        // Calculates each surface alone under the same rain and duration. The order, roofs before
        // lawns, matches the words in the closing sentence, which name the flows in that order.
        for (MixPart part : {MixPart::Roofs, MixPart::Lawn}) {
            const RunoffInputs alone{80, 1, 20, mix.AreaOf(part), KindOf(part)};
            // A calculation without a mix, for the plain case of one surface. Its area is the
            // part's own 4 or 6 ha, and KindOf turns the part into the surface kind that the
            // inputs expect.
            const WrittenCalculation written = WriteCalculation(alone, ComputeRunoff(alone));
            // Index 4 is the fifth result and is the one shown as the flow. The joining word suits
            // two flows; a third surface would need a different separator.
            flows += (flows.empty() ? "" : " и ") + written.results[4].value + " " + written.results[4].unit;
        }
        const std::string qr = whole.results[4].value + " " + whole.results[4].unit;
        // The two sums agree because Zmid · F is Σ(Zi · Fi) again: dividing by 10 ha and
        // multiplying by 10 ha cancels out, and the other factors are common to both surfaces. The
        // label and value of Zmid come from the sheet's line for a mix, which the example relies
        // on being filled in for two kinds. Rounding in the written values may still show in a
        // last digit if the inputs are changed.
        return "<p><b>Пример.</b> " + Symbol(kRainIntensity) + " = " + Number(in.q20) + ", " + Symbol(kPlacement) +
               " = " + Number(in.P) + ", " + Symbol(kDuration) + " = " + Number(in.tr) + "; " +
               Number(mix.AreaOf(MixPart::Roofs)) + " га кровли и " +
               Number(mix.AreaOf(MixPart::Lawn)) + " га газонов. " + Symbol(kRainParameter) + " = " +
               RoundedDocumentNumber(r.A, 2).text + ", " + Typeset(Markup().Symbol("Z", "i")) + " кровли " +
               ZmidNumber(SurfaceKind::RoofOrAsphalt, ZmidForA(r.A)).text + ", газонов " +
               ZmidNumber(SurfaceKind::Lawn, ZmidForSurface(SurfaceKind::Lawn, r.A)).text + "; " +
               Typeset(whole.mixZmid->label) + " = " + whole.mixZmid->value + "; " + Symbol(kFlow) + " = " + qr +
               " — столько же, сколько кровля и газоны по отдельности: " + flows + ".</p>\n";
    }

    // Static, as its texts are plain and need no typesetting. The kinds of fault are listed by
    // hand in the loop below, so a new kind has to be added there to be explained.
    static std::string Faults() {
        std::string html = Section("faults", "Сообщения об ошибках");
        html += "<p>Если шаг расчета выходит за область метода, программа показывает сообщение об ошибке. После "
                "нажатия «ОК» введенные данные остаются как были, строки результатов пусты (копировать нечего), а "
                "фокус возвращается туда, где был, обычно в поле, в котором нажата Enter: исправьте данные и "
                "рассчитайте снова.</p>\n";
        html += kTable;
        html += HeadRow({"Сообщение", "Обычная причина"});
        // Message and cause are looked up from the same record for each kind, so the help quotes
        // the text kept for that fault instead of a copy of it.
        for (FaultKind kind : {FaultKind::InvalidArgument, FaultKind::DivisionByZero, FaultKind::Overflow}) {
            html += Row({EscapeHtml(FaultTexts(kind).message), EscapeHtml(FaultTexts(kind).cause)});
        }
        return html + "</table>\n";
    }

    // Gathers what the user has to judge for themselves: long durations, large areas, regional
    // constants and the edition of the standard. Where a number exists in the code it is inserted
    // from there; the ranges quoted from the standard are typed.
    std::string Limits() const {
        std::string html = Section("limits", "Ограничения");
        const std::string tcon = Typeset(Markup().Symbol("t", "con")), tcan = Typeset(Markup().Symbol("t", "can")),
                          tp = Typeset(Markup().Symbol("t", "p"));
        html += "<p><b>Продолжительность дождя.</b> По СНиП " + Symbol(kDuration) + " = " + tcon + " + " + tcan +
                " + " + tp + ": время поверхностной концентрации, время протекания по уличным лоткам и время "
                "протекания по трубам до рассчитываемого участка. Время поверхностной концентрации СНиП принимает "
                "3–5 мин, если в кварталах есть закрытая дождевая сеть, и 5–10 мин, если ее нет. Поэтому " +
                Symbol(kDuration) + " растет вдоль сети и для коллектора часто намного больше 20 мин, указанных у "
                "поля. Программа принимает любое " + Symbol(kDuration) + " &gt; 0 как введено.</p>\n";
        // Lists the points as "K at area" in the order of the table, with commas between them. K
        // is written with two decimals, so a point that needed a third would appear rounded.
        std::string points;
        for (const UnevenRainPoint& point : kUnevenRainPoints) {
            points += (points.empty() ? "" : ", ") + TableDocumentNumber(point.K, 2).text + " при " + EscapeHtml(WholeNumberInGroups(point.area)) + " га";
        }
        // Between two points the value at the smaller area applies. As K falls with growing area,
        // this is the larger of the two, so the flow is not underestimated. The main window only
        // mentions K in a note, while the collector multiplies by it, and the text has to keep
        // these two cases apart.
        html += "<p><b>Большие площади.</b> Для площади стока " + Number(kUnevenRainArea) +
                " га и более СНиП вводит поправочный коэффициент K, учитывающий неравномерность выпадения дождя по "
                "площади. Региональные нормы, повторяющие текст СНиП 2.04.03-85, дают его таблицей: " + points +
                "; между точками таблицы программа берет значение в меньшей точке (большее K, в запас). Отдельный "
                "расчет главного окна K не применяет: его лист несет примечание с K для введенной площади, умножьте "
                "на него расходы и покажите это в записке. Расчет коллектора применяет K (раздел «Расчет коллектора по участкам»).</p>\n";
        // The factor comes from the constant, but the words call it the upper end of a 10–15 %
        // increase, which holds for 1.15 only.
        html += "<p><b>Коэффициенты.</b> " + Symbol(kSurfaceCoefficient) + " кровель и асфальтобетонных покрытий "
                "берется по полосам " + Symbol(kRainParameter) + " (таблица выше), без интерполяции. Множитель " +
                Number(kMidSlopeFactor) + " при уклоне от 0,01 до 0,03 — верхний предел "
                "увеличения на 10–15 %, которое дает СНиП.</p>\n";
        // Uses the same two samples of P as the table in Method, so the rule written here and the
        // rows there come from the same lookup.
        const RainExponent low = RainExponentForP(0.5), high = RainExponentForP(1.0);
        html += "<p><b>Постоянные формулы.</b> Показатель " + Symbol(kExponent) + " (" + Typeset(PRule(low.n, high.n)) +
                "), " + Symbol(kMrParameter) + " = " + Number(kMr) + " и " + Symbol(kGammaExponent) + " = " +
                Number(kGamma) + " заданы в программе постоянными. СНиП 2.04.03-85 дает " + Symbol(kExponent) + ", " +
                Symbol(kMrParameter) + " и " + Symbol(kGammaExponent) +
                " по климатическим районам, поэтому для площади стока в другом районе сначала сверьте их со СНиП.</p>\n";
        html += "<p><b>Редакция норм.</b> Тот же метод изложен в СП 32.13330 «Канализация. Наружные сети и "
                "сооружения», актуализированной редакции СНиП 2.04.03-85; сверяйте коэффициенты с редакцией, "
                "действующей для вашего проекта.</p>\n";
        return html;
    }

    // Says who may use the program and on what terms, with wording that depends on how the Qt
    // library is delivered. The choice is made by the caller through the options and not detected
    // here.
    std::string About() const {
        std::string html = Section("about", "О программе");
        html += std::string("<p><b>") + kProgramName + "</b>, версия " + ProgramVersion() + ".</p>\n";
        // The place of the licence text is supplied by the caller and may be a path, so it is
        // escaped before it goes into the page.
        html += "<p>Это свободная программа: ее можно распространять и изменять на условиях GNU General Public "
                "License версии 3 или, по вашему выбору, любой более поздней версии (GPL-3.0-or-later). Программа "
                "распространяется в надежде, что она будет полезной, но БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ, даже без "
                "подразумеваемой гарантии ТОВАРНОЙ ПРИГОДНОСТИ или ПРИГОДНОСТИ ДЛЯ ОПРЕДЕЛЕННОЙ ЦЕЛИ. Текст "
                "лицензии — в " + EscapeHtml(options_.licencePlace) + ".</p>\n";
        html += "<p>";
        // The two branches only supply the sentence about Qt; the opening and closing of the
        // paragraph and the link after it are common to both.
        if (options_.bundlesQt) {
            html += "Программа содержит библиотеку Qt (GNU Lesser General Public License, версия 3: LGPL-3.0) и "
                    "входящие в нее библиотеки, скомпонованные статически; их уведомления и лицензии — в файле "
                    "THIRD-PARTY.txt рядом с программой и в конце этой справки. ";
        } else {
            html += "Окно программы построено на библиотеке Qt (GNU Lesser General Public License, версия 3: "
                    "LGPL-3.0), установленной в системе. ";
        }
        html += "<a href=\"" + std::string(kAboutQtLink) + "\">О Qt</a></p>\n";
        // The notices appear only when the library is bundled and their text was supplied, so an
        // empty text leaves no bare heading. Since this is the tail of the last section, they
        // stand at the end of the help, where the sentence above says to look for them.
        if (options_.bundlesQt && !options_.thirdPartyNotices.empty()) {
            html += Section("notices", "Уведомления и лицензии сторонних библиотек");
            // The notices are plain text, so they are escaped and kept in a preformatted block,
            // which preserves their line breaks. The style still lets long lines wrap, so they do
            // not widen the page.
            html += "<pre style=\"white-space: pre-wrap\">" + EscapeHtml(options_.thirdPartyNotices) + "</pre>\n";
        }
        return html;
    }

    // A reference, not a copy: the notices can be long, and the page is meant to live no longer
    // than the call that builds it.
    const HelpOptions& options_;
    // Both forms are fixed at construction, so all sections of one page use the same sizes.
    // Besides rendering, the formulas' point size is read back for the paragraphs that hold
    // formulas.
    const Markup::HtmlForm text_, formulas_;
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so the caller may keep
// it.
std::span<const KeyHelp> WindowKeys() { return kWindowKeys; }

// Multiplies by 1.3 in whole numbers; adding 5 before dividing by 10 rounds to the nearest point,
// with halves going up. A text size of 10 gives 135 / 10 = 13, 9 gives 122 / 10 = 12 and 12 gives
// 161 / 10 = 16. The rounding is meant for positive sizes.
int HelpFormulaPointSize(int textPointSize) { return (textPointSize * 13 + 5) / 10; }

// The options need to live only during the call, because the result is a finished string with no
// link back to them.
std::string HelpHtml(const HelpOptions& options) {
    // The character set is declared because the text is largely Cyrillic and a viewer that guessed
    // another encoding would garble it. The title and the program's name go in unescaped, so they
    // must not contain special HTML characters.
    std::string html = "<html>\n<head><meta charset=\"utf-8\"><title>" + std::string(kHelpTitle) +
                       "</title></head>\n<body>\n<h1>" + kProgramName + "</h1>\n";
    html += HelpPage(options).Html();
    return html + "</body>\n</html>\n";
}

}  // namespace stormflow
