#pragma once

// Whatever comes back from the clipboard, made into one line of words: the
// text and HTML the program copies, and the same after a word processor or
// a spreadsheet took it and gave it back (cells on lines of their own, cells
// apart by tabs, quoted cells, lines re-wrapped or indented, Windows line
// ends). Nothing in it is run or opened: HTML is read as text with tags.

#include <optional>
#include <string>
#include <string_view>

namespace stormflow {

// No sheet is longer than this, as text or as HTML: a collector's of 500
// sections with their pipes is about 1,6 MB as HTML, and one of the 2000
// rows a block may bring in under 7 MB. A clipboard or a file that holds
// more is not read at all.
inline constexpr std::size_t kPastedTextLimit = 8 * 1024 * 1024;

// Why a text longer than any sheet is not read at all, as a sheet and as
// cells pasted into the collector's table.
std::string TooLongReason();
std::string TooLongBlockReason();

// A pasted text as one line of words, or why there is none.
struct FlatText {
    enum class Refusal { None, TooLong, NotText };
    std::optional<std::string> words;
    Refusal refusal = Refusal::None;
};

// The text with every run of blanks, tabs and line ends as one blank, no
// ASCII double quotes, and for HTML its tags and the contents of its style,
// script and head parts dropped (a cell ends in a blank) and its entities
// read. None if the text is longer than the limit (every reader of a sheet,
// pasted or from a file, passes here: this is where the limit is kept),
// holds a NUL byte or is not UTF-8.
FlatText FlattenPastedText(std::string_view text, bool html);

// A table cell's HTML as the cell shows it: its tags dropped (a line break
// is a blank), entities read, each run of blanks, tabs and line ends one
// blank. Quotes stay: the cell's text is kept as it is, not searched.
std::string HtmlCellText(std::string_view html);

// Why a pasted text is not read at all (longer than the limit, a NUL byte,
// not UTF-8), or None: what every reader of pasted text asks first.
FlatText::Refusal PastedTextRefusal(std::string_view text);

}  // namespace stormflow
