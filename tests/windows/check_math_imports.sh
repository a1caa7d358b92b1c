#!/usr/bin/env bash
# check_math_imports.sh CORE_LIBRARY EXE...: each program carries the C
# math functions that the calculation core calls. One taken from a DLL would
# run Microsoft's code on a real Windows and wine's under the tests, so the
# tests would not check what users run.
set -euo pipefail
math='^(acos|acosh|asin|asinh|atan|atan2|atanh|cbrt|ceil|copysign|cos|cosh|erf|erfc|exp|exp2|expm1|fabs|fdim|floor|fma|fmax|fmin|fmod|frexp|hypot|ilogb|ldexp|lgamma|llrint|llround|log|log10|log1p|log2|logb|lrint|lround|modf|nearbyint|nextafter|pow|remainder|remquo|rint|round|scalbn|sin|sinh|sqrt|tan|tanh|tgamma|trunc)[fl]?$'
core=$1
shift
# What the core calls: its undefined symbols that are C math functions.
uses=$(x86_64-w64-mingw32-nm -u "$core" | awk '{ print $NF }' | grep -E "$math" | sort -u | tr '\n' ' ')
[ -n "$uses" ] || { echo "FAIL: the core calls no math function: is $core the core?"; exit 1; }
echo "the core calls: $uses"
status=0
for exe in "$@"; do
    # "DLL Name: msvcrt.dll", then a line for each function: hint, ordinal, name.
    imported=$(x86_64-w64-mingw32-objdump -p "$exe" |
        awk '/DLL Name:/ { dll = $3 } /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll ": " $NF }' |
        awk -v uses=" $uses" '{ if (index(uses, " " $2 " ")) print }')
    if [ -n "$imported" ]; then
        echo "FAIL: $(basename "$exe") imports math functions from DLLs:" $imported
        status=1
    else
        echo "$(basename "$exe"): carries each of them"
    fi
done
exit "$status"
