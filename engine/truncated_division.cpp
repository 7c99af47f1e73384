#include "engine/truncated_division.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

CBigNumber TruncatedQuotient(const natural::LimbSource& x, std::int64_t xScale,
                             const ScaledNatural& y, std::int64_t fracDigits, bool negative) {
    assert(!y.value.IsZero());
    // q = floor(X * 10^shift / Y); for a negative shift the digits that would be cut anyway go
    // first, since floor(floor(a / 10^k) / b) = floor(a / (10^k * b)).
    const std::int64_t shift = fracDigits + y.scale - xScale;
    natural::Natural quotient;
    if (shift >= 0) {
        natural::DivideShiftedWithRemainder(x, static_cast<std::uint64_t>(shift), y.value,
                                            &quotient, nullptr);
    } else {
        natural::DivideWithRemainder(natural::ShiftRightDigits(natural::ReadWhole(x), -shift),
                                     y.value, &quotient, nullptr);
    }
    return FromScaledNatural(quotient, fracDigits, negative);
}

std::int64_t EndingFracDigits(std::int64_t xScale, const ScaledNatural& y) {
    // Y < 10^d, so log2 Y < d log2 10; the product's rounding is far below one.
    const auto digits = static_cast<double>(natural::DigitCount(y.value));
    const auto log2Bound = static_cast<std::int64_t>(std::ceil(digits * std::log2(10.0)));
    return log2Bound + xScale - y.scale;
}

QuotientPrefix QuotientUpTo(const natural::LimbSource& x, std::int64_t xScale,
                            const ScaledNatural& y, std::int64_t fracDigits) {
    const std::int64_t shift = fracDigits + y.scale - xScale;
    assert(shift >= 0 && !y.value.IsZero());
    QuotientPrefix prefix;
    prefix.fracDigits = fracDigits;
    natural::DivideShiftedWithRemainder(x, static_cast<std::uint64_t>(shift), y.value,
                                        &prefix.digits, &prefix.remainder);
    return prefix;
}

CBigNumber ExtendQuotient(const QuotientPrefix& prefix, const ScaledNatural& y,
                          std::int64_t fracDigits, bool negative) {
    // (q y + r) 10^k / y = q 10^k + r 10^k / y, and r < y.
    assert(fracDigits >= prefix.fracDigits);
    const auto more = static_cast<std::uint64_t>(fracDigits - prefix.fracDigits);
    natural::Natural rest;
    natural::DivideShiftedWithRemainder(prefix.remainder, more, y.value, &rest, nullptr);
    return FromScaledNatural(natural::Add(natural::ShiftLeftDigits(prefix.digits, more), rest),
                             fracDigits, negative);
}

CBigNumber TruncatedRemainder(const ScaledNatural& x, const ScaledNatural& y, bool negative) {
    assert(!y.value.IsZero());
    // Both on the finer of the two scales, so that the remainder is exact.
    const std::int64_t scale = std::max(x.scale, y.scale);
    natural::Natural remainder;
    natural::DivideShiftedWithRemainder(x.value, scale - x.scale,
                                        natural::ShiftLeftDigits(y.value, scale - y.scale), nullptr,
                                        &remainder);
    return FromScaledNatural(remainder, scale, negative);
}

}  // namespace engine
