#pragma once
// The number-theoretic transforms, modulo one prime of ntt_primes.h. Length n is a power of two
// or three times one. Length 3m: one radix-3 pass splits the sequence into three of length m
// (the blocks a[0, m), a[m, 2m), a[2m, 3m)), each transformed as usual (the prime-factor layout,
// at class Transform).
//
// Forward transform: decimation in frequency, natural order in, bit-reversed order out. Inverse:
// decimation in time, bit-reversed in, natural out; no permutation is ever done. Values are kept
// plain (not in Montgomery form): the twiddles are in Montgomery form, so each butterfly's
// product is a plain product; the pointwise and final scaling multiplications absorb the R factors.
// The loops are built twice, for AVX2 and for any x86-64, and the processor picks at run time.
//
// On all threads (thread_pool.h) from kParallelTransformLength on: each pass over the arrays
// (loads, the radix-3 pass, the stages above a cache block, the cache blocks, pointwise products)
// is cut into ranges or blocks. Every task writes its own part of an array, so no result depends
// on the thread count.

#include <cstddef>
#include <cstdint>

#include "engine/natural/limb_ops.h"
#include "engine/natural/ntt_capacity.h"
#include "engine/natural/ntt_kernels.h"
#include "engine/natural/ntt_primes.h"
#include "engine/natural/ntt_twiddles.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"

namespace engine::natural::ntt {

// The radix-2 part of a transform: stages over one block of length m, a power of two. Above the
// cache block the stages run level by level: the top stage, then passes of one or two stages over
// the sub-blocks of a level's length, then the cache blocks with all their stages in place
// (class Transform runs each level as one step over every block of its arrays).
class PowerOfTwoTransform {
public:
    // A transform above the cache block computes its top stage's twiddles from the stage below,
    // so that its table, the largest of its buffers after the residues, has half the length.
    PowerOfTwoTransform(const Prime& prime, std::size_t n);

    // A pass over sub-blocks of `length`: the stages of spans length / 2 and length / 4 at once
    // (two), which halves the passes over memory, or the stage of span length / 2 alone.
    struct Level {
        std::size_t length;
        bool two;
    };
    std::size_t Length() const { return m_n; }
    // The levels between the top stage and the cache blocks, top first.
    const Level* Levels() const { return m_levels; }
    std::size_t LevelCount() const { return m_levelCount; }
    // Whether there is a top stage (the block is longer than a cache block).
    bool HasTop() const { return m_n > kNttCacheBlock; }
    // The length of the cache blocks (the whole block up to the cache block).
    std::size_t LeafLength() const { return m_leafLength; }
    // Positions a level's pass runs over, in ranges, and the shortest range.
    std::size_t TopPositions() const { return m_n / 4; }
    static std::size_t Positions(const Level& level) {
        return level.two ? level.length / 4 : level.length / 2;
    }

    // The passes, each over positions [begin, end) of its own; a is the start of the block, or of
    // the level's sub-block.
    void ForwardTop(std::uint32_t* a, std::size_t begin, std::size_t end) const;
    void Forward(const Level& level, std::uint32_t* a, std::size_t begin, std::size_t end) const;
    void ForwardLeaf(std::uint32_t* a) const;
    // The inverse leaves n times each coefficient.
    void InverseLeaf(std::uint32_t* a) const;
    void Inverse(const Level& level, std::uint32_t* a, std::size_t begin, std::size_t end) const;
    void InverseTop(std::uint32_t* a, std::size_t begin, std::size_t end) const;

private:
    // The inverse stage of span h on the pairs (j, j + h), j in [begin, end).
    void InverseStage(std::uint32_t* a, std::size_t h, std::size_t begin, std::size_t end) const;

    static constexpr std::size_t kMostLevels = 64;

    Montgomery m_m;
    std::size_t m_n;
    std::uint32_t m_topRoot;  // w_n
    Twiddles m_twiddles;
    std::size_t m_leafLength;
    std::size_t m_levelCount = 0;
    Level m_levels[kMostLevels] = {};
};

// An operand's limbs, to be loaded as residues into out[0, n) (zeros above them; longer than
// n, folded modulo x^n - 1) modulo the prime of m.
struct Operand {
    const Limb* limbs;
    std::size_t length;
    std::uint32_t* out;
    const Montgomery* m;
};

// A transform of length n = m or 3m, m a power of two. Length 3m in the prime-factor layout: as
// 3 and m are coprime, x^j -> y^(j mod 3) z^(j mod m) maps polynomials modulo x^3m - 1 onto
// polynomials modulo y^3 - 1 and z^m - 1, so the cyclic convolution of length 3m is a
// two-dimensional one, 3 by m. Element j = k m + i of a block layout a[0, m), a[m, 2m), a[2m, 3m)
// is coefficient (j mod 3, i), so column i holds the coefficients in rows i + k m mod 3: a
// three-point transform along the rows with the cube root c = z^m needs only the twiddles
// z^(i mod 3) that turn the rows back into place, then each block a power-of-two transform
// along z. No table of m powers, and coefficients stay where they are: the cyclic convolution's
// coefficient j is at place j again after the inverse.
//
// On all threads from kParallelTransformLength on, each pass (the radix-3 one, each level, the
// cache blocks) is one parallel step over all the arrays transformed together, cut into ranges:
// a 10^7-digit product took some 600 steps as a tree of halves and quarters, each waiting for the
// slowest of its few tasks.
class Transform {
public:
    Transform(const Prime& prime, std::size_t n);

