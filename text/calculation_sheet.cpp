#include "text/calculation_sheet.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"

namespace stormflow {

namespace {

// Letters, not bytes: what a monospaced note gives each character.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
    const std::string blanks(width > Width(text) ? width - Width(text) : 0, ' ');
    return right ? blanks + text : text + blanks;
}

// The names' column of a table in plain text wraps at words to this many letters.
constexpr std::size_t kTableNameWidth = 40;

// Wrapped at blanks, but never inside parentheses: "(600 < A ≤ 700)" stays whole.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines{""};
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t close = text[from] == '(' ? text.find(')', from) : from;
        std::size_t end = text.find(' ', close == std::string::npos ? from : close);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(from, end - from);
        if (!lines.back().empty() && Width(lines.back()) + 1 + Width(word) > width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
        from = end + 1;
    }
    return lines;
}

// The table in columns: names on the left, wrapped, numbers on the right.
std::string TableText(const WrittenTable& table) {
    std::vector<std::size_t> widths(table.heads.size(), 0);
    auto widen = [&widths](std::size_t column, const std::string& text) {
        widths[column] = std::max(widths[column], Width(text));
    };
    for (std::size_t c = 0; c < table.heads.size(); ++c) widen(c, table.heads[c].Plain());
    std::vector<std::vector<std::string>> names;
    // A column of text that may take lines (a note) reads from the left, as text does; numbers stand right.
    std::vector<bool> isText(table.heads.size(), false);
    for (const WrittenTableRow& row : table.rows) {
        names.push_back(Wrapped(row.name.Plain(), kTableNameWidth));
        for (const std::string& line : names.back()) widen(0, line);
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            widen(c + 1, row.cells[c].value);
            if (row.cells[c].wraps) isText[c + 1] = true;
        }
    }
    auto line = [&](const std::string& name, const std::vector<std::string>& values) {
        std::string text = Padded(name, widths[0], false);
        for (std::size_t c = 0; c < values.size(); ++c) text += "   " + Padded(values[c], widths[c + 1], !isText[c + 1]);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text + "\n";
    };
    std::vector<std::string> heads;
    for (std::size_t c = 1; c < table.heads.size(); ++c) heads.push_back(table.heads[c].Plain());
    std::string text = line(table.heads[0].Plain(), heads);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<std::string> values;
        for (const WrittenCell& cell : table.rows[r].cells) values.push_back(cell.value);
        // A wrapped name's numbers stand on its first line.
        text += line(names[r].front(), values);
        for (std::size_t i = 1; i < names[r].size(); ++i) text += line(names[r][i], {});
    }
    return text;
}

// A table of heads in ranks, or numbered: the groups' heads on a line above
// their columns' heads, a head under no group on the first line, each
// column as wide as its widest head or cell (a group's head widening the
// last of its columns), numbers right, notes left. Its rows are never
// wrapped: a text has no page to keep to.
std::string RankedTableText(const WrittenTable& table) {
    std::vector<std::string> heads;
    if (table.numbered) heads.push_back("№");
    for (const Markup& head : table.heads) heads.push_back(head.Plain());
    const std::size_t shift = table.numbered ? 1 : 0, columns = heads.size();
    // Each column's group, where it has one.
    std::vector<const HeadGroup*> groupOf(columns, nullptr);
    for (const HeadGroup& group : table.groups) {
        for (std::size_t c = 0; c < group.count; ++c) groupOf.at(shift + group.first + c) = &group;
    }
    std::vector<std::vector<std::string>> cells;
    std::vector<bool> isText(columns, false);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<std::string> row;
        if (table.numbered) row.push_back(std::to_string(r + 1));
        row.push_back(table.rows[r].name.Plain());
        for (const WrittenCell& cell : table.rows[r].cells) {
            if (cell.wraps) isText[row.size()] = true;
            row.push_back(cell.value);
        }
        cells.push_back(std::move(row));
    }
    isText[shift] = true;  // the names
    std::vector<std::size_t> widths(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        widths[c] = Width(heads[c]);
        for (const std::vector<std::string>& row : cells) {
            if (c < row.size()) widths[c] = std::max(widths[c], Width(row[c]));
        }
    }
    for (std::size_t c = 0; c < columns; ++c) {
        if (!groupOf[c] || shift + groupOf[c]->first != c) continue;
        std::size_t span = 3 * (groupOf[c]->count - 1);
        for (std::size_t k = 0; k < groupOf[c]->count; ++k) span += widths[c + k];
        const std::size_t wanted = Width(groupOf[c]->head.Plain());
        if (wanted > span) widths[c + groupOf[c]->count - 1] += wanted - span;
    }
    const auto finished = [](std::string line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line + "\n";
    };
    std::string first, second;
    for (std::size_t c = 0; c < columns;) {
        const std::string gap = c == 0 ? "" : "   ";
        if (const HeadGroup* group = groupOf[c]) {
            std::size_t span = 3 * (group->count - 1);
            for (std::size_t k = 0; k < group->count; ++k) {
                span += widths[c + k];
                second += (c + k == 0 ? "" : "   ") + Padded(heads[c + k], widths[c + k], !isText[c + k]);
            }
            first += gap + Padded(group->head.Plain(), span, false);
            c += group->count;
            continue;
        }
        first += gap + Padded(heads[c], widths[c], !isText[c]);
        second += gap + std::string(widths[c], ' ');
        ++c;
    }
    std::string text = finished(first);
    if (!table.groups.empty()) text += finished(second);
    for (const std::vector<std::string>& row : cells) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) line += (c == 0 ? "" : "   ") + Padded(row[c], widths[c], !isText[c]);
        text += finished(line);
    }
    return text;
}

