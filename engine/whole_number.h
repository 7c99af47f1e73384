#pragma once
// Whole-number arguments of powers, factorials and combinations.

#include <cstdint>
#include <optional>

#include "engine/big_number.h"

namespace engine {

// abs(x) when x has no fraction digits and abs(x) < 2^64; nullopt otherwise.
std::optional<std::uint64_t> WholeMagnitude(const CBigNumber& x);

// x has no fraction digits and is not negative (a zero of either sign counts).
inline bool IsWholeNonNegative(const CBigNumber& x) {
    return x.FracLen() == 0 && (x.IsZero() || !x.IsNegative());
}

}  // namespace engine
