#pragma once
// Crossover points between the kernels, in limbs. Chosen by bench/ (the natural-layer sweeps, see
// bench/RESULTS.md): each is near the smallest size at which the faster-growing kernel wins.

#include <cstddef>

namespace engine::natural {

// Smaller operand below this: schoolbook product.
inline constexpr std::size_t kKaratsubaThreshold = 32;
inline constexpr std::size_t kKaratsubaSquareThreshold = 48;
// Product length (an + bn) from this on: number-theoretic transform.
inline constexpr std::size_t kNttThreshold = 1 << 30;
// Divisor length and quotient length both from this on: Newton reciprocal division.
inline constexpr std::size_t kNewtonDivideThreshold = 40;

}  // namespace engine::natural