// A number format that shows as many decimals as the sheet writes (without
// one, Writer shows a cell's number with two), as Russian writes it, with a
// section for negative numbers: "0,000;-0,000". Calc takes a Russian format
// only where it is one of its own (0,00 is, 0,00;-0,00 is not) and shows
// the others in its own language, so that every cell with decimals must be
// one it does not have: then each shows as Calc's language writes numbers,
// and in Writer as Russian does.
std::string NumberFormat(const std::string& plain) {
    const int decimals = WrittenDecimals(plain);
    if (decimals == 0) return "0";
    const std::string positive = "0," + std::string(static_cast<std::size_t>(decimals), '0');
    // A number below 0 is shown with the minus sign the sheet's text writes, not a hyphen.
    return positive + (plain.rfind('-', 0) == 0 ? ";\\" + std::string(kMinusSign) : std::string(";-")) + positive;
}

// LibreOffice's sdnum: the language sdval is read in (English, for its full
// stop), then the language of the format and of the number shown (Russian,
// whatever Writer's own language, so that a cell writes 0,038 as the
// formulas beside it do), then the format in that language.
constexpr const char* kCellLanguages = "1033;1049;";

// The columns' shares of the page: Calc takes them from every cell (without
// them it makes the formulas' column narrow and breaks a formula onto four
// lines), Writer from the first row.
const char* const kLabelCell = "<td width=\"82%\">";
const char* const kValueCell = "<td width=\"10%\"";
const char* const kUnitCell = "<td width=\"8%\" nowrap>";

// The cell of a number: sdval and sdnum are read by LibreOffice, x:num by
// Excel, the value with a full stop whatever the language the spreadsheet is
// set to, and shown as Russian with its written decimals.
std::string NumberCell(const char* cell, const std::string& value, const std::string& plain) { return NumberCellHtml(cell, value, plain); }

}  // namespace

std::string NumberCellHtml(const std::string& cell, const std::string& shown, const std::string& plain) {
    return cell + " align=\"right\" nowrap sdval=\"" + plain + "\" sdnum=\"" + kCellLanguages + NumberFormat(plain) + "\" x:num=\"" + plain +
           "\">" + shown + "</td>";
}

namespace {

const char* const kSheetTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
const char* const kWideSheetTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">\n";
const char* const kCloseSheetTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\">\n";
// The share of the page of each of a table's number columns: 12 % while
// three or four leave the names most of it, less for a wide table.
int ColumnShare(std::size_t columns) { return std::min(12, static_cast<int>(88 / std::max<std::size_t>(columns, 1))); }

// A table within the sheet: the sheet's table ends before it and goes on
// after it, so that a spreadsheet takes its rows and numbers as the
// sheet's (a table nested in a cell it lays out beside the sheet's rows).
// A text that may take lines, whose names still never break: a word
// joiner after a dash inside a word ("11–10" is never "11–" and "10").
std::string UnbrokenNames(const std::string& html) {
    static const std::string kDash = "\u2013", kJoiner = "\u2060";
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html.compare(i, kDash.size(), kDash) != 0) {
            out += html[i++];
            continue;
        }
        out += kDash;
        const std::size_t after = i + kDash.size();
        if (i > 0 && html[i - 1] != ' ' && after < html.size() && html[after] != ' ') out += kJoiner;
        i = after;
    }
    return out;
}

