#include "text/help_text.h"

#include <array>

#include "calc/coefficients.h"
#include "calc/fault.h"
#include "text/captions.h"
#include "text/fault_text.h"
#include "text/formula_markup.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {

namespace {

const std::array<KeyHelp, 6> kWindowKeys{{
    {"Enter", "Рассчитать: расчет по введенным данным, из любого поля окна (кнопка «Рассчитать»)."},
    {"Esc", "Выйти: закрыть программу (кнопка «Выйти»)."},
    {kCopyCalculationKeys,
     "Копировать расчет в буфер обмена: исходные данные, коэффициенты, формулы с подставленными числами и "
     "результаты, текстом и таблицей. В Word или LibreOffice Writer расчет вставляется таблицей с набранными "
     "формулами, в Excel или LibreOffice Calc — по одному значению в ячейке, числа остаются числами. Доступно "
     "после расчета; то же — пункт «Копировать расчёт» в контекстном меню строк результатов."},
    {kHelpKeys, "Справка (это окно); то же — пункт «Справка» в контекстном меню полей."},
    {"Tab, Shift+Tab", "Переход между полями, группой поверхностей и кнопками."},
    {"↑, ↓", "Выбор вида поверхности, когда фокус в группе поверхностей."},
}};

std::string Number(double value) { return ExactDocumentNumber(value).text; }

std::string Cell(const std::string& html) { return "<td>" + html + "</td>"; }
std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "<tr>";
    for (const std::string& cell : cells) row += Cell(cell);
    return row + "</tr>\n";
}
std::string HeadRow(std::initializer_list<const char*> cells) {
    std::string row = "<tr>";
    for (const char* cell : cells) row += std::string("<th align=\"left\">") + cell + "</th>";
    return row + "</tr>\n";
}
const char* const kTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n";

std::string Section(const char* anchor, const char* title) {
    return std::string("<h2><a name=\"") + anchor + "\"></a>" + title + "</h2>\n";
}

std::string Symbol(const Quantity& q) { return SymbolOf(q).Html(); }

std::string Intro() {
    return "<p>Программа рассчитывает расход дождевых вод с расчетной площади стока по методу предельных "
           "интенсивностей СНиП 2.04.03-85 «Канализация. Наружные сети и сооружения». По интенсивности дождя, "
           "условиям размещения, продолжительности дождя, площади и виду поверхности она находит параметр дождя "
           "A, коэффициент Z<sub>mid</sub>, расход q<sub>r</sub>, расчетные расходы для трех уклонов местности и "
           "максимальный объем стока за дождь.</p>\n";
}

std::string Contents() {
    return "<p><a href=\"#inputs\">Исходные данные</a> · <a href=\"#keys\">Клавиши</a> · "
           "<a href=\"#method\">Метод расчета</a> · <a href=\"#faults\">Сообщения об ошибках</a> · "
           "<a href=\"#limits\">Ограничения</a> · <a href=\"#about\">О программе</a></p>\n";
}

std::string Inputs() {
    std::string html = Section("inputs", "Исходные данные");
    html += kTable;
    html += HeadRow({"Поле", "Что вводить", "Единица", "Обычные значения"});
    html += Row({Symbol(kRainIntensity), "интенсивность дождя продолжительностью 20 мин при P = 1",
                 std::string(kRainIntensity.unit) + " (литров в секунду с 1 га)", "80 для Москвы"});
    html += Row({Symbol(kPlacement),
                 "параметр условий размещения (по СНиП — период однократного превышения расчетной интенсивности "
                 "дождя, годы)",
                 "—",
                 "благоприятные 0,33…0,5; средние 0,5…1; неблагоприятные 2…3; особо неблагоприятные 3…5"});
    html += Row({Symbol(kDuration), std::string(kDuration.meaning), kDuration.unit, "3…20"});
    html += Row({Symbol(kArea), std::string(kArea.meaning), kArea.unit, "—"});
    html += Row({"Поверхность", "вид поверхности стока; задает коэффициент " + Symbol(kSurfaceCoefficient), "—",
                 "один из семи видов (ниже)"});
    html += "</table>\n";
    html += "<p>Дробную часть отделяйте точкой: запятая, набранная или вставленная в поле, сама становится точкой "
            "(1,5 → 1.5). Результаты округляются до двух знаков после точки.</p>\n";
    return html;
}

