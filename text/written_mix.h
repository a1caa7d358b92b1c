#pragma once

// The numbers of a drained area of several kinds of surface as a reviewer
// checks them by hand: each kind's Fi and Zi as read, Zi·Fi rounded, the
// sums, and Zmid = Σ(Zi·Fi) / F. Each written product is Zi·Fi rounded to
// the column's decimals; the written Σ(Zi·Fi) is the sum of the written
// products, the written F the sum of the written Fi; the written Zmid is
// both the program's Zmid rounded and the written quotient rounded.

#include <optional>
#include <vector>

#include "calc/surface_mix.h"
#include "text/number_text.h"

namespace stormflow {

struct WrittenMixPart {
    MixPart part;
    DocumentNumber area, zmid, product;
};

struct WrittenMixNumbers {
    std::vector<WrittenMixPart> parts;  // the parts with an area, in their order
    DocumentNumber area, productSum, zmid;
};

// F as written: the sum of the areas as written, which has the most
// decimals of theirs ("0,1 + 0,2" is 0,3, not the double sum's
// 0,30000000000000004).
DocumentNumber MixAreaNumber(const SurfaceMix& mix);

// How a written number that no one works by hand (the program's A, qr and
// Zmid) must agree with what it rounds. The lines a reviewer works by hand
// from a few written decimals stand clear of a tie under every check.
enum class RoundingCheck {
    ClearOfTie,  // it rounds to it, and clear of a tie
    Rounds,      // it rounds to it
    None,        // written anyway: the last resort, exactly
};

// The numbers with Zmid written to zmidDecimals and the products with the
// fewest decimals with which every line checks out, for the mix's A and
// Zmid; none where no decimals of the products do.
std::optional<WrittenMixNumbers> WriteMixNumbers(const SurfaceMix& mix, double A, double zmid, int zmidDecimals,
                                                 RoundingCheck check);

}  // namespace stormflow
