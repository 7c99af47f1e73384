#include "engine/truncated_division.h"

#include <algorithm>

namespace engine {

CBigNumber TruncatedQuotient(const ScaledNatural& x, const ScaledNatural& y,
                             std::int64_t fracDigits, bool negative) {
    // q = floor(x.value * 10^shift / y.value); for a negative shift the digits that would be cut
    // anyway go first, since floor(floor(a / 10^k) / b) = floor(a / (10^k * b)).
    const std::int64_t shift = fracDigits + y.scale - x.scale;
    const natural::Natural dividend = shift >= 0 ? natural::ShiftLeftDigits(x.value, shift)
                                                 : natural::ShiftRightDigits(x.value, -shift);
    natural::Natural quotient;
    natural::DivideWithRemainder(dividend, y.value, &quotient, nullptr);
    return FromScaledNatural(quotient, fracDigits, negative);
}

CBigNumber TruncatedRemainder(const ScaledNatural& x, const ScaledNatural& y, bool negative) {
    // Both on the finer of the two scales, so that the remainder is exact.
    const std::int64_t scale = std::max(x.scale, y.scale);
    natural::Natural remainder;
    natural::DivideWithRemainder(natural::ShiftLeftDigits(x.value, scale - x.scale),
                                 natural::ShiftLeftDigits(y.value, scale - y.scale), nullptr,
                                 &remainder);
    return FromScaledNatural(remainder, scale, negative);
}

}  // namespace engine
