/*
 * Builds a formula as a list of pieces and renders that one list as plain text or as HTML, so both
 * forms say the same. The building methods return the object itself and can be chained; their
 * order is the reading order, and an exponent belongs to whatever was added just before it. An
 * exponent is itself a Markup, so both renderings call themselves for it. The helpers between them
 * decide on parentheses, typeface and line breaks from the text of a piece.
 */
#include "text/formula_markup.h"

#include "text/number_text.h"

namespace stormflow {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The text is taken byte by byte; bytes of multi-byte UTF-8 characters never equal these
        // four, so they pass through whole.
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

Markup& Markup::Text(std::string_view text) {
    // Text added after text joins the last piece. KeepOperandsTogether sees one piece at a time,
    // so an operator and its blanks that arrive in separate calls are still judged together.
    if (!pieces_.empty() && pieces_.back().kind == Kind::Text) {
        pieces_.back().text += text;
    } else {
        pieces_.push_back({Kind::Text, std::string(text), {}, nullptr});
    }
    return *this;
}

Markup& Markup::Symbol(std::string_view letter, std::string_view index) {
    pieces_.push_back({Kind::Symbol, std::string(letter), std::string(index), nullptr});
    return *this;
}

Markup& Markup::Number(const DocumentNumber& number) {
    // The first character is read unchecked, so the number's text must not be empty.
    return number.text.front() == '-' ? Text("(" + number.text + ")") : Text(number.text);
}

Markup& Markup::Power(const Markup& exponent) {
    // The exponent is copied into a shared constant object: later changes to the argument do not
    // reach it, and copies of this Markup can share it.
    pieces_.push_back({Kind::Power, {}, {}, std::make_shared<const Markup>(exponent)});
    return *this;
}

Markup& Markup::Append(const Markup& other) {
    for (const Piece& piece : other.pieces_) {
        // Going through Text lets the first text of the other Markup join the last one here, as in
        // direct calls.
        if (piece.kind == Kind::Text) {
            Text(piece.text);
        } else {
            pieces_.push_back(piece);
        }
    }
    return *this;
}

namespace {

// A single number or letter stands alone after "^"; anything with an
// operation in parentheses.
bool NeedsParentheses(const std::string& plainExponent) {
    // The search is by byte, so either byte of the two-byte middle dot counts. The bytes of γ and
    // β are not among them, so such an exponent stays bare, while "1,2·n − 0,1" gets parentheses.
    return plainExponent.find_first_of(" ·/+-") != std::string::npos;
}

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> starts) {
    for (std::string_view start : starts) {
        if (text.substr(0, start.size()) == start) return true;
    }
    return false;
}
bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> ends) {
    for (std::string_view end : ends) {
        if (text.size() >= end.size() && text.substr(text.size() - end.size()) == end) return true;
    }
    return false;
}

// The text, escaped for HTML, with its blanks beside an operator (and after
// "lg") made non-breaking.
std::string KeepOperandsTogether(std::string_view text) {
    static constexpr std::string_view kNoBreakSpace = "\u00a0";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            out += text[i];
            continue;
        }
        // Both sides are taken from the input, not from the output, so a blank already replaced
        // does not disturb the next. In "(1 + lg " all three blanks become non-breaking; those
        // beside "=" stay ordinary, as "=" is in neither list.
        const std::string_view before = text.substr(0, i), after = text.substr(i + 1);
        const bool beside = EndsWithAny(before, {"·", "/", "+", "−", "&lt;", "&gt;", "≤", "≥", "lg", "("}) ||
                            StartsWithAny(after, {"·", "/", "+", "−", "&lt;", "&gt;", "≤", "≥", ")"});
        out += beside ? kNoBreakSpace : " ";
    }
    return out;
}

// Cyrillic letters in UTF-8 start with 0xD0 or 0xD1: words, not formula.
bool HasWords(std::string_view text) {
    return text.find_first_of("\xD0\xD1") != std::string_view::npos;
}

std::string FormulaFaceSpan() {
    std::string families;
    // Single quotes around the names keep them from ending the style attribute, which is in double
    // quotes.
    for (const char* face : kFormulaFaces) families += std::string(families.empty() ? "" : ", ") + "'" + face + "'";
    return "<span style=\"font-family:" + families + ", serif\">";
}

}  // namespace

std::string Markup::Plain() const {
    std::string text;
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Kind::Text: text += piece.text; break;
        case Kind::Symbol: text += piece.text + piece.index; break;
        case Kind::Power: {
            const std::string exponent = piece.exponent->Plain();
            text += NeedsParentheses(exponent) ? "^(" + exponent + ")" : "^" + exponent;
            break;
        }
        }
    }
    return text;
}

std::string Markup::Html(const HtmlForm& form) const {
    // Hidden in Writer (too small and white to see) and in Word (not shown).
    static constexpr std::string_view hidden = "<span style=\"display:none;font-size:1pt;color:#ffffff\">";
    const std::string_view italic = form.pasted ? "<span style=\"font-style:italic\">" : "<i>";
    const std::string_view italicEnd = form.pasted ? "</span>" : "</i>";
    std::string scriptStyle;
    if (form.textPointSize > 0) {
        // This is 1.2 times the text size, rounded to a whole point. At 10 pt it gives 62 / 5 = 12
        // pt, of which Qt draws two thirds: 8 pt, four fifths of 10.
        scriptStyle = " style=\"font-size:" + std::to_string((form.textPointSize * 6 + 2) / 5) + "pt\"";
    }
    static const std::string face = FormulaFaceSpan();
    std::string html;
    for (const Piece& piece : pieces_) {
        // The choice is made for a whole piece: digits and operators that share a text piece with
        // Cyrillic words stay in the text's face with them.
        const bool inFace = form.formulaFace && (piece.kind != Kind::Text || !HasWords(piece.text));
        if (inFace) html += face;
        switch (piece.kind) {
        case Kind::Text:
            // Escaping comes first, because KeepOperandsTogether looks for "&lt;" and "&gt;" and
            // not for the bare signs.
            html += form.pasted ? KeepOperandsTogether(EscapeHtml(piece.text)) : EscapeHtml(piece.text);
            break;
        case Kind::Symbol:
            html.append(italic).append(EscapeHtml(piece.text)).append(italicEnd);
            if (!piece.index.empty()) html += "<sub" + scriptStyle + ">" + EscapeHtml(piece.index) + "</sub>";
            break;
        case Kind::Power: {
            // The test is made on the exponent's plain form, as in Plain, so the hidden
            // parentheses match those of the plain text.
            const bool parentheses = form.pasted && NeedsParentheses(piece.exponent->Plain());
            if (form.pasted) html.append(hidden).append(parentheses ? "^(" : "^").append("</span>");
            // The same form is handed down, so symbols and numbers inside the exponent follow the
            // same settings.
            html += "<sup" + scriptStyle + ">" + piece.exponent->Html(form) + "</sup>";
            if (parentheses) html.append(hidden).append(")</span>");
            break;
        }
        }
        if (inFace) html += "</span>";
    }
    return html;
}

}  // namespace stormflow
