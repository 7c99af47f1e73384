// Square roots: the integer square root of the radicand scaled by 10^(2P), so the result is the
// true root truncated to P fraction digits.
#include <algorithm>
#include <utility>

#include "engine/big_number.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"

namespace {

// floor(abs(x) 10^(2 fracDigits)); floor(sqrt(floor(a))) = floor(sqrt(a)), so digits beyond it
// may go first. x's own limbs are freed on return.
engine::natural::Natural Radicand(const CBigNumber& x, std::int64_t fracDigits) {
    const engine::ScaledNatural s = engine::ToScaledNatural(x);
    const std::int64_t shift = 2 * fracDigits - s.scale;
    return shift >= 0 ? engine::natural::ShiftLeftDigits(s.value, shift)
                      : engine::natural::ShiftRightDigits(s.value, -shift);
}

}  // namespace

CBigNumber CBigNumber::SquareRoot() const {
    if (m_bNegative && !IsZero()) {
        return CBigNumber(0);  // the calculator asks before it passes a negative radicand
    }
    const std::int64_t fracDigits = std::max<std::int64_t>(m_nPrecision, 0);
    engine::RequireRoomForDigits(static_cast<double>(fracDigits) +
                                 static_cast<double>(IntDigitCount()) / 2 + 1);
    engine::natural::Natural radicand = Radicand(*this, fracDigits);
    CBigNumber result;
    result.Assign(engine::FromScaledNatural(engine::natural::SquareRoot(std::move(radicand)),
                                            fracDigits, false));
    result.m_nPrecision = m_nPrecision;
    return result;
}
