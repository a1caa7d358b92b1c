#include "text/formula_markup.h"

#include "text/number_text.h"

namespace stormflow {

std::string EscapeHtml(std::string_view text) {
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

Markup& Markup::Text(std::string_view text) {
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
    return number.text.front() == '-' ? Text("(" + number.text + ")") : Text(number.text);
}

Markup& Markup::Power(const Markup& exponent) {
    pieces_.push_back({Kind::Power, {}, {}, std::make_shared<const Markup>(exponent)});
    return *this;
}

Markup& Markup::Append(const Markup& other) {
    for (const Piece& piece : other.pieces_) {
        if (piece.kind == Kind::Text) {
            Text(piece.text);
        } else {
            pieces_.push_back(piece);
        }
    }
    return *this;
}

std::string Markup::Plain() const {
    std::string text;
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Kind::Text: text += piece.text; break;
        case Kind::Symbol: text += piece.text + piece.index; break;
        case Kind::Power: {
            // A single number or letter stands alone; anything with an operation in parentheses.
            const std::string exponent = piece.exponent->Plain();
            const bool single = exponent.find_first_of(" ·/+-") == std::string::npos;
            text += single ? "^" + exponent : "^(" + exponent + ")";
            break;
        }
        }
    }
    return text;
}

std::string Markup::Html() const {
    std::string html;
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Kind::Text: html += EscapeHtml(piece.text); break;
        case Kind::Symbol:
            html += "<i>" + EscapeHtml(piece.text) + "</i>";
            if (!piece.index.empty()) html += "<sub>" + EscapeHtml(piece.index) + "</sub>";
            break;
        case Kind::Power: html += "<sup>" + piece.exponent->Html() + "</sup>"; break;
        }
    }
    return html;
}

}  // namespace stormflow
