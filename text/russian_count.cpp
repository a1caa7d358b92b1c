/*
 * Picks a Russian noun's form from the last two digits of its number: 21 takes one, 22 few, 112
 * many.
 */
#include "text/russian_count.h"

namespace stormflow {

CountForm CountFormOf(std::string_view digits) {
    const std::size_t size = digits.size();
    // Empty text counts as a last digit of 0 and so takes the many form.
    const int last = size > 0 ? digits[size - 1] - '0' : 0;
    // 11 to 14, 111 to 114: the teens take the many form whatever their last digit.
    if (size > 1 && digits[size - 2] == '1') return CountForm::Many;
    if (last == 1) return CountForm::One;
    if (last >= 2 && last <= 4) return CountForm::Few;
    return CountForm::Many;
}

CountForm CountFormOf(unsigned long long n) { return CountFormOf(std::to_string(n)); }

std::string Counted(unsigned long long n, const CountedNoun& noun) {
    const CountForm form = CountFormOf(n);
    return std::to_string(n) + " " + (form == CountForm::One ? noun.one : form == CountForm::Few ? noun.few : noun.many);
}

}  // namespace stormflow
