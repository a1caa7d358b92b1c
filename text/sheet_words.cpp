/*
 * Recognises decimal numbers among the blank-separated words of a text and rewrites them with a
 * full stop and an ASCII hyphen, working on the characters alone without converting to a double.
 */
#include "text/sheet_words.h"

#include <algorithm>

#include "text/number_text.h"

namespace stormflow {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsWrittenNumber(std::string_view token) {
    if (token.size() > kMinusSign.size() && token.substr(0, kMinusSign.size()) == kMinusSign) {
        token.remove_prefix(kMinusSign.size());
    } else if (token.size() > 1 && token[0] == '-') {
        token.remove_prefix(1);
    }
    std::size_t i = 0;
    int digits = 0, separators = 0;
    // A separator needs a digit before it and a character after it, so ",5" and "5," fail while
    // "0,5" passes.
    for (; i < token.size(); ++i) {
        if (IsDigit(token[i])) {
            ++digits;
        } else if ((token[i] == ',' || token[i] == '.') && digits > 0 && i + 1 < token.size()) {
            ++separators;
        } else {
            return false;
        }
    }
    return digits > 0 && separators <= 1;
}

std::string WithFullStop(std::string number) {
    if (number.rfind(kMinusSign, 0) == 0) number.replace(0, kMinusSign.size(), "-");
    for (char& c : number) c = c == ',' ? '.' : c;
    return number;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t from = 0;
    while (from < text.size()) {
        // Without a further blank, find gives npos, cut here to the text's end; runs of blanks
        // yield no empty words.
        const std::size_t end = std::min(text.find(' ', from), text.size());
        if (end > from) words.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

}  // namespace stormflow
