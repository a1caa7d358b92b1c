#include "text/calculation_sheet.h"

#include <cmath>

#include "text/captions.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/result_report.h"

namespace stormflow {

namespace {

SheetLine NumberLine(std::string label, const DocumentNumber& number, const char* unit) {
    return {std::move(label), number.text, number.plain, unit};
}

SheetLine QuantityLine(const Quantity& q, double value) {
    return NumberLine(QuantityName(q), ExactDocumentNumber(value), q.unit);
}

SheetLine FormulaSheetLine(const FormulaLine& line) {
    return NumberLine(FormulaLabel(line), RoundedDocumentNumber(line.value), line.unit);
}

// The option's caption without the Zmid in brackets.
std::string SurfaceName(SurfaceKind kind) {
    std::string caption = SurfaceCaption(kind);
    caption.erase(caption.rfind("(Zmid"));
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    return caption;
}

std::string PRule(double P) { return P < 1.0 ? "при P < 1" : "при P ≥ 1"; }

std::string BandText(const ZmidBand& band) {
    const std::string A = "A";
    if (std::isinf(band.lowerBound)) return A + " ≤ " + ExactDocumentNumber(band.upperBound).text;
    if (std::isinf(band.upperBound)) return A + " > " + ExactDocumentNumber(band.lowerBound).text;
    return ExactDocumentNumber(band.lowerBound).text + " < " + A + " ≤ " + ExactDocumentNumber(band.upperBound).text;
}

std::string ZmidLabel(const RunoffInputs& in, const RunoffResults& r) {
    const std::string label = QuantityName(kSurfaceCoefficient) + ", ";
    if (in.surface == SurfaceKind::RoofOrAsphalt) return label + "при " + BandText(RoofZmidBand(r.A));
    return label + "по виду поверхности";
}

// A result row's label as a document writes it: "при уклоне местности <0,01"
// and its unit, from "при уклоне местности <0.01, л/с ".
SheetLine ResultLine(int row, const RunoffInputs& in, const RunoffResults& r) {
    const std::string& label = ResultRowLabel(row);
    const std::size_t comma = label.rfind(", ");
    std::string name = label.substr(0, comma);
    for (char& c : name) {
        if (c == '.') c = ',';
    }
    std::string unit = label.substr(comma + 2);
    while (!unit.empty() && unit.back() == ' ') unit.pop_back();
    const DocumentNumber value = RoundedDocumentNumber(ResultRowValue(row, r, in.tr));
    return {std::move(name), value.text, value.plain, std::move(unit)};
}

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

CalculationSheet MakeCalculationSheet(const RunoffInputs& in, const RunoffResults& r) {
    CalculationSheet sheet;
    sheet.title = "Расчет расхода дождевых вод";
    sheet.method = kMethodLine;

    sheet.sections.push_back({"Исходные данные",
                              {QuantityLine(kRainIntensity, in.q20), QuantityLine(kPlacement, in.P),
                               QuantityLine(kDuration, in.tr), QuantityLine(kArea, in.F),
                               {"Поверхность", SurfaceName(in.surface), "", ""}}});

    sheet.sections.push_back(
        {"Коэффициенты",
         {NumberLine("n — показатель степени, " + PRule(in.P), ExactDocumentNumber(r.n), ""),
          NumberLine("β — коэффициент, " + PRule(in.P), ExactDocumentNumber(r.beta), ""),
          NumberLine("γ", ExactDocumentNumber(kGamma), ""), NumberLine("mr", ExactDocumentNumber(kMr), ""),
          NumberLine(ZmidLabel(in, r), ExactDocumentNumber(r.Zmid), "")}});

    SheetSection formulas{"Расчет", {}};
    for (Formula f : {Formula::RainParameter, Formula::Flow, Formula::DesignFlow}) {
        formulas.lines.push_back(FormulaSheetLine(FormulaWithNumbers(f, in, r)));
    }
    sheet.sections.push_back(std::move(formulas));

    SheetSection results{"Результаты", {}};
    for (int row = 1; row <= kResultRowCount; ++row) results.lines.push_back(ResultLine(row, in, r));
    sheet.sections.push_back(std::move(results));
    return sheet;
}

std::string SheetText(const CalculationSheet& sheet) {
    std::string text = sheet.title + "\n" + sheet.method + "\n";
    for (const SheetSection& section : sheet.sections) {
        text += "\n" + section.title + "\n";
        for (const SheetLine& line : section.lines) {
            text += line.label + (line.plain.empty() ? ": " : " = ") + line.value;
            if (!line.unit.empty()) text += " " + line.unit;
            text += "\n";
        }
    }
    return text;
}

std::string SheetHtml(const CalculationSheet& sheet) {
    // sdval and sdnum are read by LibreOffice, x:num by Excel: the value with
    // a full stop, whatever the language the spreadsheet is set to.
    std::string html =
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
        "<head><meta charset=\"utf-8\"><title>" + EscapeHtml(sheet.title) + "</title></head>\n<body>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
        "<tr><th colspan=\"3\">" + EscapeHtml(sheet.title) + "</th></tr>\n"
        "<tr><td colspan=\"3\">" + EscapeHtml(sheet.method) + "</td></tr>\n";
    for (const SheetSection& section : sheet.sections) {
        html += "<tr><th colspan=\"3\" align=\"left\">" + EscapeHtml(section.title) + "</th></tr>\n";
        for (const SheetLine& line : section.lines) {
            html += "<tr><td>" + EscapeHtml(line.label) + "</td>";
            if (line.plain.empty()) {
                html += "<td>" + EscapeHtml(line.value) + "</td>";
            } else {
                html += "<td align=\"right\" sdval=\"" + line.plain + "\" sdnum=\"1033;0;General\" x:num=\"" +
                        line.plain + "\">" + line.value + "</td>";
            }
            html += "<td>" + EscapeHtml(line.unit) + "</td></tr>\n";
        }
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace stormflow