std::string TableHtml(const WrittenTable& table, const Markup::HtmlForm& form) {
    // A note at the row's end takes what the name would beyond its share: a
    // name is short, and a note's words take lines within it, so that the
    // table stays within the page.
    const bool noted = !table.rows.empty() && !table.rows.front().cells.empty() && table.rows.front().cells.back().wraps;
    const int share = ColumnShare(table.heads.size() - 1);
    const int rest = 100 - share * static_cast<int>(table.heads.size() - 1);
    const int noteShare = noted ? std::max(share, rest) : share;
    const std::string nameCell = "<td width=\"" + std::to_string(noted ? std::min(share, rest) : rest) + "%\">";
    const std::string numberCell = "<td width=\"" + std::to_string(share) + "%\"";
    const std::string noteCell = "<td width=\"" + std::to_string(noteShare) + "%\"";
    // The caption above the table, outside its borders, and kept on the page
    // of the table's first rows (never left alone at a page's foot); the heads
    // a table head of its own, which a word processor repeats on every page.
    std::string html = "</table>\n";
    if (!table.caption.empty()) html += "<p style=\"page-break-after: avoid\">" + EscapeHtml(table.caption) + "</p>\n";
    // A table of many columns sits closer within its cells, to keep within a portrait page.
    html += (table.heads.size() > 10 ? std::string(kWideSheetTable) : std::string(kSheetTable)) + "<thead><tr>";
    // Heads are short, and none breaks: "Σ(Zi·Fi)" stays whole. A note's
    // table (with a caption) of many columns lets them take lines at their
    // blanks («Газоны (F1), га»), so that it keeps within a portrait page.
    const char* const head = table.caption.empty() ? "<th nowrap>" : "<th>";
    for (const Markup& cell : table.heads) html += head + cell.Html(form) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const WrittenTableRow& row : table.rows) {
        html += "<tr>" + nameCell + row.name.Html(form) + "</td>";
        for (const WrittenCell& cell : row.cells) {
            // A cell of text (a slope's class, a note) is written as text; an empty one stays empty.
            if (cell.plain.empty()) {
                // A dash stands for a number that is not there: where the numbers stand.
                const std::string align = cell.value == "—" ? " align=\"right\"" : "";
                const std::string text = cell.wraps ? UnbrokenNames(EscapeHtml(cell.value)) : EscapeHtml(cell.value);
                const bool last = &cell == &row.cells.back();
                html += (noted && last ? noteCell : numberCell) + align + (cell.value.empty() || cell.wraps ? ">" : " nowrap>") + text + "</td>";
            } else {
                html += NumberCell(numberCell.c_str(), cell.value, cell.plain);
            }
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n" + kSheetTable;
}

// A table of heads in ranks, numbered, or on landscape pages of its own:
// its columns' shares as given, its letters at the pages' size, each page
// after the first a table of its own under «Продолжение таблицы …», its heads
// again, so that no row is ever split between two pages.
std::string RankedTableHtml(const WrittenTable& table, const Markup::HtmlForm& form) {
    const std::optional<LandscapePages>& pages = table.landscape;
    const std::string style =
        pages ? " style=\"font-size: " + std::string(TableDocumentNumber(pages->fontPoints, 1).plain) + "pt\"" : std::string();
    // Heads upright, as a note's table has them: bold ones would widen the columns.
    const std::string headStyle =
        pages ? " style=\"font-size: " + std::string(TableDocumentNumber(pages->fontPoints, 1).plain) + "pt; font-weight: normal\"" : std::string();
    // Notes under their rows: the last head stands over them, across the table, under the others.
    const bool notesBelow = pages && pages->notesBelow;
    const std::size_t shift = table.numbered ? 1 : 0, columns = table.heads.size() + shift - (notesBelow ? 1 : 0);
    std::vector<const HeadGroup*> groupOf(columns, nullptr);
    for (const HeadGroup& group : table.groups) {
        for (std::size_t c = 0; c < group.count; ++c) groupOf.at(shift + group.first + c) = &group;
    }
    const auto head = [&](std::size_t c) { return c < shift ? std::string("№") : table.heads[c - shift].Html(form); };
    // Each cell's width as well as the columns': Writer takes a column's from its cells.
    // Whole per cents, as Writer reads them, adding up to 100: each rounded down, the largest remainders up.
    double total = 0;
    for (const double w : table.widths) total += w;
    std::vector<int> shares;
    std::vector<std::pair<double, std::size_t>> remainders;
    int given = 0;
    for (std::size_t c = 0; c < table.widths.size(); ++c) {
        const double exact = table.widths[c] / total * 100;
        shares.push_back(static_cast<int>(std::floor(exact)));
        given += shares.back();
        remainders.push_back({exact - shares.back(), c});
    }
    std::sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < 100 && k < remainders.size(); ++k, ++given) ++shares[remainders[k].second];
    const auto share = [&](std::size_t c) { return std::to_string(shares[c]) + "%"; };
    const auto width = [&](std::size_t c) { return c < table.widths.size() ? " width=\"" + share(c) + "\"" : std::string(); };
    const bool ranked = !table.groups.empty();
    std::string top;
    if (!table.widths.empty()) {
        // Shares of the page, as Writer and Calc take them; pixels each takes at its own resolution.
        top += "<colgroup>";
        for (std::size_t c = 0; c < table.widths.size(); ++c) top += "<col width=\"" + share(c) + "\">";
        top += "</colgroup>";
    }
    top += "<thead><tr>";
    std::string second = "<tr>";
    for (std::size_t c = 0; c < columns;) {
        if (const HeadGroup* group = groupOf[c]) {
            // Writer takes the columns' widths from the first row: a group's head has its columns' width.
            int groupShare = 0;
            for (std::size_t k = 0; k < group->count && c + k < shares.size(); ++k) groupShare += shares[c + k];
            const std::string groupWidth = shares.empty() ? std::string() : " width=\"" + std::to_string(groupShare) + "%\"";
            top += "<th colspan=\"" + std::to_string(group->count) + "\"" + groupWidth + headStyle + ">" + group->head.Html(form) + "</th>";
            for (std::size_t k = 0; k < group->count; ++k) second += "<th" + width(c + k) + headStyle + ">" + head(c + k) + "</th>";
            c += group->count;
            continue;
        }
        top += std::string(ranked ? "<th rowspan=\"2\"" : "<th") + width(c) + headStyle + ">" + head(c) + "</th>";
        ++c;
    }
    top += "</tr>\n";
    if (ranked) top += second + "</tr>\n";
    const std::string across = " colspan=\"" + std::to_string(columns) + "\"";
    if (notesBelow) top += "<tr><th" + across + headStyle + ">" + table.heads.back().Html(form) + "</th></tr>\n";
    top += "</thead>\n<tbody>\n";
    // On its landscape pages the cells sit close, as a note's table does, to keep its columns within the page.
    const std::string open = std::string(pages ? kCloseSheetTable : kWideSheetTable) + top;
    const auto paragraph = [&](const std::string& text, const char* breakBefore) {
        return "<p style=\"" + std::string(breakBefore) + "page-break-after: avoid\">" + EscapeHtml(text) + "</p>\n";
    };
    std::string html = "</table>\n";
    // The first landscape page after the portrait ones: Writer takes the right page's size from there on.
    if (!table.caption.empty()) html += paragraph(table.caption, pages ? "page-break-before: right; " : "");
    html += open;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::size_t column = 0;
        const auto next = [&] { return "<td" + width(column++) + style; };
        if (pages && std::find(pages->pageStarts.begin(), pages->pageStarts.end(), r) != pages->pageStarts.end()) {
            html += "</tbody>\n</table>\n" + paragraph(pages->continued, "page-break-before: always; ") + open;
        }
        const WrittenTableRow& row = table.rows[r];
        html += "<tr>";
        if (table.numbered) html += NumberCellHtml(next(), std::to_string(r + 1), std::to_string(r + 1));
        html += next() + " nowrap>" + row.name.Html(form) + "</td>";
        for (std::size_t k = 0; k < row.cells.size(); ++k) {
            const WrittenCell& value = row.cells[k];
            if (notesBelow && k + 1 == row.cells.size()) {
                if (!value.value.empty()) html += "</tr>\n<tr><td" + across + style + ">" + UnbrokenNames(EscapeHtml(value.value)) + "</td>";
                continue;
            }
            const std::string cell = next();
            if (!value.plain.empty()) {
                html += NumberCellHtml(cell, value.value, value.plain);
            } else if (value.wraps) {
                html += cell + ">" + UnbrokenNames(EscapeHtml(value.value)) + "</td>";
            } else {
                html += cell + (value.value == "—" ? " align=\"right\"" : "") + " nowrap>" + EscapeHtml(value.value) + "</td>";
            }
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n" + kSheetTable;
}

bool Ranked(const WrittenTable& table) { return !table.groups.empty() || table.numbered || table.landscape; }

// The pages of a sheet with a landscape table: the first portrait, those from
// the table on landscape (Writer maps the first page and the right and left ones).
std::string PageStyle(const WrittenCalculation& calc) {
    for (const WrittenSection& section : calc.sections) {
        if (!section.table || !section.table->landscape) continue;
        const LandscapePages& pages = *section.table->landscape;
        const std::string size = "size: " + std::to_string(pages.width) + "mm " + std::to_string(pages.height) + "mm; margin: " +
                                 std::to_string(pages.marginTop) + "mm " + std::to_string(pages.marginRight) + "mm " +
                                 std::to_string(pages.marginBottom) + "mm " + std::to_string(pages.marginLeft) + "mm";
        return "<style>@page :first { size: 210mm 297mm } @page :left { " + size + " } @page :right { " + size + " }</style>";
    }
    return calc.landscape ? "<style>@page { size: 297mm 210mm; margin: 2cm }</style>" : "";
}

}  // namespace

