// Writes the sheet of a collector as HTML, or with --text as plain text, for
// checking it in a real office program; the collector read from standard
// input as tests/text/typed_collector.h reads it. With --block, the block
// the collector's window copies with its heads (Ctrl+Alt+C) of the names,
// l, tp, tr, F and qcal, as HTML. With --a4 or --a3 (after --text, if
// given), in the hydraulic table on landscape pages of that size.
#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "calc/collector/collector.h"
#include "text/calculation_sheet.h"
#include "text/cell_block.h"
#include "text/number_text.h"
#include "text/collector/sheet.h"
#include "tests/text/typed_collector.h"

int main(int argc, char** argv) {
    using namespace stormflow;
    const bool text = argc > 1 && std::string_view(argv[1]) == "--text";
    const bool block = argc > 1 && std::string_view(argv[1]) == "--block";
    SheetForm form = SheetForm::PortraitTables;
    for (int a = 1; a < argc; ++a) {
        if (std::string_view(argv[a]) == "--a4") form = SheetForm::HydraulicTableA4;
        if (std::string_view(argv[a]) == "--a3") form = SheetForm::HydraulicTableA3;
    }
    const auto [in, rows] = tools::ReadTypedCollector(std::cin);
    const WrittenCalculation sheet = WriteCollector(in, rows, ComputeCollector(in, rows), form);
    if (block) {
        CellBlock cells{{"Участок", "lp, м", "tp, мин", "tr, мин", "F, га", "qcal, л/с"}};
        for (const WrittenTableRow& row : SectionRows(sheet)) {
            std::vector<std::string>& line = cells.emplace_back(1, row.name.Plain());
            for (const std::size_t c : {section_cell::kLength, section_cell::kTp, section_cell::kTr, section_cell::kF, section_cell::kQcal}) {
                line.push_back(row.cells.at(c).value);
            }
        }
        std::fputs(CellBlockHtml(cells).c_str(), stdout);
        return 0;
    }
    std::fputs((text ? SheetText(sheet) : SheetHtml(sheet)).c_str(), stdout);
}
