// Prints every value the core computes, bit for bit, for many calculations:
// generated inputs over the method's range (every surface, both sides of
// P = 1, A beside each band bound, tiny, huge, zero and negative areas) and
// the fuzz corpus's inputs given as arguments; every fourth generated one a
// drained area of several kinds. Built for Linux and for Windows;
// scripts/test compares the two outputs: every sheet and result the same,
// and how many calculations agree in every bit.
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "calc/runoff.h"
#include "text/calculation_sheet.h"
#include "text/number_text.h"
#include "text/result_report.h"

namespace {

using namespace stormflow;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// FNV-1a of the sheet's text: the written digits follow from the doubles
// and from the digit choice's own arithmetic.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The inputs, then the values; a drained area of several kinds with its areas.
void Print(const RunoffInputs& in, const std::optional<SurfaceMix>& mix = std::nullopt) {
    std::printf("%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %d", Bits(in.q20), Bits(in.P),
                Bits(in.tr), Bits(in.F), static_cast<int>(in.surface));
    if (mix) {
        for (double area : mix->areas) std::printf(" %016" PRIx64, Bits(area));
    }
    std::printf(":");
    try {
        const RunoffResults r = mix ? ComputeRunoff(in, *mix) : ComputeRunoff(in);
        std::printf(" %016" PRIx64 " %016" PRIx64 " %016" PRIx64, Bits(r.A), Bits(r.Zmid), Bits(r.qr));
        for (int row = 2; row <= kResultRowCount; ++row) std::printf(" %016" PRIx64, Bits(ResultRowValue(row, r, in.tr)));
        std::printf(" sheet %016" PRIx64 "\n", Hash(SheetText(WriteCalculation(in, r, mix))));
    } catch (const ArithmeticFault& fault) {
        std::printf(" fault %s\n", fault.what());
    }
}

// A corpus file as the fuzz target reads it: a byte for the surface, then
// four texts separated by NUL bytes.
void PrintCorpusFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.empty()) return;
    std::string texts[4];
    int field = 0;
    for (std::size_t i = 1; i < data.size(); ++i) {
        if (data[i] == '\0' && field < 3) {
            ++field;
        } else {
            texts[field] += data[i];
        }
    }
    const auto surface = static_cast<SurfaceKind>(static_cast<unsigned char>(data[0]) % kSurfaceKindCount + 1);
    try {
        Print({ParseInputNumber(texts[0]), ParseInputNumber(texts[1]), ParseInputNumber(texts[2]),
               ParseInputNumber(texts[3]), surface});
    } catch (const ArithmeticFault& fault) {
        std::printf("corpus %s: fault %s\n", path, fault.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The generator's own integers, mapped by hand: the standard
    // distributions may differ between libraries.
    std::mt19937_64 rng(20261219);
    auto uniform = [&rng](double from, double to) {
        return from + (to - from) * (static_cast<double>(rng() >> 11) * 0x1.0p-53);
    };
    auto pick = [&rng](int from, int to) { return from + static_cast<int>(rng() % static_cast<std::uint64_t>(to - from + 1)); };
    auto typed = [](double value, int decimals) { return ParseInputNumber(RoundedDocumentNumber(value, decimals).plain); };
    const double bounds[] = {400, 500, 600, 700, 800, 1000, 1200, 1500};
    const double nearBound[] = {-1e-3, -1e-6, 0, 1e-6, 1e-3};
    for (int i = 0; i < 20000; ++i) {
        RunoffInputs in{};
        in.surface = static_cast<SurfaceKind>(pick(1, kSurfaceKindCount));
        in.P = pick(0, 1) ? typed(uniform(0.007, 0.999), pick(2, 4)) : typed(uniform(1, 5), pick(0, 3));
        in.tr = typed(uniform(1, 120), pick(0, 3));
        const int areaKind = pick(0, 9);
        in.F = areaKind == 0 ? 0.0 : typed(std::pow(10.0, uniform(-4, 6)), pick(0, 5)) * (areaKind == 1 ? -1 : 1);
        in.q20 = typed(uniform(20, 200), pick(0, 4));
        if (pick(0, 2) == 0) {
            RunoffInputs unit = in;
            unit.q20 = 1;
            // Typed with nine decimals, so that the inputs themselves do not
            // depend on the platform's last bit.
            in.q20 = typed((bounds[pick(0, 7)] + nearBound[pick(0, 4)]) / ComputeRunoff(unit).A, 9);
        }
        if (i % 4 != 3) {
            Print(in);
            continue;
        }
        // Every fourth a drained area of two kinds or more.
        SurfaceMix mix;
        while (MixPartCount(mix) < 2) {
            for (int k = 1; k <= kMixPartCount; ++k) {
                if (pick(0, 1)) mix.SetArea(static_cast<MixPart>(k), typed(std::pow(10.0, uniform(-2, 4)), pick(0, 4)));
            }
        }
        in.F = MixArea(mix);
        Print(in, mix);
    }
    for (int i = 1; i < argc; ++i) PrintCorpusFile(argv[i]);
}
