// Each part of the core beside its floor: the calculation beside the bare
// formulas, the number texts beside std::from_chars and std::to_chars. After
// the runs the ratios are printed against their goals.

#include <benchmark/benchmark.h>

#include "calc/collector/profile_path.h"
#include "text/collector/profile_drawing.h"
#include "text/collector/profile_dxf.h"
#include "text/collector/profile_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "calc/runoff.h"
#include "text/calculation_sheet.h"
#include "text/collector/reader.h"
#include "text/pasted_text.h"
#include "text/sheet_check.h"
#include "text/number_text.h"
#include "text/result_report.h"
#include "text/collector/sheet.h"

namespace {

using namespace stormflow;

const std::array<RunoffInputs, 6> kInputs{{
    {80, 1, 20, 10, SurfaceKind::RoofOrAsphalt},
    {80, 0.5, 10, 2.5, SurfaceKind::Lawn},
    {80, 2, 5, 1, SurfaceKind::BlockStoneOrBlackCrushedStone},
    {120, 5, 3, 1, SurfaceKind::RoofOrAsphalt},
    {95.5, 0.33, 15, 0.75, SurfaceKind::Cobblestone},
    {60, 3, 7, 42, SurfaceKind::GravelPath},
}};

const std::array<std::string, 8> kTexts{"80", "0.5", "20", "10", "2.5E-1", "1234.5678", "0.33", "-7"};

const std::array<double, 8> kValues{726.054155, 471.93520, 542.7255, 0.47123, 871.265, 12.999, -3.456, 28.51};

// The formulas with the same library calls and no checks.
RunoffResults BareFormulas(const RunoffInputs& in) {
    const double n = in.P < 1.0 ? 0.59 : 0.71;
    const double beta = in.P < 1.0 ? 0.7 : 0.65;
    const double b = std::log(in.P) / std::log(150.0) + 1.0;
    const double A = (std::pow(20.0, n) * in.q20) * std::pow(b, 1.54);
    const double zmid = ZmidForSurface(in.surface, A);
    const double qr = ((std::pow(A, 1.2) * zmid) * in.F) / std::pow(in.tr, n * 1.2 - 0.1);
    return {n, beta, A, zmid, qr};
}

void BM_ComputeRunoff(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeRunoff(kInputs[i++ % kInputs.size()]));
}
BENCHMARK(BM_ComputeRunoff);

void BM_BareFormulas(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BareFormulas(kInputs[i++ % kInputs.size()]));
}
BENCHMARK(BM_BareFormulas);

class KeepingSink : public ResultSink {
public:
    void SetResultLine(int row, const std::string& text) override { lines[static_cast<std::size_t>(row - 1)] = text; }
    std::string ReadDurationText() const override { return "20"; }
    std::array<std::string, kResultRowCount> lines;
};

void BM_WriteResultReport(benchmark::State& state) {
    const RunoffResults results = ComputeRunoff(kInputs[0]);
    KeepingSink sink;
    for (auto _ : state) {
        WriteResultReport(results, sink);
        benchmark::DoNotOptimize(sink.lines);
    }
}
BENCHMARK(BM_WriteResultReport);

// What one copy of the calculation costs: the sheet in both forms. It is made
// only when asked for, never on a calculation.
void BM_CalculationSheet(benchmark::State& state) {
    const RunoffResults results = ComputeRunoff(kInputs[0]);
    for (auto _ : state) {
        const WrittenCalculation sheet = WriteCalculation(kInputs[0], results);
        benchmark::DoNotOptimize(SheetText(sheet));
        benchmark::DoNotOptimize(SheetHtml(sheet));
    }
}
BENCHMARK(BM_CalculationSheet);

