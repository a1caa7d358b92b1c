/*
 * Runs the result report against a sink that records its lines instead of showing them. The report
 * writes five rows in order: the flow, three flows by slope and the volume. The first four come
 * from the computed results, while the volume also depends on the duration text the sink returns.
 * That is why the tests pass the duration separately from the inputs.
 */
#include "text/result_report.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace stormflow {
namespace {

// Each label ends in a blank and the number brings its own sign place, so a positive value stands
// two blanks after the unit and a negative one a single blank.
const std::string kFlow = "Расход дождевых вод, л/с ";
const std::string kLow = "при уклоне местности <0.01, л/с ";
const std::string kMid = "при уклоне местности >0.01 и <0.03, л/с ";
const std::string kHigh = "при уклоне местности >0.03, л/с ";
const std::string kVolume = "Объем сточных вод max, м3/ливень ";

// Keeps the lines it is given, by row, and reports a duration text it is told.
class RecordingSink : public ResultSink {
public:
    explicit RecordingSink(std::string duration) : duration_(std::move(duration)) {}
    // A second write to a row replaces its text, so only the counter would reveal it.
    void SetResultLine(int row, const std::string& text) override {
        ++writes;
        lines[row] = text;
    }
    std::string ReadDurationText() const override { return duration_; }

    std::map<int, std::string> lines;
    int writes = 0;

private:
    std::string duration_;
};

// Five writes together with five distinct rows in the expected map mean that no row was written
// twice.
std::map<int, std::string> Report(const RunoffInputs& in, const std::string& duration) {
    RecordingSink sink(duration);
    WriteResultReport(ComputeRunoff(in), sink);
    EXPECT_EQ(sink.writes, 5);
    return sink.lines;
}

TEST(WriteResultReport, WorkedExample) {
    const std::map<int, std::string> expected{
        {1, kFlow + " 726.05"}, {2, kLow + " 471.94"}, {3, kMid + " 542.73"},
        {4, kHigh + " 726.05"}, {5, kVolume + " 871.26"},
    };
    // The rows follow from the unrounded flow: 726.054155 · 0.65 = 471.935, shown as 471.94,
    // whereas 726.05 · 0.65 would give 471.93. The volume is 726.054155 · 20 · 60 / 1000, shown as
    // 871.26.
    EXPECT_EQ(Report({80, 1, 20, 10, SurfaceKind::RoofOrAsphalt}, "20"), expected);
}

TEST(WriteResultReport, ZeroAreaGivesZeroOnEveryRow) {
    const std::map<int, std::string> expected{
        {1, kFlow + " 0"}, {2, kLow + " 0"}, {3, kMid + " 0"}, {4, kHigh + " 0"}, {5, kVolume + " 0"},
    };
    EXPECT_EQ(Report({80, 1, 20, 0, SurfaceKind::RoofOrAsphalt}, "20"), expected);
}

TEST(WriteResultReport, NegativeAreaStandsOneBlankAfterTheLabel) {
    const std::map<int, std::string> expected{
        {1, kFlow + "-726.05"}, {2, kLow + "-471.94"}, {3, kMid + "-542.73"},
        {4, kHigh + "-726.05"}, {5, kVolume + "-871.26"},
    };
    EXPECT_EQ(Report({80, 1, 20, -10, SurfaceKind::RoofOrAsphalt}, "20"), expected);
}

TEST(WriteResultReport, FlowBelowOneHasNoLeadingZero) {
    RecordingSink sink("20");
    // The results are given by hand, without ComputeRunoff: 0.47 · 0.65 = 0.3055, shown as .31.
    WriteResultReport({0.71, 0.65, 100, 0.32, 0.47}, sink);
    EXPECT_EQ(sink.lines[1], kFlow + " .47");
    EXPECT_EQ(sink.lines[2], kLow + " .31");
}

// The edited text reads as 10, since blanks between digits are skipped, and halves the volume. The
// flows keep the 20 minutes they were computed with.
TEST(WriteResultReport, VolumeReadsTheDurationTextAgain) {
    const RunoffInputs in{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};
    const auto asComputed = Report(in, "20");
    const auto edited = Report(in, " 1 0 мин");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(edited.at(row), asComputed.at(row));
    EXPECT_EQ(edited.at(5), kVolume + " 435.63");
}

TEST(WriteResultReport, FaultInTheVolumeRowLeavesTheRowsBeforeIt) {
    const RunoffResults results = ComputeRunoff({80, 1, 20, 10, SurfaceKind::RoofOrAsphalt});
    // For the second text, 726 · 1e306 is about 7.3e308, past the largest double of about 1.8e308.
    for (const char* duration : {"1e400", "1e306"}) {  // unreadable, then a volume too large
        RecordingSink sink(duration);
        try {
            WriteResultReport(results, sink);
            ADD_FAILURE() << "no fault for duration " << duration;
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::Overflow);
        }
        EXPECT_EQ(sink.writes, 4) << duration;
        EXPECT_EQ(sink.lines[4], kHigh + " 726.05");
        // Looking the row up with count does not create it, as the index operator would.
        EXPECT_EQ(sink.lines.count(5), 0u);
    }
}

}  // namespace
}  // namespace stormflow
