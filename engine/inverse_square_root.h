#pragma once
// 1 / sqrt(a) of a small a as a fixed-point number of the limb layer, by Newton's iteration
//   x <- x + x (1 - a x^2) / 2,
// which needs products only (no division), each step at about twice the precision of the last.
// A square root of a's scaled radicand and a division by it cost about three times as much.

#include <cstddef>
#include <cstdint>

#include "engine/natural/natural.h"

namespace engine {

// Within 4 units of kBase^limbs / sqrt(a), for 2 <= a < 10^6 and limbs >= 2.
natural::Natural InverseSquareRoot(std::uint32_t a, std::size_t limbs);

}  // namespace engine