// The same for a drained area of all seven kinds with areas of four
// decimals, whose Zmid is written with as many decimals as its lines need.
void BM_MixedAreaSheet(benchmark::State& state) {
    SurfaceMix mix;
    for (int k = 1; k <= kMixPartCount; ++k) mix.SetArea(static_cast<MixPart>(k), 1.2345 * k);
    const RunoffInputs in{80, 1, 20, MixArea(mix), SurfaceKind::Lawn};
    const RunoffResults results = ComputeRunoff(in, mix);
    for (auto _ : state) {
        const WrittenCalculation sheet = WriteCalculation(in, results, mix);
        benchmark::DoNotOptimize(SheetText(sheet));
        benchmark::DoNotOptimize(SheetHtml(sheet));
    }
}
BENCHMARK(BM_MixedAreaSheet);

// Pasting a sheet back: reading its HTML and checking every value.
void BM_ReadAndCheckSheet(benchmark::State& state) {
    const RunoffResults results = ComputeRunoff(kInputs[0]);
    const std::string html = SheetHtml(WriteCalculation(kInputs[0], results));
    for (auto _ : state) {
        const SheetReading reading = ReadSheet(html, true);
        const RunoffInputs in = PastedInputs(*reading.sheet);
        benchmark::DoNotOptimize(CheckSheet(*reading.sheet, in, PastedResults(*reading.sheet, in)));
    }
}
BENCHMARK(BM_ReadAndCheckSheet);

// A clipboard at the limit of what is read, no sheet in it: how long the
// refusal takes, for texts made to be slow. Each must stay under 100 ms.
struct HostileText {
    const char* name;
    std::string unit;  // repeated up to the limit
    bool html;
};
const std::array<HostileText, 7> kHostileTexts{{
    {"nested HTML", "<div><table><tr><td>", true},
    {"ampersands as HTML", "&", true},
    {"entities without their ends", "&amp&#1234&#x", true},
    {"comments that never end", "<!--", true},
    {"styles that never end", "<style></s", true},
    {"the title again and again", "Расчет расхода дождевых вод Исходные данные q20 — ", false},
    {"ampersands as text", "&", false},
}};

void BM_RefuseTextAtTheLimit(benchmark::State& state) {
    const HostileText& hostile = kHostileTexts[static_cast<std::size_t>(state.range(0))];
    std::string text;
    while (text.size() + hostile.unit.size() <= kPastedTextLimit) text += hostile.unit;
    state.SetLabel(hostile.name);
    for (auto _ : state) benchmark::DoNotOptimize(ReadSheet(text, hostile.html));
}
BENCHMARK(BM_RefuseTextAtTheLimit)->DenseRange(0, static_cast<int>(kHostileTexts.size()) - 1)->Unit(benchmark::kMillisecond);

// A collector of 500 sections, a tree with branches.
std::vector<Section> Collector500Sections() {
    std::vector<Section> rows;
    for (int node = 1; node <= 500; ++node) {
        SurfaceMix area;
        area.SetArea(static_cast<MixPart>(node % kMixPartCount + 1), 0.25 * (node % 9 + 1));
        area.SetArea(MixPart::Roofs, 0.1 * (node % 5 + 1));
        const int down = node == 1 ? 0 : node - 1 - node % 4;
        rows.push_back({std::to_string(node) + "–" + std::to_string(std::max(down, 0)), 50.0 + node % 70, 0.8 + 0.01 * (node % 50),
                        static_cast<SlopeClass>(node % 3), area});
    }
    return rows;
}
const CollectorInputs kCollectorRain{80, 1, 5, 100, 0.8};

// Worked out whole: what one edited cell costs, since the table calculates
// again from its rows.
void BM_Collector500Sections(benchmark::State& state) {
    const std::vector<Section> rows = Collector500Sections();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeCollector(kCollectorRain, rows));
}
BENCHMARK(BM_Collector500Sections)->Unit(benchmark::kMillisecond);

// The same tree with a pipe in every section, each diameter chosen with the
// flow it gives: what an edit costs the model once sections have pipes.
void BM_Collector500SectionsWithPipes(benchmark::State& state) {
    std::vector<Section> rows = Collector500Sections();
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r].pipeSlope = 0.002 + 0.0005 * static_cast<double>(r % 7);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeCollector(kCollectorRain, rows));
}
BENCHMARK(BM_Collector500SectionsWithPipes)->Unit(benchmark::kMillisecond);

