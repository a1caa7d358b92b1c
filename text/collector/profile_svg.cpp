/*
 * Writes a profile drawing as a standalone SVG whose user unit is a millimetre of paper.
 * ProfileSvg goes through the drawing once per layer, formatting lengths with Mm and turning the
 * upward y axis into SVG's downward one. MainCollectorSvg first finds the main path and has it
 * drawn, then hands the drawing to ProfileSvg.
 */
#include "text/collector/profile_svg.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "calc/collector/profile_path.h"
#include "text/formula_markup.h"

namespace stormflow {

namespace {

// A length in mm, to 0,001 mm, with a full stop whatever the locale.
std::string Mm(double value) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 3).ptr;
    std::string text(digits.data(), end);
    // No zeros closing the fraction, nor a full stop closing the number.
    while (text.back() == '0') text.pop_back();
    // The point has kept the zeros of the whole part: 100.000 is now "100." and becomes 100. A
    // tiny negative such as -0.0001 has shrunk to "-0" by the next line, which drops the sign.
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// A capital of the sans serif faces is about 0,72 of their size.
constexpr double kCapitalToEm = 0.72;

double StrokeOf(ProfileLayer layer) {
    switch (layer) {
    case ProfileLayer::Pipe:
    case ProfileLayer::Drops: return 0.5;
    case ProfileLayer::Ground: return 0.35;
    default: return 0.18;
    }
}

}  // namespace

std::string ProfileSvg(const ProfileDrawing& drawing) {
    const std::string width = Mm(drawing.width), height = Mm(drawing.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "mm\" height=\"" +
                      height + "mm\" viewBox=\"0 0 " + width + " " + height + "\">\n<title>" + EscapeHtml(drawing.heading) + "</title>\n";
    // On a sheet 200 mm high, a point 50 mm up is written at y = 150.
    const auto y = [&](double up) { return Mm(drawing.height - up); };
    // SVG paints in document order, so layers later in the enum lie over earlier ones.
    for (int l = 0; l < kProfileLayerCount; ++l) {
        const auto layer = static_cast<ProfileLayer>(l);
        svg += "<g id=\"" + std::string(ProfileLayerName(layer)) + "\" stroke=\"black\" stroke-width=\"" + Mm(StrokeOf(layer)) +
               "\" stroke-linecap=\"round\" fill=\"black\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
        for (const ProfileLine& line : drawing.lines) {
            if (line.layer != layer) continue;
            svg += "<line x1=\"" + Mm(line.x1) + "\" y1=\"" + y(line.y1) + "\" x2=\"" + Mm(line.x2) + "\" y2=\"" + y(line.y2) + "\"/>\n";
        }
        for (const ProfileText& text : drawing.texts) {
            if (text.layer != layer) continue;
            const std::string x = Mm(text.x), ty = y(text.y);
            // SVG sizes a font by its em, not its capitals, so 2.5 mm letters need about 3.472.
            // With y pointing down a positive angle turns clockwise, hence the minus: 90 becomes a
            // rotation of -90 about the text's own start. Without stroke="none" the group's stroke
            // would thicken the letters.
            svg += "<text x=\"" + x + "\" y=\"" + ty + "\" font-size=\"" + Mm(text.height / kCapitalToEm) + "\" stroke=\"none\"" +
                   (text.centred ? " text-anchor=\"middle\"" : "") +
                   (text.angle != 0 ? " transform=\"rotate(" + std::to_string(-text.angle) + " " + x + " " + ty + ")\"" : "") + ">" +
                   EscapeHtml(text.text) + "</text>\n";
        }
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

std::string MainCollectorSvg(const std::vector<Section>& rows, const CollectorResult& result, const std::vector<WrittenTableRow>& sheetRows) {
    const std::optional<std::size_t> head = MainHead(rows, result);
    // An empty string means there is nothing to show: no main head, sheet rows that don't match
    // the sections one to one, or, below, a drawing without a single pipe line.
    if (!head || sheetRows.size() != rows.size()) return "";
    const ProfileDrawing drawing = DrawProfile(rows, result, sheetRows, PathDown(rows, result, *head));
    const bool laid = std::any_of(drawing.lines.begin(), drawing.lines.end(), [](const ProfileLine& line) { return line.layer == ProfileLayer::Pipe; });
    return laid ? ProfileSvg(drawing) : "";
}

}  // namespace stormflow
