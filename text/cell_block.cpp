#include "text/cell_block.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "text/calculation_sheet.h"
#include "text/formula_markup.h"
#include "text/pasted_text.h"

namespace stormflow {

namespace {

// A cell merged over this many columns at most is spread over them.
constexpr int kWidestSpan = 100;

bool IsBlankAt(std::string_view text, std::size_t at, std::size_t& length) {
    const std::string_view rest = text.substr(at);
    for (const std::string_view blank : {std::string_view(" "), std::string_view("\t"), std::string_view("\u00a0"),
                                         std::string_view("\u202f"), std::string_view("\u2009")}) {
        if (rest.substr(0, blank.size()) == blank) {
            length = blank.size();
            return true;
        }
    }
    return false;
}

// A cell without the blanks at its ends.
std::string Trimmed(std::string_view cell) {
    std::size_t length = 0;
    while (!cell.empty() && IsBlankAt(cell, 0, length)) cell.remove_prefix(length);
    // From the end: a blank's last byte is its only one, or the last of a no-break space.
    for (bool trimmed = true; trimmed && !cell.empty();) {
        trimmed = false;
        for (std::size_t size = 1; size <= 3 && size <= cell.size(); ++size) {
            if (IsBlankAt(cell, cell.size() - size, length) && length == size) {
                cell.remove_suffix(size);
                trimmed = true;
                break;
            }
        }
    }
    return std::string(cell);
}

BlockReading Refused(FlatText::Refusal refusal) {
    return {std::nullopt, refusal == FlatText::Refusal::TooLong ? TooLongBlockReason() : "В буфере обмена не текст"};
}

BlockReading TooManyRows() {
    return {std::nullopt, "В буфере обмена больше " + std::to_string(kMostBlockRows) + " строк: столько участков таблица не принимает"};
}

// The block read, where it is one. Reading stops well past the most rows,
// so that blank lines at the end are still dropped before they are counted.
BlockReading Within(CellBlock block) {
    // A line end after the last row is no row of its own.
    while (!block.empty() && block.back().size() == 1 && block.back().front().empty()) block.pop_back();
    if (block.empty()) return {std::nullopt, "В буфере обмена нет ячеек"};
    if (block.size() > kMostBlockRows) return TooManyRows();
    return {std::move(block), ""};
}

// Tab-separated lines; a cell that starts with a quote runs to the quote
// that ends it, with "" for a quote inside, as spreadsheets write cells
// that hold tabs or line ends.
BlockReading ReadTabbedText(std::string_view text) {
    CellBlock block(1);
    std::string cell;
    std::size_t i = 0;
    bool cellStart = true;
    const auto endCell = [&] {
        block.back().push_back(Trimmed(cell));
        cell.clear();
        cellStart = true;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (cellStart && c == '"') {
            const std::size_t open = i++;
            std::string quoted;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    quoted += '"';
                    i += 2;
                } else if (text[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    quoted += text[i++];
                }
            }
            // A quote never closed is a quote typed at the cell's start, not a quoted cell.
            if (!closed) {
                i = open + 1;
                cell += '"';
            } else {
                cell += quoted;
            }
            cellStart = false;
            continue;
        }
        cellStart = false;
        if (c == '\t') {
            endCell();
        } else if (c == '\n' || c == '\r') {
            endCell();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (block.size() > 2 * kMostBlockRows) return TooManyRows();
            block.emplace_back();
        } else {
            cell += c;
        }
        ++i;
    }
    if (!cell.empty() || !block.back().empty() || !cellStart) endCell();
    if (block.back().empty()) block.pop_back();
    return Within(std::move(block));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A tag at html[at] ('<'): its name in lower case, whether it closes, where
// it ends (after its '>') and its attributes' text.
struct Tag {
    std::string name;
    bool closing = false;
    std::size_t end = 0;
    std::string_view attributes;
};

Tag ReadTag(std::string_view html, std::size_t at) {
    Tag tag;
    std::size_t i = std::min(at + 1, html.size());
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) != 0)) tag.name += Lower(html[i++]);
    const std::size_t close = html.find('>', i);
    tag.end = close == std::string_view::npos ? html.size() : close + 1;
    tag.attributes = html.substr(i, tag.end - i);
    return tag;
}

