/*
 * Turns clipboard text, plain or HTML, into one line of words parted by single blanks, or says why
 * it is refused. The size, zero byte and UTF-8 checks come first, so a refused text is never
 * converted. HTML then goes through one pass that drops markup and decodes entities, and a second
 * pass collapses the blanks the first one leaves. A single table cell takes the same HTML pass but
 * has its own, simpler collapsing and no refusal checks.
 */
#include "text/pasted_text.h"

#include <charconv>
#include <cstdint>

namespace stormflow {

namespace {

// Reads the sequence length from each lead byte and then requires that many continuation bytes
// (10xxxxxx). A stray continuation byte gives -1 and fails.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The last continuation byte, at i + extra, must lie inside the text: a lone C2 at the end
        // gives 0 + 1 >= 1 and is refused. The added 1 for ASCII keeps this test from ever failing
        // a one-byte character.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Writes the code point in one to four bytes: 0x2014 becomes E2 80 94. A code of 0x110000 or above
// appends nothing.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The longest entity read, "&#x10FFFF;" and "&hellip;" among them.
constexpr std::size_t kLongestEntity = 10;

// An entity at text[at] ('&'): what it stands for and its length, or the
// ampersand itself. Its ';' is looked for only as far as an entity reaches,
// so that text of many ampersands is read in one pass.
std::size_t ReadEntity(std::string_view text, std::size_t at, std::string& out) {
    // The window holds the ampersand and ten characters more, so "&#x10FFFF;", with its semicolon
    // at offset 9, fits.
    const std::size_t semicolon = text.substr(at, kLongestEntity + 1).find(';');
    const std::size_t end = semicolon == std::string_view::npos ? semicolon : at + semicolon;
    if (end == std::string_view::npos) {
        out += '&';
        return 1;
    }
    const std::string_view name = text.substr(at + 1, end - at - 1);
    // Names match in exact case. An unknown one such as "&AMP;" falls through to the end, where
    // only the ampersand is consumed and the rest is read as ordinary text.
    static const std::pair<std::string_view, std::uint32_t> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}, {"shy", 0xAD},
        {"mdash", 0x2014}, {"ndash", 0x2013}, {"minus", 0x2212}, {"middot", 0xB7}, {"le", 0x2264}, {"ge", 0x2265},
        {"laquo", 0xAB}, {"raquo", 0xBB}, {"sup3", 0xB3}, {"hellip", 0x2026}};
    for (const auto& [entity, code] : kNamed) {
        if (name == entity) {
            AppendUtf8(out, code);
            return end - at + 1;
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        std::uint32_t code = 0;
        const std::string_view digits = name.substr(hex ? 2 : 1);
        const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // The digits must be read to their end: "&#12a;" stops at the letter and "&#x;" has none,
        // so both stay as written.
        if (error == std::errc() && ptr == digits.data() + digits.size()) {
            AppendUtf8(out, code);
            return end - at + 1;
        }
    }
    out += '&';
    return 1;
}

// Compares from at + 1 without looking at text[at], so a caller may pass the place of '<' or, for
// an end tag, of the slash. The tag must be given in lower case.
bool StartsWithTag(std::string_view text, std::size_t at, std::string_view tag) {
    if (at + 1 + tag.size() > text.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        char c = text[at + 1 + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tag[i]) return false;
    }
    // The name has to end here, so "p" does not match "<pre>" nor "head" match "<header>". The end
    // of the text counts as a closing bracket.
    const char after = at + 1 + tag.size() < text.size() ? text[at + 1 + tag.size()] : '>';
    return after == '>' || after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '/';
}

// The HTML's text: tags become blanks, the parts that are no text are
// skipped, entities are read.
std::string HtmlText(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        // Decoded characters go straight to the output and are not scanned again: "&lt;b&gt;"
        // gives the text "<b>", not a tag, and "&amp;lt;" gives "&lt;".
        if (c == '&') {
            i += ReadEntity(html, i, out);
            continue;
        }
        if (c != '<') {
            out += c;
            ++i;
            continue;
        }
        // Comments go before the tag handling because they may hold '>' themselves. One that is
        // never closed swallows the rest.
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        bool skipped = false;
        for (const std::string_view part : {std::string_view("style"), std::string_view("script"), std::string_view("head")}) {
            if (!StartsWithTag(html, i, part)) continue;
            // Up to its end tag, whatever is inside.
            std::size_t end = i;
            // Other end tags inside the part, such as a "</b>" in a script's string, are passed
            // over. Without a matching end tag everything to the end of the text is dropped.
            while ((end = html.find("</", end + 1)) != std::string_view::npos && !StartsWithTag(html, end + 1, part)) {
            }
            const std::size_t close = end == std::string_view::npos ? std::string_view::npos : html.find('>', end);
            i = close == std::string_view::npos ? html.size() : close + 1;
            skipped = true;
            break;
        }
        if (skipped) continue;
        // A cell, row, line or paragraph ends in a blank; a span, an index
        // or an italic letter is part of its word (q<sub>20</sub> is q20).
        const std::size_t nameAt = i + 1 + (i + 1 < html.size() && html[i + 1] == '/' ? 1 : 0);
        bool breaks = false;
        for (const std::string_view tag : {"td", "th", "tr", "br", "p", "div", "li", "table", "h1", "h2", "h3", "body"}) {
            breaks = breaks || StartsWithTag(html, nameAt - 1, tag);
        }
        const std::size_t end = html.find('>', i);
        i = end == std::string_view::npos ? html.size() : end + 1;
        if (breaks) out += ' ';
    }
    return out;
}

}  // namespace