std::string Keys() {
    std::string html = Section("keys", "Клавиши");
    html += kTable;
    for (const KeyHelp& key : kWindowKeys) html += Row({std::string("<b>") + key.keys + "</b>", EscapeHtml(key.action)});
    return html + "</table>\n";
}

std::string Method() {
    std::string html = Section("method", "Метод расчета");
    html += "<p style=\"font-size: large; line-height: 160%\">";
    for (Formula f : {Formula::RainParameter, Formula::Flow, Formula::DesignFlow}) {
        if (f != Formula::RainParameter) html += "<br>\n";
        html += FormulaSymbols(f).Html();
    }
    html += "</p>\n<p>где " + Symbol(kMrParameter) + " = " + Number(kMr) + ", " + Symbol(kGammaExponent) + " = " +
            Number(kGamma) + "; lg — десятичный логарифм.</p>\n";

    const RainExponent low = RainExponentForP(0.5), high = RainExponentForP(1.0);
    html += "<p>Показатель " + Symbol(kExponent) + " и коэффициент " + Symbol(kBeta) + " зависят от P:</p>\n";
    html += kTable;
    html += HeadRow({"Условие", "<i>n</i>", "<i>β</i>"});
    html += Row({PCondition(0.5).Html(), Number(low.n), Number(low.beta)});
    html += Row({PCondition(1.0).Html(), Number(high.n), Number(high.beta)});
    html += "</table>\n";

    html += "<p>Коэффициент " + Symbol(kSurfaceCoefficient) + " по виду поверхности:</p>\n";
    html += kTable;
    html += HeadRow({"Поверхность", "<i>Z</i><sub>mid</sub>"});
    for (int kind = 1; kind < kSurfaceKindCount; ++kind) {
        const auto surface = static_cast<SurfaceKind>(kind);
        html += Row({EscapeHtml(SurfaceName(surface)), Number(ZmidForSurface(surface, 0.0))});
    }
    html += "</table>\n";

    const std::span<const ZmidBand> bands = RoofZmidBands();
    const std::string A = Symbol(kRainParameter);
    html += "<p>Для поверхности «" + EscapeHtml(SurfaceName(SurfaceKind::RoofOrAsphalt)) + "» " +
            Symbol(kSurfaceCoefficient) + " зависит от " + A +
            ". Граница полосы относится к нижней полосе: при " + A + " = " + Number(bands.front().upperBound) +
            " " + Symbol(kSurfaceCoefficient) + " = " + Number(bands.front().zmid) + ".</p>\n";
    html += kTable;
    html += HeadRow({"Параметр дождя <i>A</i>", "<i>Z</i><sub>mid</sub>"});
    for (const ZmidBand& band : bands) {
        html += Row({BandCondition(band).Html(), Number(band.zmid)});
    }
    html += "</table>\n";

    html += "<p>Пять строк результатов:</p>\n" + std::string(kTable);
    html += HeadRow({"Строка", "Формула", "Единица"});
    for (int row = 1; row <= kResultRowCount; ++row) {
        const ResultRowText& text = ResultRowTexts(row);
        html += Row({EscapeHtml(text.name), ResultRowSymbols(row).Html(), EscapeHtml(text.unit)});
    }
    html += "</table>\n";
    html += "<p>Каждое произведение и частное считается в двойной точности IEEE 754 в порядке формул, поэтому "
            "одни и те же данные дают одни и те же результаты до последнего знака на любом компьютере.</p>\n";
    return html;
}