// The same tree with the ground level at every well: each slope proposed
// with its diameter, the inverts laid from the heads down.
void BM_Collector500SectionsWithLevels(benchmark::State& state) {
    std::vector<Section> rows = Collector500Sections();
    std::map<std::string, double> ground{{"0", 100.0}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SectionNodes nodes = *ParseSectionName(rows[r].name);
        ground[nodes.from] = ground[nodes.to] + 0.0001 * static_cast<double>(r % 60) * rows[r].length;
        rows[r].groundStart = ground[nodes.from];
        if (nodes.to == "0") rows[r].groundEnd = 100.0;
    }
    CollectorInputs rain = kCollectorRain;
    rain.depths.least = 1.6;
    // Within Hmax where the benchmark's argument says so: each diameter tried for its end.
    if (state.range(0) == 1) {
        rain.depths.greatest = 4;
        rain.slopes = SlopeRule::SmallestWithinHmax;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ComputeCollector(rain, rows));
}
BENCHMARK(BM_Collector500SectionsWithLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A main collector of 500 sections in one line, with the ground at every
// well: its profile's drawing, as the window makes it after an edit, and
// its SVG.
struct Line500 {
    std::vector<Section> rows;
    CollectorResult result;
    std::vector<WrittenTableRow> sheet;
    std::vector<std::size_t> path;
};
const Line500& Collector500InALine() {
    static const Line500 line = [] {
        Line500 made;
        double ground = 100;
        for (int node = 500; node >= 1; --node) {
            SurfaceMix area;
            area.SetArea(MixPart::Roofs, 0.2 + 0.01 * (node % 7));
            Section row{std::to_string(node) + "–" + std::to_string(node - 1), 40.0 + node % 60, 1, static_cast<SlopeClass>(node % 3), area};
            row.groundStart = ground + 0.0001 * (node % 50) * row.length;
            if (node == 1) row.groundEnd = ground;
            made.rows.push_back(row);
        }
        // Each well's level from the outlet up, as typed.
        for (std::size_t r = made.rows.size(); r-- > 0;) {
            if (r + 1 < made.rows.size()) made.rows[r].groundStart = *made.rows[r + 1].groundStart + 0.0001 * static_cast<double>(r % 50) * made.rows[r].length;
        }
        CollectorInputs rain = kCollectorRain;
        rain.depths.least = 1.6;
        made.result = ComputeCollector(rain, made.rows);
        made.sheet = SectionRows(WriteCollector(rain, made.rows, made.result));
        made.path = PathDown(made.rows, made.result, *MainHead(made.rows, made.result));
        return made;
    }();
    return line;
}

void BM_ProfileOf500Sections(benchmark::State& state) {
    const Line500& line = Collector500InALine();
    state.SetLabel(std::to_string(line.path.size()) + " sections on the path");
    for (auto _ : state) benchmark::DoNotOptimize(DrawProfile(line.rows, line.result, line.sheet, line.path));
}
BENCHMARK(BM_ProfileOf500Sections)->Unit(benchmark::kMillisecond);

void BM_ProfileSvgOf500Sections(benchmark::State& state) {
    const Line500& line = Collector500InALine();
    const ProfileDrawing drawing = DrawProfile(line.rows, line.result, line.sheet, line.path);
    for (auto _ : state) benchmark::DoNotOptimize(ProfileSvg(drawing));
}
BENCHMARK(BM_ProfileSvgOf500Sections)->Unit(benchmark::kMillisecond);

void BM_ProfileDxfOf500Sections(benchmark::State& state) {
    const Line500& line = Collector500InALine();
    const ProfileDrawing drawing = DrawProfile(line.rows, line.result, line.sheet, line.path);
    for (auto _ : state) benchmark::DoNotOptimize(ProfileDxf(drawing));
}
BENCHMARK(BM_ProfileDxfOf500Sections)->Unit(benchmark::kMillisecond);

// Its sheet's cells alone: what the window shows after each edit.
void BM_CollectorCells500Sections(benchmark::State& state) {
    const std::vector<Section> rows = Collector500Sections();
    const CollectorResult result = ComputeCollector(kCollectorRain, rows);
    for (auto _ : state) benchmark::DoNotOptimize(WriteCollector(kCollectorRain, rows, result));
}
BENCHMARK(BM_CollectorCells500Sections)->Unit(benchmark::kMillisecond);

// Its sheet, text and HTML: what Ctrl+Shift+C costs.
void BM_CollectorSheet500Sections(benchmark::State& state) {
    const std::vector<Section> rows = Collector500Sections();
    const CollectorResult result = ComputeCollector(kCollectorRain, rows);
    for (auto _ : state) {
        const WrittenCalculation sheet = WriteCollector(kCollectorRain, rows, result);
        benchmark::DoNotOptimize(SheetText(sheet));
        benchmark::DoNotOptimize(SheetHtml(sheet));
    }
}
BENCHMARK(BM_CollectorSheet500Sections)->Unit(benchmark::kMillisecond);

// Its sheet read back and checked, as Ctrl+Shift+V does: the HTML, the larger form.
void BM_ReadCollectorSheet500Sections(benchmark::State& state) {
    const std::vector<Section> rows = Collector500Sections();
    const std::string html = SheetHtml(WriteCollector(kCollectorRain, rows, ComputeCollector(kCollectorRain, rows)));
    state.SetLabel(std::to_string(html.size() / 1024) + " KB");
    for (auto _ : state) {
        const CollectorReading reading = ReadCollectorSheet(html, true);
        if (!reading.sheet) state.SkipWithError(reading.reason.c_str());
        benchmark::DoNotOptimize(CheckCollectorSheet(*reading.sheet));
    }
}
BENCHMARK(BM_ReadCollectorSheet500Sections)->Unit(benchmark::kMillisecond);

void BM_ParseInputNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ParseInputNumber(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(BM_ParseInputNumber);

void BM_FromChars(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = kTexts[i++ % kTexts.size()];
        double value = 0;
        std::from_chars(t.data(), t.data() + t.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FromChars);

void BM_FormatResultNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FormatResultNumber(kValues[i++ % kValues.size()]));
}
BENCHMARK(BM_FormatResultNumber);

void BM_ToCharsTwoDecimals(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, kValues[i++ % kValues.size()],
                                    std::chars_format::fixed, 2);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_ToCharsTwoDecimals);