// How many columns a cell spans: its colspan, 1 without one.
int SpanOf(std::string_view attributes) {
    std::string lower(attributes);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    const std::size_t at = lower.find("colspan");
    if (at == std::string::npos) return 1;
    std::size_t i = at + 7;
    while (i < lower.size() && (lower[i] == ' ' || lower[i] == '=' || lower[i] == '"' || lower[i] == '\'')) ++i;
    int span = 1;
    const auto [end, error] = std::from_chars(lower.data() + i, lower.data() + lower.size(), span);
    (void)end;
    return error == std::errc() ? std::clamp(span, 1, kWidestSpan) : 1;
}

// The rows of the HTML's first table; a cell's text as the HTML shows it.
BlockReading ReadHtmlTable(std::string_view html) {
    CellBlock block;
    bool inTable = false, inCell = false;
    std::size_t cellStart = 0;
    int span = 1;
    const auto endCell = [&](std::size_t at) {
        if (!inCell) return;
        if (block.empty()) block.emplace_back();
        block.back().push_back(Trimmed(HtmlCellText(html.substr(cellStart, at - cellStart))));
        for (int k = 1; k < span; ++k) block.back().emplace_back();
        inCell = false;
    };
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const Tag tag = ReadTag(html, i);
        if (!tag.closing && (tag.name == "style" || tag.name == "script")) {
            // Their contents are no text; up to their end tag, or to the end.
            std::size_t end = html.find("</", tag.end);
            while (end != std::string_view::npos && ReadTag(html, end).name != tag.name) end = html.find("</", end + 2);
            i = end == std::string_view::npos ? html.size() : ReadTag(html, end).end;
            continue;
        }
        if (tag.name == "table") {
            if (tag.closing && inTable) {
                endCell(i);
                break;  // the first table only
            }
            inTable = inTable || !tag.closing;
        } else if (inTable && tag.name == "tr") {
            endCell(i);
            if (!tag.closing) {
                if (block.size() > 2 * kMostBlockRows) return TooManyRows();
                block.emplace_back();
            }
        } else if (inTable && (tag.name == "td" || tag.name == "th")) {
            endCell(i);
            if (!tag.closing) {
                inCell = true;
                cellStart = tag.end;
                span = SpanOf(tag.attributes);
            }
        }
        i = tag.end;
    }
    endCell(html.size());
    if (!inTable) return {std::nullopt, "В буфере обмена нет таблицы"};
    // A row without cells shows nothing in its table.
    std::erase_if(block, [](const std::vector<std::string>& row) { return row.empty(); });
    return Within(std::move(block));
}


}  // namespace

BlockReading ReadCellBlock(std::string_view text, bool html) {
    if (const FlatText::Refusal refusal = PastedTextRefusal(text); refusal != FlatText::Refusal::None) return Refused(refusal);
    return html ? ReadHtmlTable(text) : ReadTabbedText(text);
}

std::string CellBlockText(const CellBlock& block) {
    std::string out;
    for (const std::vector<std::string>& row : block) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k > 0) out += '\t';
            const std::string& cell = row[k];
            if (cell.find_first_of("\t\r\n\"") == std::string::npos) {
                out += cell;
                continue;
            }
            out += '"';
            for (const char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += '\n';
    }
    return out;
}

std::optional<std::string> PlainNumber(std::string_view shown) {
    static constexpr std::string_view kMinus = "\u2212";
    std::string plain;
    if (shown.rfind(kMinus, 0) == 0 || shown.rfind('-', 0) == 0) {
        plain = "-";
        shown.remove_prefix(shown.front() == '-' ? 1 : kMinus.size());
    }
    bool digits = false, point = false;
    for (const char c : shown) {
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if ((c == ',' || c == '.') && !point && digits) {
            plain += '.';
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || plain.back() == '.') return std::nullopt;
    return plain;
}

std::string CellBlockTableHtml(const CellBlock& block, std::string_view attributes) {
    std::string out = "<table" + std::string(attributes.empty() ? "" : " ") + std::string(attributes) + ">\n";
    for (const std::vector<std::string>& row : block) {
        out += "<tr>";
        // A number carries its value, so that a spreadsheet in any language takes it as one: «0,159» is never 159.
        for (const std::string& cell : row) {
            const std::optional<std::string> plain = PlainNumber(cell);
            out += plain ? NumberCellHtml("<td", EscapeHtml(cell), *plain) : "<td>" + EscapeHtml(cell) + "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</table>";
}

std::string CellBlockHtml(const CellBlock& block) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>" + CellBlockTableHtml(block, "") + "</body></html>\n";
}

}  // namespace stormflow