std::string Faults() {
    std::string html = Section("faults", "Сообщения об ошибках");
    html += "<p>Если шаг расчета выходит за область метода, программа сообщает об ошибке; окно и все введенные "
            "данные остаются как были — исправьте данные и рассчитайте снова.</p>\n";
    html += kTable;
    html += HeadRow({"Сообщение", "Обычная причина"});
    for (FaultKind kind : {FaultKind::InvalidArgument, FaultKind::DivisionByZero, FaultKind::Overflow}) {
        html += Row({EscapeHtml(FaultTexts(kind).message), EscapeHtml(FaultTexts(kind).cause)});
    }
    return html + "</table>\n";
}

std::string Limits() {
    std::string html = Section("limits", "Ограничения");
    html += "<p><b>Несколько видов поверхности.</b> Для площади стока из нескольких видов поверхности рассчитайте "
            "каждую поверхность с ее площадью и сложите расходы. Это то же, что расчет всей площади со "
            "средневзвешенным по площадям " + Symbol(kSurfaceCoefficient) + ": " + Symbol(kFlow) +
            " пропорционален " + Symbol(kSurfaceCoefficient) + "·" + Symbol(kArea) + ", а " +
            Symbol(kRainParameter) + " от поверхности не зависит.</p>\n";
    const RainExponent low = RainExponentForP(0.5), high = RainExponentForP(1.0);
    html += "<p><b>Постоянные формулы.</b> Показатель " + Symbol(kExponent) + " (" + PRule(low.n, high.n).Html() + "), " + Symbol(kMrParameter) + " = " + Number(kMr) + " и " +
            Symbol(kGammaExponent) + " = " + Number(kGamma) +
            " заданы в программе постоянными. СНиП 2.04.03-85 дает " + Symbol(kExponent) + ", " + Symbol(kMrParameter) +
            " и " + Symbol(kGammaExponent) +
            " по климатическим районам, поэтому для площади стока в другом районе сначала сверьте их со СНиП.</p>\n";
    return html;
}

std::string About(const HelpOptions& options) {
    std::string html = Section("about", "О программе");
    html += std::string("<p><b>") + kProgramName + "</b>, версия " + ProgramVersion() + ".</p>\n";
    html += "<p>Это свободная программа: ее можно распространять и изменять на условиях GNU General Public License "
            "версии 3 или, по вашему выбору, любой более поздней версии (GPL-3.0-or-later). Программа "
            "распространяется в надежде, что она будет полезной, но БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ, даже без "
            "подразумеваемой гарантии ТОВАРНОЙ ПРИГОДНОСТИ или ПРИГОДНОСТИ ДЛЯ ОПРЕДЕЛЕННОЙ ЦЕЛИ. Текст лицензии — в "
            "файле LICENSE (LICENSE.txt рядом с программой для Windows).</p>\n";
    html += "<p>Программа для Windows содержит библиотеку Qt (GNU Lesser General Public License, версия 3: "
            "LGPL-3.0) и входящие в нее библиотеки, скомпонованные статически; их уведомления и лицензии — в файле "
            "THIRD-PARTY.txt рядом с программой";
    html += options.bundlesQt ? " и в конце этой справки." : ".";
    html += " <a href=\"" + std::string(kAboutQtLink) + "\">О Qt</a></p>\n";
    if (options.bundlesQt && !options.thirdPartyNotices.empty()) {
        html += Section("notices", "Уведомления и лицензии сторонних библиотек");
        html += "<pre style=\"white-space: pre-wrap\">" + EscapeHtml(options.thirdPartyNotices) + "</pre>\n";
    }
    return html;
}

}  // namespace

std::span<const KeyHelp> WindowKeys() { return kWindowKeys; }

std::string HelpHtml(const HelpOptions& options) {
    std::string html = "<html>\n<head><meta charset=\"utf-8\"><title>" + std::string(kHelpTitle) +
                       "</title></head>\n<body>\n<h1>" + kProgramName + "</h1>\n";
    html += Intro() + Contents() + Inputs() + Keys() + Method() + Faults() + Limits() + About(options);
    return html + "</body>\n</html>\n";
}

}  // namespace stormflow
