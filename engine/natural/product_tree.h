#pragma once
// The product of many factors by binary splitting: halves of equal count are multiplied, so the
// operands of every product are about the same size and the fast kernels apply at the top.

#include <span>

#include "engine/natural/natural.h"

namespace engine::natural {

// The product of factors (1 when empty).
Natural ProductOf(std::span<const Natural> factors);

// The product of small factors, packed kBase^2-wide before the tree; each factor below 2^32.
Natural ProductOfSmall(std::span<const std::uint64_t> factors);

}  // namespace engine::natural
