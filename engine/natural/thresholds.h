#pragma once
// Crossover points between the kernels, in limbs. Each was read off the sweeps of
// bench/natural/kernels_bench.cpp (quillaro_kernels_bench; the figures are in bench/RESULTS.md):
// it is near the smallest size at which the faster-growing kernel wins on this machine.

#include <cstddef>

namespace engine::natural {

// Smaller operand below this: schoolbook product (96 x 96 limbs: 5.4 us schoolbook, 5.8 us
// Karatsuba; 128 x 128: 9.2 us and 8.9 us; the vectorised schoolbook is hard to beat when small).
inline constexpr std::size_t kKaratsubaThreshold = 96;
inline constexpr std::size_t kKaratsubaSquareThreshold = 96;
// Product length (an + bn, or 2n for a square) from this on: number-theoretic transform
// (768 x 768 limbs: 135 us Karatsuba, 152 us transform; 1024 x 1024: 212 us and 198 us; squares
// of 512 limbs: 61 us and 67 us, of 768: 126 us and 116 us).
inline constexpr std::size_t kNttThreshold = 2048;
inline constexpr std::size_t kNttSquareThreshold = 1536;
// Transform lengths from this on run their primes, operands and blocks as tasks on all threads
// (thread_pool.h); shorter ones stay on the caller's thread.
inline constexpr std::size_t kParallelTransformLength = std::size_t{1} << 13;
// Up to this transform length the three primes run at once; beyond it one after the other, each
// on all threads, so that the operands of only one prime are held at a time.
inline constexpr std::size_t kParallelPrimesLength = std::size_t{1} << 20;
// The radix-2 stage twiddles of transforms up to this length stay cached, one table per prime and
// direction (at most 6 x 4 MiB); longer transforms make their own for each product.
inline constexpr std::size_t kCachedTwiddles = std::size_t{1} << 20;
// Product trees whose factors hold this many limbs multiply their two halves out at once.
inline constexpr std::size_t kParallelProductLimbs = 4096;
// Divisor length and quotient length both from this on: Newton reciprocal division
// (2n / n limbs: at n = 128 52 us schoolbook, 70 us Newton; at n = 192 114 us and 80 us).
inline constexpr std::size_t kNewtonDivideThreshold = 160;

}  // namespace engine::natural
