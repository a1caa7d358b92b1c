#include "text/calculation_sheet.h"

namespace stormflow {

namespace {

// A number format that shows as many decimals as the sheet writes: without
// one, Writer shows a cell's number with two.
std::string NumberFormat(const std::string& plain) {
    const int decimals = WrittenDecimals(plain);
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// The columns' shares of the page: Calc takes them from every cell (without
// them it makes the formulas' column narrow and breaks a formula onto four
// lines), Writer from the first row.
const char* const kLabelCell = "<td width=\"82%\">";
const char* const kValueCell = "<td width=\"10%\"";
const char* const kUnitCell = "<td width=\"8%\" nowrap>";

}  // namespace

std::string SheetText(const WrittenCalculation& calc) {
    std::string text = calc.title + "\n" + calc.method + "\n";
    for (const WrittenSection& section : calc.sections) {
        text += "\n" + section.title + "\n";
        for (const WrittenLine& line : section.lines) text += PlainLine(line) + "\n";
    }
    text += "\n";
    for (const std::string& note : calc.notes) text += note + "\n";
    return text + calc.producedBy + "\n";
}

std::string SheetHtml(const WrittenCalculation& calc) {
    // sdval and sdnum are read by LibreOffice, x:num by Excel: the value with
    // a full stop, whatever the language the spreadsheet is set to, and
    // shown with its written decimals. The formulas take the page's width;
    // the value and unit columns only what a number and a unit need, so a
    // text that is no number (the surface) stays in the first column.
    const Markup::HtmlForm pasted{true, 0};
    std::string html =
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
        "<head><meta charset=\"utf-8\"><title>" + EscapeHtml(calc.title) + "</title></head>\n<body>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
        "<tr><th colspan=\"3\">" + EscapeHtml(calc.title) + "</th></tr>\n"
        "<tr><td colspan=\"3\">" + EscapeHtml(calc.method) + "</td></tr>\n";
    for (const WrittenSection& section : calc.sections) {
        html += "<tr><th colspan=\"3\" align=\"left\">" + EscapeHtml(section.title) + "</th></tr>\n";
        for (const WrittenLine& line : section.lines) {
            if (line.plain.empty()) {
                html += std::string("<tr>") + kLabelCell + line.label.Html(pasted) + ": " + EscapeHtml(line.value) +
                        "</td>" + kValueCell + "></td>" + kUnitCell + "</td></tr>\n";
                continue;
            }
            html += std::string("<tr>") + kLabelCell + line.label.Html(pasted) + "</td>";
            html += std::string(kValueCell) + " align=\"right\" nowrap sdval=\"" + line.plain + "\" sdnum=\"1033;0;" +
                    NumberFormat(line.plain) + "\" x:num=\"" + line.plain + "\">" + line.value + "</td>";
            html += std::string(kUnitCell) + EscapeHtml(line.unit) + "</td></tr>\n";
        }
    }
    for (const std::string& note : calc.notes) html += "<tr><td colspan=\"3\">" + EscapeHtml(note) + "</td></tr>\n";
    html += "<tr><td colspan=\"3\">" + EscapeHtml(calc.producedBy) + "</td></tr>\n";
    html += "</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace stormflow
