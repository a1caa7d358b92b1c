#pragma once

// A pasted sheet checked against the program: its inputs calculated again,
// and every value it writes compared with the value calculated now, rounded
// to the decimals the sheet writes it with. A sheet of an earlier version,
// written with other decimals, agrees as well.

#include <string>
#include <vector>

#include "calc/fault.h"
#include "text/sheet_reader.h"

namespace stormflow {

// The sheet's inputs as the window reads its boxes: ArithmeticFault where
// the window would raise it. A mix's F is the sum of its areas.
RunoffInputs PastedInputs(const PastedSheet& sheet);
// The same calculation as the window's.
RunoffResults PastedResults(const PastedSheet& sheet, const RunoffInputs& inputs);

// Why a pasted sheet's inputs give no calculation, said of the sheet, not of
// the window: the line that faults and its value where one does ("…: в
// строке «P — …» P = 0."), or all the inputs, then the fault's message.
std::string PastedFaultMessage(const PastedSheet& sheet, FaultKind kind);

struct SheetCheck {
    int compared = 0;
    // «qr: в расчете 700,00 л/с, по исходным данным 726,05 л/с»
    std::vector<std::string> differences;
    // «β: в расчете 0,60, в программе 0,65»
    std::vector<std::string> otherCoefficients;
    // What the window took otherwise than the sheet writes it.
    std::vector<std::string> notes;

    // Every value agrees, with the program's own coefficients.
    bool Agrees() const { return differences.empty() && otherCoefficients.empty(); }
};

SheetCheck CheckSheet(const PastedSheet& sheet, const RunoffInputs& inputs, const RunoffResults& results);

// What the window says of it, in one message.
std::string CheckMessage(const SheetCheck& check);

// The same message within this many lines, for a message box that fits the
// screen: where it is longer, its first lines and how many more there are,
// and the whole message as the details to scroll through.
struct ShortCheckMessage {
    std::string shown, details;  // details empty where the message fits
};
ShortCheckMessage CheckMessageWithin(const SheetCheck& check, std::size_t lines);

}  // namespace stormflow