// Prints as the console does and keeps each benchmark's CPU time per
// iteration: the median where the runs were repeated.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                nanoseconds[name] = run.GetAdjustedCPUTime();
                fromMedian.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !fromMedian.count(name)) {
                nanoseconds[name] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> nanoseconds;
    std::set<std::string> fromMedian;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Goal { const char* measured; const char* floor; double limit; };
    const Goal goals[] = {
        {"BM_ComputeRunoff", "BM_BareFormulas", 1.3},
        {"BM_ParseInputNumber", "BM_FromChars", 2.0},
        {"BM_FormatResultNumber", "BM_ToCharsTwoDecimals", 2.0},
    };
    bool allMet = true;
    std::printf("\n%-24s %-24s %8s %8s\n", "measured", "floor", "ratio", "goal");
    for (const Goal& g : goals) {
        const auto m = reporter.nanoseconds.find(g.measured);
        const auto f = reporter.nanoseconds.find(g.floor);
        if (m == reporter.nanoseconds.end() || f == reporter.nanoseconds.end()) continue;
        const double ratio = m->second / f->second;
        allMet = allMet && ratio <= g.limit;
        std::printf("%-24s %-24s %8.2f %8.2f %s\n", g.measured, g.floor, ratio, g.limit,
                    ratio <= g.limit ? "met" : "MISSED");
    }
    return allMet ? 0 : 2;
}