std::string SheetText(const WrittenCalculation& calc) {
    std::string text = calc.title + "\n" + calc.method + "\n";
    for (const WrittenSection& section : calc.sections) {
        text += "\n";
        if (!section.title.empty()) text += section.title + "\n";
        for (const WrittenLine& line : section.lines) text += PlainLine(line) + "\n";
        if (section.table && !section.table->caption.empty()) text += section.table->caption + "\n";
        if (section.table) text += Ranked(*section.table) ? RankedTableText(*section.table) : TableText(*section.table);
    }
    text += "\n";
    for (const std::string& note : calc.notes) text += note + "\n";
    return text + calc.producedBy + "\n";
}

std::string SheetHtml(const WrittenCalculation& calc) {
    // Every number's cell carries its plain value (NumberCell). The formulas
    // take the page's width; the value and unit columns only what a number
    // and a unit need, so a text that is no number (the surface) stays in
    // the first column.
    const Markup::HtmlForm pasted{true, 0};
    std::string html =
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
        "<head><meta charset=\"utf-8\"><title>" + EscapeHtml(calc.title) + "</title>" +
        PageStyle(calc) + "</head>\n<body>\n"
        + kSheetTable +
        "<tr><th colspan=\"3\">" + EscapeHtml(calc.title) + "</th></tr>\n"
        "<tr><td colspan=\"3\">" + EscapeHtml(calc.method) + "</td></tr>\n";
    for (const WrittenSection& section : calc.sections) {
        if (!section.title.empty()) html += "<tr><th colspan=\"3\" align=\"left\">" + EscapeHtml(section.title) + "</th></tr>\n";
        for (const WrittenLine& line : section.lines) {
            if (line.value.empty()) {
                html += std::string("<tr><td colspan=\"3\">") + line.label.Html(pasted) + "</td></tr>\n";
                continue;
            }
            if (line.plain.empty()) {
                html += std::string("<tr>") + kLabelCell + line.label.Html(pasted) + ": " + EscapeHtml(line.value) +
                        "</td>" + kValueCell + "></td>" + kUnitCell + "</td></tr>\n";
                continue;
            }
            html += std::string("<tr>") + kLabelCell + line.label.Html(pasted) + "</td>";
            html += NumberCell(kValueCell, line.value, line.plain);
            html += std::string(kUnitCell) + EscapeHtml(line.unit) + "</td></tr>\n";
        }
        if (section.table) html += Ranked(*section.table) ? RankedTableHtml(*section.table, pasted) : TableHtml(*section.table, pasted);
    }
    for (const std::string& note : calc.notes) html += "<tr><td colspan=\"3\">" + EscapeHtml(note) + "</td></tr>\n";
    html += "<tr><td colspan=\"3\">" + EscapeHtml(calc.producedBy) + "</td></tr>\n";
    html += "</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace stormflow