std::string TooLongReason() {
    return "В буфере обмена больше " + std::to_string(kPastedTextLimit / 1024) +
           " КБ текста: лист расчета не бывает таким длинным, и текст не читается";
}

// A blank is only remembered, and written when a further character follows, so none stands at
// either end: "<b>a</b><br> b" gives "a b". A no-break space is not a blank here and stays in the
// cell.
std::string HtmlCellText(std::string_view html) {
    const std::string text = HtmlText(html);
    std::string out;
    bool blank = false;
    for (const char c : text) {
        // Every control character is a blank: an entity such as &#0; never puts one in a cell, where a copy
        // of the cell would then be no text.
        const bool isBlank = c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
        if (isBlank) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string TooLongBlockReason() {
    return "В буфере обмена больше " + std::to_string(kPastedTextLimit / 1024) +
           " КБ текста: таблица участков не бывает такой длинной, и текст не вставляется";
}

// The length is in bytes, markup included, and is tested first to spare scanning a huge text. Zero
// bytes need their own test because they are valid UTF-8.
FlatText::Refusal PastedTextRefusal(std::string_view text) {
    if (text.size() > kPastedTextLimit) return FlatText::Refusal::TooLong;
    if (text.find('\0') != std::string_view::npos || !IsUtf8(text)) return FlatText::Refusal::NotText;
    return FlatText::Refusal::None;
}

FlatText FlattenPastedText(std::string_view text, bool html) {
    if (const FlatText::Refusal refusal = PastedTextRefusal(text); refusal != FlatText::Refusal::None) return {std::nullopt, refusal};
    const std::string plain = html ? HtmlText(text) : std::string(text);
    std::string flat;
    flat.reserve(plain.size());
    bool blank = true;  // no blank at the start
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto c = static_cast<unsigned char>(plain[i]);
        // No-break space, narrow no-break space, soft hyphen, zero-width
        // space, byte order mark, word joiner: blanks or nothing, as a word
        // processor means them.
        const std::string_view rest = std::string_view(plain).substr(i);
        bool isBlank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        std::size_t skip = 0;
        // skip counts the bytes after the first, which the loop's own step covers: one when the
        // lead byte is C2, otherwise two.
        if (rest.substr(0, 2) == "\u00a0" || rest.substr(0, 3) == "\u202f" || rest.substr(0, 3) == "\u2009") {
            isBlank = true;
            skip = rest[0] == '\xc2' ? 1 : 2;
        } else if (rest.substr(0, 2) == "\u00ad" || rest.substr(0, 3) == "\u200b" || rest.substr(0, 3) == "\ufeff" ||
                   rest.substr(0, 3) == "\u2060") {
            // These characters vanish without touching the blank state, so a word split by a soft
            // hyphen joins up again and blanks on both sides of a zero-width space still make one.
            i += rest[0] == '\xc2' ? 1 : 2;
            continue;
        }
        // A double quote is dropped and leaves the blank state as it was: a "b" c becomes a b c,
        // and a quote inside a word does not split it.
        if (isBlank || c == '"') {
            if (!blank && c != '"') flat += ' ';
            blank = blank || c != '"';
            i += skip;
            continue;
        }
        flat += static_cast<char>(c);
        blank = false;
    }
    while (!flat.empty() && flat.back() == ' ') flat.pop_back();
    return {std::move(flat), FlatText::Refusal::None};
}

}  // namespace stormflow
