// Arbitrary bytes as the clipboard's text (or, with the first byte odd, its
// HTML): reading them as a sheet, and as a collector's sheet, must end in a
// sheet or a reason, never in a crash or a hang; a sheet read must check
// against the calculation, or fault as the calculation does. Read as a
// block of cells pasted into the collector's table, they must give a block
// that reads back as itself once copied, or a reason. Read as a collector's
// file, they must give a table that reads back as itself once saved again,
// or a reason.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/cell_block.h"
#include "text/collector/file.h"
#include "text/collector/reader.h"
#include "text/sheet_check.h"
#include "text/collector/blocks.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "sheet_reader_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stormflow;
    if (size == 0) return 0;
    const bool html = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const CollectorReading collector = ReadCollectorSheet(text, html);
    if (!collector.sheet && collector.reason.empty()) Fail("no collector's sheet and no reason");
    if (collector.sheet) {
        const SheetCheck check = CheckCollectorSheet(*collector.sheet);
        if (check.compared != static_cast<int>(collector.sheet->coefficients.size() + collector.sheet->cells.size())) {
            Fail("a collector's value not compared");
        }
        if (CheckMessage(check).empty()) Fail("no message for a collector");
    }
    const BlockReading block = ReadCellBlock(text, html);
    if (!block.block && block.reason.empty()) Fail("no block and no reason");
    if (block.block) {
        const BlockReading again = ReadCellBlock(CellBlockText(*block.block), false);
        if (!again.block || *again.block != *block.block) Fail("a block copied does not read back");
        const PastedBlock pasted = PasteCellBlock({SectionTexts{"1–2", "", "", SlopeClass::Below001, {}}}, 0, kNameColumn, *block.block);
        if (pasted.rows.size() != block.block->size()) Fail("a pasted block's rows miscounted");
        ReadCollectorTable({"80", "1", "5", "0", ""}, pasted.rows);
    }
    const CollectorFileReading file = ReadCollectorFile(text);
    if (!file.file && file.reason.empty()) Fail("no collector's file and no reason");
    if (file.file) {
        const CollectorFileReading again = ReadCollectorFile(CollectorFileHtml(file.file->inputs, file.file->rows, nullptr, "—"));
        if (!again.file || again.file->rows != file.file->rows || again.file->inputs.q20 != file.file->inputs.q20) {
            Fail("a collector's file saved again does not read back");
        }
    }
    const SheetReading reading = ReadSheet(text, html);
    if (!reading.sheet) {
        if (reading.reason.empty()) Fail("no sheet and no reason");
        return 0;
    }
    if (!reading.reason.empty()) Fail("a sheet with a reason");
    try {
        const RunoffInputs in = PastedInputs(*reading.sheet);
        const RunoffResults results = PastedResults(*reading.sheet, in);
        const SheetCheck check = CheckSheet(*reading.sheet, in, results);
        if (check.compared != static_cast<int>(reading.sheet->values.size())) Fail("a value not compared");
        if (CheckMessage(check).empty()) Fail("no message");
    } catch (const ArithmeticFault&) {
    }
    return 0;
}
