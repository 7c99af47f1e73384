#pragma once
// The product of many factors by binary splitting: halves of equal count are multiplied, so the
// operands of every product are about the same size and the fast kernels apply at the top.

#include <span>

#include "engine/natural/natural.h"

namespace engine::natural {

// The product of factors (1 when empty).
Natural ProductOf(std::span<const Natural> factors);

// The product of small factors, consecutive ones packed into one leaf while their product stays
// below kBase^2, before the tree.
Natural ProductOfSmall(std::span<const std::uint64_t> factors);

}  // namespace engine::natural
