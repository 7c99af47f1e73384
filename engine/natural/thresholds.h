#pragma once
// Crossover points between the kernels, in limbs. Chosen by bench/ (the natural-layer sweeps, see
// bench/RESULTS.md): each is near the smallest size at which the faster-growing kernel wins.

#include <cstddef>

namespace engine::natural {

// Smaller operand below this: schoolbook product.
inline constexpr std::size_t kKaratsubaThreshold = 96;
inline constexpr std::size_t kKaratsubaSquareThreshold = 96;
// Product length (an + bn, or 2n for a square) from this on: number-theoretic transform.
inline constexpr std::size_t kNttThreshold = 2048;
inline constexpr std::size_t kNttSquareThreshold = 1536;
// Divisor length and quotient length both from this on: Newton reciprocal division.
inline constexpr std::size_t kNewtonDivideThreshold = 160;

}  // namespace engine::natural
