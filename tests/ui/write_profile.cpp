// Writes the profile of a collector's main path as PDF, SVG and DXF, for
// checking them in the programs that read them: write_profile OUT.pdf
// OUT.svg [HORIZONTAL VERTICAL [SHEET]] (the DXF beside the SVG, as
// OUT.dxf), the collector read from standard input as
// tests/text/typed_collector.h reads it; the scales 1000 and 100 where not
// given; the sheet A3, or A4 or A1.

#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "calc/collector/profile_path.h"
#include "tests/text/typed_collector.h"
#include "text/collector/profile_dxf.h"
#include "text/collector/profile_svg.h"
#include "text/collector/sheet.h"
#include "ui/collector/profile_pdf.h"

int main(int argc, char** argv) {
    using namespace stormflow;
    QGuiApplication app(argc, argv);
    if (argc < 3) return 2;
    const auto [in, rows] = tools::ReadTypedCollector(std::cin);
    const CollectorResult result = ComputeCollector(in, rows);
    const std::vector<WrittenTableRow> sheet = SectionRows(WriteCollector(in, rows, result));
    const ProfileScales scales{argc > 4 ? std::stoi(argv[3]) : 1000, argc > 4 ? std::stoi(argv[4]) : 100};
    const std::string sheetName = argc > 5 ? argv[5] : "A3";
    const QPageSize::PageSizeId page = sheetName == "A4" ? QPageSize::A4 : sheetName == "A1" ? QPageSize::A1 : QPageSize::A3;
    const std::vector<std::size_t> path = PathDown(rows, result, *MainHead(rows, result));
    const ProfileDrawing drawing = DrawProfile(rows, result, sheet, path, scales);
    const ui::ProfilePdf pdf = ui::WriteProfilePdf(
        [&](double width) { return ProfileSheets(rows, result, sheet, path, scales, width); }, QString::fromLocal8Bit(argv[1]), page);
    std::ofstream(argv[2], std::ios::binary) << ProfileSvg(drawing);
    std::string dxf = argv[2];
    dxf.replace(dxf.size() - 3, 3, "dxf");
    std::ofstream(dxf, std::ios::binary) << ProfileDxf(drawing);
    std::printf("%s: %d pages\n", drawing.heading.c_str(), pdf.pages);
    return pdf.written ? 0 : 1;
}
