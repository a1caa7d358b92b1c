// Writes the calculation sheet of the worked example (or of the inputs given:
// q20 P tr F surface, or q20 P tr and the seven areas of a mix) as HTML, or
// with --text as the plain text that goes with it, for checking it in a real
// office program.
#include <cstdio>
#include <string>
#include <string_view>

#include "text/calculation_sheet.h"
#include "text/number_text.h"

int main(int argc, char** argv) {
    using namespace stormflow;
    const bool text = argc > 1 && std::string_view(argv[1]) == "--text";
    char** args = argv + (text ? 2 : 1);
    const int count = argc - (text ? 2 : 1);
    RunoffInputs in{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};
    std::optional<SurfaceMix> mix;
    RunoffResults results{};
    // The parts' areas, in their order: seven (roofs and asphalt together as roofs) or eight.
    if (count == 3 + kMixPartCount - 1 || count == 3 + kMixPartCount) {
        mix.emplace();
        for (int k = 1; k <= count - 3; ++k) mix->SetArea(static_cast<MixPart>(k), ParseInputNumber(args[2 + k]));
        in = {ParseInputNumber(args[0]), ParseInputNumber(args[1]), ParseInputNumber(args[2]), MixArea(*mix),
              SurfaceKind::Lawn};
        results = ComputeRunoff(in, *mix);
    } else {
        if (count == 5) {
            in = {ParseInputNumber(args[0]), ParseInputNumber(args[1]), ParseInputNumber(args[2]),
                  ParseInputNumber(args[3]), static_cast<SurfaceKind>(std::stoi(args[4]))};
        }
        results = ComputeRunoff(in);
    }
    const WrittenCalculation calc = WriteCalculation(in, results, mix);
    std::fputs((text ? SheetText(calc) : SheetHtml(calc)).c_str(), stdout);
}
