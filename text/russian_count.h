#pragma once

// A count as Russian writes it: the noun agrees with its number (1 значение,
// 2–4 значения, 5–20 значений, 21 значение, 22 значения, 111 значений).

#include <string>
#include <string_view>

namespace stormflow {

enum class CountForm { One, Few, Many };

// The form a whole number written with these digits takes.
CountForm CountFormOf(std::string_view digits);
CountForm CountFormOf(unsigned long long n);

// "22 значения": the number and its noun in the form it takes.
struct CountedNoun {
    const char* one;   // значение
    const char* few;   // значения
    const char* many;  // значений
};
std::string Counted(unsigned long long n, const CountedNoun& noun);

}  // namespace stormflow
