#pragma once
// Exact truncating division of scaled naturals on the limb layer: one natural division each.

#include <cstdint>

#include "engine/big_number.h"
#include "engine/scaled_natural.h"

namespace engine {

// x / y truncated toward zero to fracDigits fraction digits (any sign), negative as given unless
// zero. y must not be zero.
CBigNumber TruncatedQuotient(const ScaledNatural& x, const ScaledNatural& y,
                             std::int64_t fracDigits, bool negative);
// x - trunc(x / y) * y, negative as given unless zero. y must not be zero.
CBigNumber TruncatedRemainder(const ScaledNatural& x, const ScaledNatural& y, bool negative);

}  // namespace engine
