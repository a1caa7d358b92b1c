#include "text/written_mix.h"

#include <algorithm>

#include "text/exact_decimal.h"
#include "text/formula_text.h"

namespace stormflow {

namespace {

// Beyond this many decimals the numbers are written exactly.
constexpr int kMaxDecimals = kMaxRoundedDecimals;

double Read(const DocumentNumber& number) { return ReadDocumentNumber(number); }

}  // namespace

DocumentNumber MixAreaNumber(const SurfaceMix& mix) {
    int decimals = 0;
    for (const double area : mix.areas) decimals = std::max(decimals, WrittenDecimals(ExactDocumentNumber(area).plain));
    const double F = MixArea(mix);
    if (decimals > kMaxDecimals) return ExactDocumentNumber(F);
    return RoundedDocumentNumber(F, decimals);
}

std::optional<WrittenMixNumbers> WriteMixNumbers(const SurfaceMix& mix, double A, double zmid, int zmidDecimals,
                                                 RoundingCheck check) {
    const bool clearOfTie = check == RoundingCheck::ClearOfTie;
    const bool checked = check != RoundingCheck::None;
    WrittenMixNumbers written;
    // The products, their sum and the quotient are a few written decimals put
    // through the four operations, which doubles judge surely: each stands
    // clear of a tie whatever the check, for by hand a tie rounds away. Only
    // the program's own Zmid, which no one works by hand, may be let to round.
    written.zmid = RoundedDocumentNumber(zmid, zmidDecimals);
    if (checked && !RoundsToWritten(zmid, zmidDecimals, written.zmid, clearOfTie)) return std::nullopt;
    written.area = MixAreaNumber(mix);
    // With as many decimals as Zi and Fi have together, a product is exact.
    int exactDecimals = 0;
    for (int k = 1; k <= kMixPartCount; ++k) {
        const auto which = static_cast<MixPart>(k);
        if (mix.AreaOf(which) == 0.0) continue;
        const SurfaceKind kind = KindOf(which);
        WrittenMixPart part{which, ExactDocumentNumber(mix.AreaOf(which)), ZmidNumber(kind, ZmidForSurface(kind, A)), {}};
        exactDecimals = std::max(exactDecimals, WrittenDecimals(part.area.plain) + WrittenDecimals(part.zmid.plain));
        written.parts.push_back(std::move(part));
    }
    // Written anyway, the products need exactDecimals: within kMaxDecimals for
    // every mix whose areas keep to their limit.
    for (int decimals = 2; decimals <= kMaxDecimals; ++decimals) {
        bool checksOut = true;
        // The reviewer's sum of the written products, exact to its last digit.
        std::string sum = "0";
        for (WrittenMixPart& part : written.parts) {
            const double product = MixProduct(mix, part.part, A);
            // Never finer than the exact product of the written Zi and Fi, which
            // that many decimals write whole; past them a double's last bits show.
            const int own = std::min(decimals, WrittenDecimals(part.area.plain) + WrittenDecimals(part.zmid.plain));
            // Zeros at the end dropped, as every number of the sheet: a spreadsheet shows them as written.
            part.product = RoundedDocumentNumber(product, own);
            checksOut = checksOut && RoundsToWritten(product, own, part.product, true);
            sum = AddPlainDecimals(sum, part.product.plain);
        }
        const std::optional<std::string> rounded = RoundPlainDecimal(sum, decimals);
        written.productSum = PlainDocumentNumber(rounded.value_or(sum));
        checksOut = checksOut && rounded &&
                    RoundsToWritten(Read(written.productSum) / Read(written.area), zmidDecimals, written.zmid, true);
        if (checksOut || (!checked && decimals >= exactDecimals)) return written;
        if (decimals >= exactDecimals) break;
    }
    return std::nullopt;
}

}  // namespace stormflow
