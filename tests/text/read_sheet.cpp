// Reads a sheet back from a file as the window reads the clipboard (HTML if
// the file's name ends in .html), a single calculation's or a collector's,
// and prints its inputs and what the check says. With the sheet's own text as a second file, it also says whether
// the sheet worked out again from the inputs read is that text, line for
// line. Exits 0 only if the sheet is read, every value agrees and the lines
// are the same.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "text/calculation_sheet.h"
#include "text/collector/reader.h"
#include "text/sheet_check.h"
#include "text/collector/sheet.h"

namespace {

std::string Contents(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace stormflow;
    if (argc < 2) return 2;
    const bool html = std::string_view(argv[1]).ends_with(".html") || std::string_view(argv[1]).ends_with(".htm");
    const std::string pasted = Contents(argv[1]);
    if (IsCollectorSheet(pasted, html)) {
        const CollectorReading reading = ReadCollectorSheet(pasted, html);
        if (!reading.sheet) {
            std::printf("%s: %s\n", argv[1], reading.reason.c_str());
            return 1;
        }
        const PastedCollector& sheet = *reading.sheet;
        const SheetCheck check = CheckCollectorSheet(sheet);
        const ReadCollector read = ReadCollectorTable(sheet.inputs, sheet.rows);
        const bool sameLines =
            argc < 3 || SheetText(WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows), read.sheetForm)) == Contents(argv[2]);
        std::printf("%s: %s %s %s %s %s, %zu sections; %s%s\n", argv[1], sheet.inputs.q20.c_str(), sheet.inputs.P.c_str(),
                    sheet.inputs.tcon.c_str(), sheet.inputs.lcan.c_str(), sheet.inputs.vcan.c_str(), sheet.rows.size(),
                    CheckMessage(check).c_str(), sameLines ? "" : "; the lines differ");
        return check.Agrees() && sameLines ? 0 : 1;
    }
    const SheetReading reading = ReadSheet(pasted, html);
    if (!reading.sheet) {
        std::printf("%s: %s\n", argv[1], reading.reason.c_str());
        return 1;
    }
    const PastedSheet& sheet = *reading.sheet;
    std::string inputs = sheet.inputTexts[0] + " " + sheet.inputTexts[1] + " " + sheet.inputTexts[2];
    if (sheet.mix) {
        for (double area : sheet.mix->areas) inputs += " " + ExactDocumentNumber(area).plain;
    } else {
        inputs += " " + sheet.inputTexts[3] + " " + std::to_string(static_cast<int>(sheet.surface));
    }
    try {
        const RunoffInputs in = PastedInputs(sheet);
        const RunoffResults results = PastedResults(sheet, in);
        const SheetCheck check = CheckSheet(sheet, in, results);
        const bool sameLines = argc < 3 || SheetText(WriteCalculation(in, results, sheet.mix)) == Contents(argv[2]);
        std::printf("%s: %s; %s%s\n", argv[1], inputs.c_str(), CheckMessage(check).c_str(), sameLines ? "" : "; the lines differ");
        return check.Agrees() && sameLines ? 0 : 1;
    } catch (const ArithmeticFault& fault) {
        std::printf("%s: %s; %s\n", argv[1], inputs.c_str(), fault.what());
        return 1;
    }
}
