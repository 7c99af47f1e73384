#pragma once
// The engine's tunables: crossovers between kernels (in limbs), the sizes from which work is
// spread over all threads, and the grains and caches of the transform. Each says where it was
// measured; the figures behind them are in bench/RESULTS.md ("The engine's tunables").

#include <cstddef>
#include <cstdint>

namespace engine::natural {

// Smaller operand below this: schoolbook product; from it on, Karatsuba.
// Measured at 96 x 96 and 128 x 128 limbs, quillaro_kernels_bench, 22 Dec 2026.
inline constexpr std::size_t kKaratsubaThreshold = 96;
inline constexpr std::size_t kKaratsubaSquareThreshold = 96;

// Product length (an + bn, or 2n for a square) from this on: number-theoretic transform.
// Measured at 192 x 192 and 224 x 224 limbs with the AVX2 butterflies, 22 Dec 2026.
inline constexpr std::size_t kNttThreshold = 448;
inline constexpr std::size_t kNttSquareThreshold = 384;

// Product length from which an operand four times the other's or longer is multiplied in slices
// against one transform of the shorter.
// Measured at 400 x 96, 600 x 120 and 1000 x 100 limbs, 22 Dec 2026.
inline constexpr std::size_t kNttUnbalancedThreshold = 1024;

// Transform lengths from this on run their primes, operands and blocks as tasks on all threads.
// Measured at lengths 4096-16384, machine at load 33 on 15 cores, 22 Dec 2026.
inline constexpr std::size_t kParallelTransformLength = std::size_t{1} << 13;

// Up to this transform length the three primes run at once; beyond it one after the other.
// Measured at T1 10^6 digits, 10^6! and 2^(10^7) (peak memory against 2^20), 22 Dec 2026.
inline constexpr std::size_t kParallelPrimesLength = std::size_t{1} << 16;

// The radix-2 stage twiddles of transforms up to this length stay cached, one table per prime.
// Measured at a 2048 x 2048-limb product on one thread, 22 Dec 2026.
inline constexpr std::size_t kCachedTwiddles = std::size_t{1} << 20;

// The shortest range of a transform's parallel pass: some tens of microseconds of work.
// Measured at: not measured on its own; set with the transform's threads, 22 Dec 2026.
inline constexpr std::size_t kNttRangeGrain = std::size_t{1} << 14;

// Residues in a block that stays in the level-2 cache with its twiddles (128 KiB): from there
// down a transform runs all its stages in place.
// Measured at: not measured on its own; sized to this machine's 128 KiB level-2 cache share.
inline constexpr std::size_t kNttCacheBlock = std::size_t{1} << 15;

// Positions of a chunk that two stages above the cache block take at once: four runs of this
// many residues and their twiddles stay in the level-2 cache.
// Measured at: see bench/RESULTS.md, 3 Jan 2027.
inline constexpr std::size_t kNttFusedChunk = std::size_t{1} << 12;

// Product trees whose factors hold this many limbs multiply their two halves at once.
// Measured at: not measured; each half is at least a Karatsuba product, far longer than a hop.
inline constexpr std::size_t kParallelProductLimbs = 4096;

// Products by one limb from this length on run by ranges on all threads.
// Measured at a 10^8-digit square root's scaling of 1.1 10^7 limbs, 22 Dec 2026.
inline constexpr std::size_t kParallelSmallProductLimbs = std::size_t{1} << 17;
// The ranges of such a product, each range's carry added into the next one after them.
// Measured at: not measured on its own; half of kParallelSmallProductLimbs, 22 Dec 2026.
inline constexpr std::size_t kSmallProductGrain = std::size_t{1} << 16;

// Sums, differences and copies of this many limbs or more run by ranges on all threads
// (parallel_limbs.h), ranges of at least half of it: a pool step costs some tens of microseconds.
// Measured at: not measured on its own; a sum of 2^17 limbs is about 100 us on one thread,
// 4 Jan 2027.
inline constexpr std::size_t kParallelLinearLimbs = std::size_t{1} << 17;

// Divisor length and quotient length both from this on: Newton reciprocal division.
// Measured at 2n / n limbs for n = 32-192, one thread, 22 Dec 2026.
inline constexpr std::size_t kNewtonDivideThreshold = 48;

// A square root's level of this low length l or more is fitted under a transform length.
// Measured at 10^7 digits (about 10% less time); the bound itself is not measured, 22 Dec 2026.
inline constexpr std::size_t kFittedLowLength = 4096;

// Conversions between text, pairs and limbs from this many digits a pass on run by ranges on all
// threads (engine/split_pass.h).
// Measured at 10^6 and 4 10^6 digits, quillaro_text_bench, 22 Dec 2026.
inline constexpr std::size_t kParallelConversionDigits = std::size_t{1} << 20;

// Fresh memory from this many bytes on that a pass then fills on one thread (a zeroed result, a
// read line, a result's text) is faulted in first on all threads, two huge pages a range at least
// (engine/natural/big_buffer.h).
// Measured at T1 and T3 at 10^6 and 10^7 digits, whole processes, against 8 MiB, 3 Jan 2027.
inline constexpr std::size_t kParallelPrefaultBytes = std::size_t{2} << 20;

// Falling products (engine/factorial.cpp) of fewer factors than this are multiplied in a row.
// Measured at: not measured; the product tree's halves are schoolbook products below it.
inline constexpr std::uint64_t kSplitFactors = 16;

}  // namespace engine::natural
