// Writes the calculation sheet of the worked example (or of the inputs given:
// q20 P tr F surface) as HTML, for checking it in a real spreadsheet.
#include <cstdio>
#include <string>

#include "text/calculation_sheet.h"
#include "text/number_text.h"

int main(int argc, char** argv) {
    using namespace stormflow;
    RunoffInputs in{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};
    if (argc == 6) {
        in = {ParseInputNumber(argv[1]), ParseInputNumber(argv[2]), ParseInputNumber(argv[3]),
              ParseInputNumber(argv[4]), static_cast<SurfaceKind>(std::stoi(argv[5]))};
    }
    std::fputs(SheetHtml(WriteCalculation(in, ComputeRunoff(in))).c_str(), stdout);
}
