// Arbitrary bytes become four input texts and a surface kind; the whole
// calculation and report must end in an ArithmeticFault or in five lines,
// each its label followed by a number text that reads back as itself. With
// the first byte's high bit set, the fourth text holds the areas of a
// drained area of several kinds instead, as the dialog's boxes read them
// (apart by ';'), and the calculation's sheet is written too.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <algorithm>
#include <string>
#include <string_view>

#include "calc/runoff.h"
#include "text/calculation_sheet.h"
#include "text/surface_mix_text.h"
#include "text/number_text.h"
#include "text/result_report.h"

namespace {

using namespace stormflow;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "runoff_fuzz: %s: '%s'\n", what, detail.c_str());
    std::abort();
}

// Sign position, digits and at most one point with one or two decimals.
bool IsResultNumberText(std::string_view t) {
    if (t.size() < 2 || (t[0] != ' ' && t[0] != '-')) return false;
    const std::size_t point = t.find('.');
    const std::string_view whole = t.substr(1, point == std::string_view::npos ? std::string_view::npos : point - 1);
    for (char c : whole) if (c < '0' || c > '9') return false;
    if (point == std::string_view::npos) return !whole.empty();
    const std::string_view fraction = t.substr(point + 1);
    if (fraction.empty() || fraction.size() > 2 || fraction.back() == '0') return false;
    for (char c : fraction) if (c < '0' || c > '9') return false;
    return whole.empty() || whole[0] != '0';
}

class CheckingSink : public ResultSink {
public:
    explicit CheckingSink(std::string duration) : duration_(std::move(duration)) {}
    void SetResultLine(int row, const std::string& text) override {
        if (row != nextRow_) Fail("row out of order", text);
        ++nextRow_;
        const std::string& label = ResultRowLabel(row);
        if (text.compare(0, label.size(), label) != 0) Fail("line lacks its label", text);
        const std::string number = text.substr(label.size());
        if (!IsResultNumberText(number)) Fail("not a result number", number);
        if (FormatResultNumber(ParseInputNumber(number)) != number) Fail("number does not read back", number);
    }
    std::string ReadDurationText() const override { return duration_; }
    int rowsWritten() const { return nextRow_ - 1; }

private:
    std::string duration_;
    int nextRow_ = 1;
};

// Blanks are skipped anywhere before the number ends, and ignored after it,
// so a blank after every character must not change what a text reads as.
void CheckBlanksDoNotMatter(const std::string& text) {
    std::string spaced;
    for (char c : text) {
        spaced += c;
        spaced += ' ';
    }
    // The bits of the number, sign of zero included, or the fault.
    auto read = [](const std::string& t) -> std::string {
        try {
            return std::to_string(std::bit_cast<std::uint64_t>(ParseInputNumber(t)));
        } catch (const ArithmeticFault& fault) {
            return fault.what();
        }
    };
    if (read(text) != read(spaced)) Fail("blanks changed the number", text);
}

// The parts' eight area texts apart by ';', each read as a box of the dialog reads it;
// none if one of them is no area.
std::optional<SurfaceMix> ReadMix(const std::string& text) {
    SurfaceMix mix;
    std::size_t from = 0;
    for (int k = 1; k <= kMixPartCount; ++k) {
        const std::size_t end = std::min(text.find(';', from), text.size());
        const AreaEntry entry = ReadMixArea(from < text.size() ? std::string_view(text).substr(from, end - from) : "");
        if (!entry.area) return std::nullopt;
        mix.SetArea(static_cast<MixPart>(k), *entry.area);
        from = end + 1;
    }
    return mix;
}

}  // namespace

// Layout: one byte for the surface kind, then the four texts separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto surface = static_cast<SurfaceKind>(data[0] % kSurfaceKindCount + 1);
    std::string texts[4];
    int field = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && field < 3) {
            ++field;
        } else {
            texts[field] += static_cast<char>(data[i]);
        }
    }

    for (const std::string& text : texts) CheckBlanksDoNotMatter(text);

    CheckingSink sink(texts[2]);
    try {
        if (data[0] & 0x80) {
            std::optional<SurfaceMix> mix = ReadMix(texts[3]);
            // What the dialog would not take never reaches the calculation:
            // no area it cannot read, and none the sheet cannot write.
            if (!mix || !MixCanBeTaken(*mix)) return 0;
            const RunoffInputs in{ParseInputNumber(texts[0]), ParseInputNumber(texts[1]), ParseInputNumber(texts[2]),
                                  MixArea(*mix), surface};
            const RunoffResults results = ComputeRunoff(in, *mix);
            WriteResultReport(results, sink);
            const WrittenCalculation written = WriteCalculation(in, results, mix);
            const std::string sheet = SheetText(written);
            if (sheet.empty() || SheetHtml(written).empty()) Fail("no sheet", texts[3]);
            // A number missing from a line leaves its blanks behind: "площадь стока:  га", "=  · 372,49".
            for (const char* gap : {"=  ", ":  ", "·  ", "  ·", "( ", " )"}) {
                if (sheet.find(gap) != std::string::npos) Fail("a number missing from the sheet", texts[3]);
            }
        } else {
            const RunoffInputs in{ParseInputNumber(texts[0]), ParseInputNumber(texts[1]), ParseInputNumber(texts[2]),
                                  ParseInputNumber(texts[3]), surface};
            WriteResultReport(ComputeRunoff(in), sink);
        }
    } catch (const ArithmeticFault&) {
        return 0;
    }
    if (sink.rowsWritten() != kResultRowCount) Fail("report ended early without a fault", texts[0]);
    return 0;
}