    void Forward(std::uint32_t* a) const;

    // Leaves n times each coefficient.
    void Inverse(std::uint32_t* a) const;

    // R^2 / n: the pointwise product times it, through two Montgomery products, is divided by
    // the n that Inverse multiplies in.
    std::uint32_t PointwiseFactor() const {
        return m_m.ToForm(m_m.InverseForm(static_cast<std::uint32_t>(m_n)));
    }

    // x.out = the cyclic convolution of x and y modulo the transform's prime, both loaded here;
    // y.out is left transformed (y.limbs == nullptr: x squared).
    struct Convolving {
        const Transform* transform;
        Operand x;
        Operand y;
    };
    // The convolutions of `count` such pairs of one length at once: each pass is one step over
    // all of them, and each cache block goes forward, is multiplied and goes back while it is in
    // the cache.
    // At most kMostPairs of them, all products or all squares.
    static constexpr std::size_t kMostPairs = 3;
    static void ConvolveAll(const Convolving* group, std::size_t count);

private:
    // A radix-2 block of one of the arrays.
    struct Unit {
        const Transform* transform;
        std::uint32_t* a;
    };
    template <class F>
    static void Step(const Unit* units, std::size_t count, std::size_t length,
                     std::size_t positions, std::size_t grain, F&& work);
    static void Radix3Forward(const Unit* arrays, std::size_t count, const Operand* operands);
    static void Radix3Inverse(const Unit* arrays, std::size_t count);
    static void ForwardAbove(const Unit* blocks, std::size_t count);
    static void InverseAbove(const Unit* blocks, std::size_t count);
    template <class F>
    static void EachLeaf(const Unit* blocks, std::size_t count, F&& leaf);
    bool Parallel() const { return m_n >= kParallelTransformLength; }
    void FillRadix3Twiddles(std::uint32_t (&table)[kRadix3Twiddles], std::uint32_t z) const;

    Montgomery m_m;
    std::size_t m_n;
    std::size_t m_blocks;
    PowerOfTwoTransform m_blockTransform;
    std::uint32_t m_cubeRoot = 0;
    std::uint32_t m_cubeRootSquared = 0;
    std::uint32_t m_forwardTwiddles[kRadix3Twiddles] = {};
    std::uint32_t m_inverseTwiddles[kRadix3Twiddles] = {};
};

// out[0, n) = the residues of a[0, an), zeros above.
void LoadResidues(const Limb* a, std::size_t an, std::size_t n, std::uint32_t* out,
                  const Montgomery& m);
// The same for several operands, as one step over all of them.
void LoadResiduesAll(const Operand* operands, std::size_t count, std::size_t n);

// a[i] = a[i] b[i] c / R^2 on all threads.
void MultiplyPointwiseAll(std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::uint32_t c,
                          const Montgomery& m);

// Runs task(0) .. task(count - 1) as tasks for a transform of length n from
// kParallelTransformLength on, else one after the other.
template <class F>
void ForLength(std::size_t n, std::size_t count, F&& task) {
    if (n >= kParallelTransformLength) {
        ParallelFor(count, task);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            task(i);
        }
    }
}

// The primes allow 2^k and 3 2^k for k <= 25; the shortest of those that holds the coefficients.
inline constexpr std::size_t kLongestPowerOfTwo = std::size_t{1} << 25;
constexpr std::size_t TransformLength(std::size_t coefficients) {
    std::size_t n = 1;
    while (n < coefficients) {
        n *= 2;
    }
    if (n / 4 * 3 >= coefficients) {
        return n / 4 * 3;
    }
    return n <= kLongestPowerOfTwo ? n : 3 * kLongestPowerOfTwo;
}
constexpr bool AllPrimesAllow(std::size_t n) {
    for (const Prime& prime : kPrimes) {
        if ((prime.m.P() - 1) % n != 0) {
            return false;
        }
    }
    return true;
}
static_assert(3 * kLongestPowerOfTwo == kNttMaxLimbs);
static_assert(AllPrimesAllow(kLongestPowerOfTwo) && AllPrimesAllow(3 * kLongestPowerOfTwo));
static_assert(TransformLength(kLongestPowerOfTwo + 1) == 3 * kLongestPowerOfTwo / 2);
static_assert(TransformLength(3 * kLongestPowerOfTwo / 2 + 1) == 3 * kLongestPowerOfTwo);
static_assert(TransformLength(kNttMaxLimbs) == kNttMaxLimbs);

}  // namespace engine::natural::ntt
