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
// (192 x 192 limbs: 13.6 us Karatsuba, 15.2 us transform; 224 x 224: 17.4 us and 15.1 us;
// squares of 192 limbs: 12.3 us and 12.6 us, of 224: 15.3 us and 12.4 us; with the transform's
// AVX2 butterflies, 22 Dec 2026).
inline constexpr std::size_t kNttThreshold = 448;
inline constexpr std::size_t kNttSquareThreshold = 384;
// Product length from this on at which an operand four times the other's length or more is
// multiplied in slices against one transform of the shorter (400 x 96 limbs: 24.6 us so, 17.9 us
// by the schoolbook; 600 x 120: 27.1 us and 28.4 us in Karatsuba slices; 1000 x 100: 39.5 us and
// 47.3 us).
inline constexpr std::size_t kNttUnbalancedThreshold = 1024;
// Transform lengths from this on run their primes, operands and blocks as tasks on all threads
// (thread_pool.h); shorter ones stay on the caller's thread. With the machine loaded twice over
// (load 33 on 15 cores) a 2048 x 2048-limb product (length 4096) took 346 us on one thread and
// 483 us on all, a 4096 x 4096 one (8192) 738 us and 814 us, an 8192 x 8192 one (16384) 1565 us
// and 1507 us; on a quiet machine the hop pays earlier, so the threshold sits between.
inline constexpr std::size_t kParallelTransformLength = std::size_t{1} << 13;
// Up to this transform length the three primes run at once; beyond it one after the other, each
// on all threads, so that the operands of only one prime are held at a time. Against 2^20, peak
// memory fell by 14-23% (T1 at 10^6 digits 14.6 -> 12.6 MB, 10^6! 29.6 -> 22.8 MB, 2^(10^7)
// 12.4 -> 10.4 MB) at the same times within the noise of a loaded machine.
inline constexpr std::size_t kParallelPrimesLength = std::size_t{1} << 16;
// The radix-2 stage twiddles of transforms up to this length stay cached, one table per prime,
// which the inverse stages read too (at most 3 x 4 MiB); longer transforms make their own for
// each product. Rebuilding them cost 16% of a 2048 x 2048-limb product (414 us -> 346 us on one
// thread with the cache).
inline constexpr std::size_t kCachedTwiddles = std::size_t{1} << 20;
// The shortest range of a transform's parallel pass: some tens of microseconds of work.
inline constexpr std::size_t kNttRangeGrain = std::size_t{1} << 14;
// Residues in a block that stays in the level-2 cache with its twiddles (128 KiB): from there
// down a transform runs all its stages in place.
inline constexpr std::size_t kNttCacheBlock = std::size_t{1} << 15;
// Product trees whose factors hold this many limbs multiply their two halves out at once: from
// there on each half is at least a Karatsuba product, far longer than a thread hop.
inline constexpr std::size_t kParallelProductLimbs = 4096;
// Divisor length and quotient length both from this on: Newton reciprocal division. With the
// products' current kernels (2n / n limbs, one thread): at n = 32 3.8 us schoolbook, 6.3 us
// Newton; at n = 48 7.5 us and 7.6 us; at n = 96 27.8 us and 18.0 us; at n = 192 126 us and 52 us.
inline constexpr std::size_t kNewtonDivideThreshold = 48;
// Conversions between text, pairs and limbs, and the fills of fresh pair buffers, from this many
// digits a pass on run by ranges on all threads (engine/split_pass.h). Reading and printing a
// number of 10^6 digits (two passes of 5 10^5 each way) took 0.46 ms on one thread and 0.55-0.58 ms
// on all, one of 4 10^6 digits 1.86 ms and 1.19-1.39 ms (quillaro_text_bench, buffers reused).
inline constexpr std::size_t kParallelConversionDigits = std::size_t{1} << 20;

}  // namespace engine::natural
