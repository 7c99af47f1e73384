// Square roots: the integer square root of the radicand scaled by 10^(2P), so the result is the
// true root truncated to P fraction digits.
#include <algorithm>

#include "engine/big_number.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"

CBigNumber CBigNumber::SquareRoot() const {
    if (m_bNegative && !IsZero()) {
        return CBigNumber(0);  // the calculator asks before it passes a negative radicand
    }
    const std::int64_t fracDigits = std::max<std::int64_t>(m_nPrecision, 0);
    engine::RequireRoomForDigits(static_cast<double>(fracDigits) +
                                 static_cast<double>(IntDigitCount()) / 2 + 1);
    const engine::ScaledNatural s = engine::ToScaledNatural(*this);
    // floor(sqrt(floor(a))) = floor(sqrt(a)), so digits beyond the scaled radicand may go first.
    const std::int64_t shift = 2 * fracDigits - s.scale;
    const engine::natural::Natural radicand =
        shift >= 0 ? engine::natural::ShiftLeftDigits(s.value, shift)
                   : engine::natural::ShiftRightDigits(s.value, -shift);
    CBigNumber result;
    result.Assign(
        engine::FromScaledNatural(engine::natural::SquareRoot(radicand), fracDigits, false));
    result.m_nPrecision = m_nPrecision;
    return result;
}
