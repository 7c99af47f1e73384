#pragma once
// Exact truncating division of scaled naturals on the limb layer: one natural division each.

#include <cstdint>

#include "engine/big_number.h"
#include "engine/scaled_natural.h"

namespace engine {

// The dividends below are x = X 10^-xScale, their limbs X read from a source (PairLimbs), so that
// the division reads them a block at a time.

// x / y truncated toward zero to fracDigits fraction digits (any sign), negative as given unless
// zero. y must not be zero.
CBigNumber TruncatedQuotient(const natural::LimbSource& x, std::int64_t xScale,
                             const ScaledNatural& y, std::int64_t fracDigits, bool negative);

// The fraction digits within which x / y ends, if it ends at all (any sign). With x = X 10^-sx and
// y = Y 10^-sy, X / Y ends exactly when Y's part prime to 10 divides X, and then within
// max(v2(Y), v5(Y)) <= log2 Y fraction digits; the count here is that bound, plus sx - sy.
std::int64_t EndingFracDigits(std::int64_t xScale, const ScaledNatural& y);

// The leading digits of a quotient that may end early, and what is left of the division.
struct QuotientPrefix {
    natural::Natural digits;     // x / y truncated to fracDigits fraction digits, no point
    natural::Natural remainder;  // zero exactly when they are all of x / y
    std::int64_t fracDigits = 0;
};
// x / y to fracDigits fraction digits; requires fracDigits >= xScale - y.scale, y not zero.
QuotientPrefix QuotientUpTo(const natural::LimbSource& x, std::int64_t xScale,
                            const ScaledNatural& y, std::int64_t fracDigits);
// The prefix carried on to fracDigits >= prefix.fracDigits fraction digits, negative as given
// unless zero: the same digits as TruncatedQuotient.
CBigNumber ExtendQuotient(const QuotientPrefix& prefix, const ScaledNatural& y,
                          std::int64_t fracDigits, bool negative);

// x - trunc(x / y) * y, negative as given unless zero. y must not be zero.
CBigNumber TruncatedRemainder(const ScaledNatural& x, const ScaledNatural& y, bool negative);

}  // namespace engine
