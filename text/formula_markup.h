#pragma once

// Formulas and labels as pieces that render both as plain text ("q20",
// "A^1,2", "tr^(1,2·n − 0,1)") and as HTML, typeset as the window's pictures
// draw them: symbols in italics, indices lowered, exponents raised
// (<i>q</i><sub>20</sub>, <i>A</i><sup>1,2</sup>).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stormflow {

struct DocumentNumber;

// The serif faces formulas are set in, best first, as the window's formula
// pictures draw them: γ, l and I differ in all of them.
inline constexpr std::array<const char*, 3> kFormulaFaces{"Liberation Serif", "Times New Roman", "DejaVu Serif"};

class Markup {
public:
    Markup() = default;
    // Upright text: words, operators, digits.
    explicit Markup(std::string_view text) { Text(text); }

    Markup& Text(std::string_view text);
    // An italic letter with an upright index below it: Symbol("q", "20").
    Markup& Symbol(std::string_view letter, std::string_view index = {});
    // A number put into a formula; a negative one in parentheses, so that it
    // never reads as a subtraction.
    Markup& Number(const DocumentNumber& number);
    // Raises the exponent after what stands before it.
    Markup& Power(const Markup& exponent);
    Markup& Append(const Markup& other);

    bool Empty() const { return pieces_.empty(); }
    // An exponent as "^" and the exponent, in parentheses when it holds an
    // operation.
    std::string Plain() const;

    // Where the HTML goes.
    struct HtmlForm {
        // To office programs, through the clipboard. Writer and Word typeset
        // it; Calc keeps only its text, so the plain form's "^" and
        // parentheses stand in it as hidden text (Calc shows 20^0,71, Writer
        // 20 with 0,71 raised), symbols are italic by a style that Calc
        // leaves out (it would set a whole cell in italics), and the blanks
        // beside an operator do not break, so that a formula breaks only
        // after an "=".
        bool pasted = false;
        // Qt's rich text draws indices and exponents at two thirds of their
        // font's size in whole points. Given the text's size, they are set
        // to a size that Qt draws at about four fifths of it.
        int textPointSize = 0;
        // Symbols and the formulas' operators, digits and "lg" in the
        // serif faces of kFormulaFaces, the words around them in the
        // text's face (the help: its sans italic draws γ as y, lg as Ig).
        bool formulaFace = false;
    };
    std::string Html(const HtmlForm& form) const;
    std::string Html() const { return Html(HtmlForm{}); }

private:
    enum class Kind { Text, Symbol, Power };
    struct Piece {
        Kind kind;
        std::string text;   // the text, or the symbol's letter
        std::string index;  // the symbol's index
        std::shared_ptr<const Markup> exponent;
    };
    std::vector<Piece> pieces_;
};

// The text with &, <, > and " written as HTML entities.
std::string EscapeHtml(std::string_view text);

}  // namespace stormflow
