// Products by number-theoretic transform. The limbs are the coefficients of a polynomial; the
// cyclic convolution of length n >= an + bn - 1 is computed modulo three primes p = 3 c 2^25 + 1,
// and the Chinese remainder theorem rebuilds each coefficient, which is below
// min(an, bn) (kBase - 1)^2 < p0 p1 p2. A carry pass then turns coefficients into limbs.
// n is a power of two or three times one, whichever is the smaller above an + bn - 1, so that a
// product just past a power of two does not pay for twice its length. Length 3m: one radix-3
// pass splits the sequence into three of length m (the blocks a[0, m), a[m, 2m), a[2m, 3m)),
// each transformed as usual (the prime-factor layout, at class Transform).
//
// Forward transform: decimation in frequency, natural order in, bit-reversed order out. Inverse:
// decimation in time, bit-reversed in, natural out; no permutation is ever done. Values are kept
// plain (not in Montgomery form): the twiddles are in Montgomery form, so each butterfly's
// product is a plain product; the pointwise and final scaling multiplications absorb the R factors.
// The loops are built twice, for AVX2 and for any x86-64, and the processor picks at run time.
//
// On all threads (thread_pool.h): the three primes, the two operands' forward transforms, the
// halves of each long transform and the radix-3 blocks run as tasks; the passes over a whole
// array (loads, the stages above a cache block, pointwise products, twiddle fills, the join) are
// cut into ranges. Every task writes its own part of an array, so no result depends on the
// thread count.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/progress.h"
#include "engine/natural/big_buffer.h"
#include "engine/natural/cpu_features.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/montgomery.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/ntt_kernels.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

struct Prime {
    Montgomery m;
    std::uint32_t root;  // a primitive root
};
constexpr Prime kPrimes[] = {
    {Montgomery(2113929217), 5},   // 63 * 2^25 + 1
    {Montgomery(2013265921), 31},  // 15 * 2^27 + 1
    {Montgomery(1811939329), 13},  // 27 * 2^26 + 1
};

// Left uninitialised: every buffer is written in full before it is read.
using Residues = BigBuffer;
Residues MakeResidues(std::size_t n) {
    return MakeBigBuffer(n);
}

// The shortest range of a parallel pass: some tens of microseconds of work.
constexpr std::size_t kRangeGrain = std::size_t{1} << 14;

// out[j] = root^j for j < count, by ranges on all threads.
void FillPowers(std::uint32_t* out, std::size_t count, std::uint32_t root, const Montgomery& m) {
    ParallelRanges(count, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        RunKernels<QUILLARO_AVX2_ONLY(FillPowersOfAvx2), FillPowersOf>(out + begin, end - begin,
                                                                       m.Pow(root, begin), root, m);
        CountWork(2 * (end - begin));
    });
}

// out[0, n) = the residues of a[0, an), zeros above.
void LoadResidues(const Limb* a, std::size_t an, std::size_t n, std::uint32_t* out,
                  const Montgomery& m) {
    const std::size_t head = std::min(an, n);
    ParallelRanges(n, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        const std::size_t loaded = std::clamp(head, begin, end);
        RunKernels<QUILLARO_AVX2_ONLY(ResiduesOfAvx2), ResiduesOf>(a + begin, loaded - begin,
                                                                   out + begin, m);
        std::fill(out + loaded, out + end, 0);
        CountWork(end - begin);
    });
    // Longer than the transform: the polynomial modulo x^n - 1, limbs folded onto i mod n.
    for (std::size_t i = n; i < an; ++i) {
        out[i % n] = m.Add(out[i % n], m.Residue(a[i]));
        if (i % kRangeGrain == 0) {
            CountWork(kRangeGrain);
        }
    }
}

// a[i] = a[i] b[i] c / R^2 on all threads.
void MultiplyPointwiseAll(std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::uint32_t c,
                          const Montgomery& m) {
    ParallelRanges(n, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        RunKernels<QUILLARO_AVX2_ONLY(MultiplyPointwiseAvx2), MultiplyPointwise>(
            a + begin, b + begin, end - begin, c, m);
        CountWork(2 * (end - begin));
    });
}

// A primitive n-th root of one modulo the prime, in Montgomery form; its inverse for inverse.
std::uint32_t RootOfUnity(const Prime& prime, std::size_t n, bool inverse) {
    const Montgomery& m = prime.m;
    const std::uint32_t root = m.Pow(m.ToForm(prime.root), (m.P() - 1) / n);
    return inverse ? m.Pow(root, n - 1) : root;
}

// The twiddles of the radix-2 stages of length n, a power of two: table[h + j] = w_2h^j for each
// power of two h < n, w_2h the primitive 2h-th root of one. The inverse stages read them too.
using Twiddles = std::shared_ptr<const std::uint32_t[]>;
Twiddles MakeStageTwiddles(const Prime& prime, std::size_t n) {
    Residues table = MakeResidues(n);
    if (n >= 2) {
        FillPowers(table.get() + n / 2, n / 2, RootOfUnity(prime, n, false), prime.m);
    }
    for (std::size_t h = n / 4; h >= 1; h /= 2) {
        for (std::size_t j = 0; j < h; ++j) {
            table[h + j] = table[2 * h + 2 * j];
        }
        CountWork(h);
    }
    return Twiddles(std::move(table));
}

// As w_2h does not depend on n, the table of a length holds the table of every shorter one. So
// one table per prime, kept at the longest length asked for so far up to
// kCachedTwiddles, serves every transform up to that length; longer ones make their own. Any
// thread may ask; a table is never changed once made, only replaced by a longer one.
class TwiddleCache {
public:
    static TwiddleCache& Instance() {
        static TwiddleCache* const cache = new TwiddleCache;  // never destroyed, like the pool
        return *cache;
    }

    Twiddles Get(const Prime& prime, std::size_t n) {
        if (n > kCachedTwiddles) {
            return MakeStageTwiddles(prime, n);
        }
        Slot& slot = m_slots[&prime - kPrimes];
        {
            const std::lock_guard lock(slot.mutex);
            if (slot.length >= n) {
                return slot.table;
            }
        }
        Twiddles table = MakeStageTwiddles(prime, n);
        const std::lock_guard lock(slot.mutex);
        if (slot.length < n) {
            slot.table = table;
            slot.length = n;
        }
        return table;
    }

    void Clear() {
        for (Slot& slot : m_slots) {
            const std::lock_guard lock(slot.mutex);
            slot.table.reset();  // transforms running now hold their own reference
            slot.length = 0;
        }
    }

private:
    struct Slot {
        std::mutex mutex;
        Twiddles table;
        std::size_t length = 0;
    };
    Slot m_slots[std::size(kPrimes)];
};

// The radix-2 part of a transform: stages over one block of length m, a power of two.
class PowerOfTwoTransform {
public:
    // Residues in a block that stays in the level-2 cache with its twiddles (128 KiB).
    static constexpr std::size_t kCacheBlock = std::size_t{1} << 15;

    // A transform above the cache block computes its top stage's twiddles from the stage below,
    // so that its table, the largest of its buffers after the residues, has half the length.
    PowerOfTwoTransform(const Prime& prime, std::size_t n)
        : m_m(prime.m),
          m_n(n),
          m_topRoot(RootOfUnity(prime, n, false)),
          m_twiddles(TwiddleCache::Instance().Get(prime, n > kCacheBlock ? n / 2 : n)) {}

    void Forward(std::uint32_t* a) const { Forward(a, m_n); }

    // Leaves n times each coefficient.
    void Inverse(std::uint32_t* a) const { Inverse(a, m_n); }

private:
    // Depth first: after the stage that spans the whole of a range, its two halves are
    // transformed one after the other, so that each is still in the cache for its own stages;
    // a range of a cache block runs all its stages in place.
    void Forward(std::uint32_t* a, std::size_t n) const {
        if (n <= kCacheBlock) {
            RunKernels<QUILLARO_AVX2_ONLY(ForwardBlockAvx2), ForwardBlock>(a, n, m_twiddles.get(),
                                                                           m_m);
            CountWork(n * 8);
            return;
        }
        const std::size_t h = n / 2;
        if (n == m_n) {
            const std::uint32_t* half = m_twiddles.get() + h / 2;
            ParallelRanges(h / 2, kRangeGrain / 2,
                           [&](std::size_t, std::size_t begin, std::size_t end) {
                               RunKernels<QUILLARO_AVX2_ONLY(ForwardTopSpanAvx2), ForwardTopSpan>(
                                   a + 2 * begin, a + h + 2 * begin, end - begin, half + begin,
                                   m_topRoot, m_m);
                               CountWork(4 * (end - begin));
                           });
        } else {
            const std::uint32_t* w = m_twiddles.get() + h;
            ParallelRanges(h, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
                RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(
                    a + begin, a + h + begin, end - begin, w + begin, m_m);
                CountWork(2 * (end - begin));
            });
        }
        ParallelInvoke([&] { Forward(a, h); }, [&] { Forward(a + h, h); });
    }

    void Inverse(std::uint32_t* a, std::size_t n) const {
        if (n <= kCacheBlock) {
            RunKernels<QUILLARO_AVX2_ONLY(InverseBlockAvx2), InverseBlock>(a, n, m_twiddles.get(),
                                                                           m_m);
            CountWork(n * 8);
            return;
        }
        const std::size_t h = n / 2;
        ParallelInvoke([&] { Inverse(a, h); }, [&] { Inverse(a + h, h); });
        if (n == m_n) {
            InverseTop(a, h);
            return;
        }
        const std::uint32_t* w = m_twiddles.get() + h;
        ParallelRanges(h, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
            if (begin == 0) {  // w^0 = 1 is not of the form -w^(h - j)
                const std::uint32_t u = a[0], v = a[h];
                a[0] = m_m.Add(u, v);
                a[h] = m_m.Sub(u, v);
                begin = 1;
            }
            RunKernels<QUILLARO_AVX2_ONLY(InverseSpanAvx2), InverseSpan>(
                a + begin, a + h + begin, end - begin, w + h - begin, m_m);
            CountWork(2 * (end - begin));
        });
    }

    void InverseTop(std::uint32_t* a, std::size_t h) const {
        const std::uint32_t* half = m_twiddles.get() + h / 2;
        ParallelRanges(
            h / 2, kRangeGrain / 2, [&](std::size_t, std::size_t begin, std::size_t end) {
                if (begin ==
                    0) {  // j = 0 has w^0 = 1, not of the form -w^(h - j); j = 1 goes along
                    const std::uint32_t u0 = a[0], v0 = a[h];
                    a[0] = m_m.Add(u0, v0);
                    a[h] = m_m.Sub(u0, v0);
                    const std::uint32_t t1 = m_m.Mul(a[h + 1], m_m.Mul(half[h / 2 - 1], m_topRoot));
                    const std::uint32_t u1 = a[1];
                    a[1] = m_m.Sub(u1, t1);
                    a[h + 1] = m_m.Add(u1, t1);
                    begin = 1;
                }
                RunKernels<QUILLARO_AVX2_ONLY(InverseTopSpanAvx2), InverseTopSpan>(
                    a + 2 * begin, a + h + 2 * begin, end - begin, half + h / 2 - begin, m_topRoot,
                    m_m);
                CountWork(4 * (end - begin));
            });
    }

    Montgomery m_m;
    std::size_t m_n;
    std::uint32_t m_topRoot;  // w_n
    Twiddles m_twiddles;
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
class Transform {
public:
    Transform(const Prime& prime, std::size_t n)
        : m_m(prime.m),
          m_n(n),
          m_blocks(n % 3 == 0 ? 3 : 1),
          m_blockTransform(prime, n / m_blocks) {
        assert((prime.m.P() - 1) % n == 0);  // the prime has roots of one of order n
        if (m_blocks == 3) {
            const std::size_t m = n / 3;
            m_cubeRoot = m_m.Pow(RootOfUnity(prime, n, false), m);
            m_cubeRootSquared = m_m.Mul(m_cubeRoot, m_cubeRoot);
            // z^m = c with z a cube root itself: z = c^(m mod 3), as m^2 = 1 mod 3.
            const std::uint32_t z = m_m.Pow(m_cubeRoot, m % 3);
            FillRadix3Twiddles(m_forwardTwiddles, z);
            FillRadix3Twiddles(m_inverseTwiddles, m_m.Mul(z, z));
        }
    }

    void Forward(std::uint32_t* a) const {
        const std::size_t m = m_n / m_blocks;
        if (m_blocks == 3) {
            ParallelRanges(m, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
                RunKernels<QUILLARO_AVX2_ONLY(ForwardRadix3Avx2), ForwardRadix3>(
                    a + begin, m, end - begin, m_forwardTwiddles + begin % 3, m_cubeRoot, m_m);
                CountWork(4 * (end - begin));
            });
        }
        ForEachBlock([&](std::size_t block) { m_blockTransform.Forward(a + block * m); });
    }

    // Leaves n times each coefficient.
    void Inverse(std::uint32_t* a) const {
        const std::size_t m = m_n / m_blocks;
        ForEachBlock([&](std::size_t block) { m_blockTransform.Inverse(a + block * m); });
        if (m_blocks == 3) {
            // The inverse transform's cube root is the square of the forward one.
            ParallelRanges(m, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
                RunKernels<QUILLARO_AVX2_ONLY(InverseRadix3Avx2), InverseRadix3>(
                    a + begin, m, end - begin, m_inverseTwiddles + begin % 3, m_cubeRootSquared,
                    m_m);
                CountWork(4 * (end - begin));
            });
        }
    }

    // R^2 / n: the pointwise product times it, through two Montgomery products, is divided by
    // the n that Inverse multiplies in.
    std::uint32_t PointwiseFactor() const {
        return m_m.ToForm(m_m.InverseForm(static_cast<std::uint32_t>(m_n)));
    }

private:
    template <class F>
    void ForEachBlock(F&& transform) const {
        if (m_n >= kParallelTransformLength) {
            ParallelFor(m_blocks, transform);
        } else {
            for (std::size_t block = 0; block < m_blocks; ++block) {
                transform(block);
            }
        }
    }

    // The periodic table of ntt_kernels.h: z^(i mod 3), then the squares.
    void FillRadix3Twiddles(std::uint32_t (&table)[kRadix3Twiddles], std::uint32_t z) const {
        for (std::size_t i = 0; i < kRadix3Squares; ++i) {
            table[i] = m_m.Pow(z, i % 3);
            table[kRadix3Squares + i] = m_m.Pow(z, 2 * (i % 3));
        }
    }

    Montgomery m_m;
    std::size_t m_n;
    std::size_t m_blocks;
    PowerOfTwoTransform m_blockTransform;
    std::uint32_t m_cubeRoot = 0;
    std::uint32_t m_cubeRootSquared = 0;
    std::uint32_t m_forwardTwiddles[kRadix3Twiddles] = {};
    std::uint32_t m_inverseTwiddles[kRadix3Twiddles] = {};
};

// Buffers of a transform's length given back, for the next operand or prime of the same
// product: a fresh page costs a fault and its clearing (the 10^9-digit product in pieces, which
// asked for 57 buffers of 100 MB, spent 16 of its 32 CPU seconds in the kernel). One thread at a
// time.
class SpareResidues {
public:
    explicit SpareResidues(std::size_t n) : m_n(n) {}

    Residues Take() {
        if (m_spare.empty()) {
            return MakeResidues(m_n);
        }
        Residues r = std::move(m_spare.back());
        m_spare.pop_back();
        return r;
    }
    void Give(Residues& r) { m_spare.push_back(std::move(r)); }

private:
    std::size_t m_n;
    std::vector<Residues> m_spare;
};

// The operand a loaded into out and transformed.
void LoadTransformed(const Transform& transform, const Montgomery& m, const Limb* a, std::size_t an,
                     std::size_t n, std::uint32_t* out) {
    LoadResidues(a, an, n, out, m);
    transform.Forward(out);
}
Residues Transformed(const Transform& transform, const Montgomery& m, const Limb* a, std::size_t an,
                     std::size_t n) {
    Residues fa = MakeResidues(n);
    LoadTransformed(transform, m, a, an, n, fa.get());
    return fa;
}

// fa = the cyclic convolution whose operands' transforms are fa and fb, modulo the prime.
void MultiplyAndInvert(const Transform& transform, const Montgomery& m, std::uint32_t* fa,
                       const std::uint32_t* fb, std::size_t n) {
    MultiplyPointwiseAll(fa, fb, n, transform.PointwiseFactor(), m);
    transform.Inverse(fa);
}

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

// The cyclic convolution of a and b (b == nullptr: of a with itself) modulo the prime, of
// length n, in a buffer of spare; the two operands are transformed at once, and the second one's
// buffer goes back to spare.
Residues Convolve(const Prime& prime, const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                  std::size_t n, SpareResidues& spare) {
    const Transform transform(prime, n);
    const std::size_t operands = b != nullptr ? 2 : 1;
    Residues f[2];
    for (std::size_t i = 0; i < operands; ++i) {
        f[i] = spare.Take();
    }
    ForLength(n, operands, [&](std::size_t i) {
        LoadTransformed(transform, prime.m, i == 0 ? a : b, i == 0 ? an : bn, n, f[i].get());
    });
    MultiplyAndInvert(transform, prime.m, f[0].get(), b != nullptr ? f[1].get() : f[0].get(), n);
    if (operands == 2) {
        spare.Give(f[1]);
    }
    return std::move(f[0]);
}

// Garner's method: x = v0 + p0 v1 + p0 p1 v2 with each v below its prime, then the carry pass
// in base kBase. p0 p1 = c2 kBase^2 + c1 kBase + c0, so v2 p0 p1 reaches three limbs; its upper
// parts wait in two pending carries, and every sum stays below 2^63.
// One range of it: out[begin, end) from the coefficients there, with only the carries that arise
// inside the range; what they leave at limb end comes back as three limbs. r0 may be out itself:
// each place is read before it is written.
struct Carry {
    Limb limbs[3];
};
Carry JoinRange(const std::uint32_t* r0, const std::uint32_t* r1, const std::uint32_t* r2,
                std::size_t begin, std::size_t end, Limb* out) {
    constexpr Montgomery m1 = kPrimes[1].m;
    constexpr Montgomery m2 = kPrimes[2].m;
    constexpr std::uint32_t kP0 = kPrimes[0].m.P();
    constexpr std::uint32_t kP2 = m2.P();
    constexpr Wide kP01 = Wide{kP0} * m1.P();
    constexpr Wide kC0 = kP01 % kBase;
    constexpr Wide kC1 = kP01 / kBase % kBase;
    constexpr Wide kC2 = kP01 / kBase / kBase;
    // value = low + v2 c0 + next, and next < v2 (c1 + c2) + value / kBase.
    static_assert(kP01 + Wide{kP2} * (kC0 + kC1 + kC2) + (Wide{1} << 40) < (Wide{1} << 63));
    const GarnerConstants garner = {m1, m2, m1.InverseForm(kP0), m2.ToForm(kP0 % kP2),
                                    m2.InverseForm(static_cast<std::uint32_t>(kP01 % kP2))};
    // The digits of a chunk at a time by the kernel, then the carry pass over them.
    constexpr std::size_t kChunk = 512;
    std::uint32_t v1[kChunk], v2[kChunk];
    Wide next = 0;       // waiting for limb i + 1
    Wide afterNext = 0;  // waiting for limb i + 2
    for (std::size_t chunk = begin; chunk < end; chunk += kChunk) {
        const std::size_t count = std::min(kChunk, end - chunk);
        RunKernels<QUILLARO_AVX2_ONLY(GarnerDigitsAvx2), GarnerDigits>(
            r0 + chunk, r1 + chunk, r2 + chunk, count, v1, v2, garner);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = chunk + k;
            if (i % 4096 == 4095) {
                CountWork(4096 * 16);  // the scalar join costs several limb operations
            }
            const Wide v2k = v2[k];
            const Wide value = r0[i] + Wide{kP0} * v1[k] + v2k * kC0 + next;
            out[i] = static_cast<Limb>(value % kBase);
            next = value / kBase + v2k * kC1 + afterNext;
            afterNext = v2k * kC2;
        }
    }
    const Wide second = next / kBase + afterNext;
    return {{static_cast<Limb>(next % kBase), static_cast<Limb>(second % kBase),
             static_cast<Limb>(second / kBase)}};
}

// The join by ranges on all threads, then each range's carry added in order of position:
// out[0, outLength) holds the coefficients' sum in base kBase below kBase^outLength, and the
// return value what is left above it.
Wide JoinAndCarry(const std::uint32_t* r0, const std::uint32_t* r1, const std::uint32_t* r2,
                  std::size_t coefficients, Limb* out, std::size_t outLength) {
    const std::size_t ranges = RangeCount(coefficients, kRangeGrain);
    std::vector<Carry> carries(ranges);
    ParallelRangesOf(coefficients, ranges, [&](std::size_t r, std::size_t begin, std::size_t end) {
        carries[r] = JoinRange(r0, r1, r2, begin, end, out);
    });
    std::fill(out + coefficients, out + outLength, 0);
    Wide above = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
        const Limb* carry = carries[r].limbs;
        const std::size_t end = RangeBegin(coefficients, ranges, r + 1);
        const std::size_t inside = std::min<std::size_t>(3, outLength - end);
        if (inside != 0) {
            above += AddInto(out + end, outLength - end, carry, inside);
        }
        Wide rest = 0;  // limb k of the carry lands at outLength + k - inside
        for (std::size_t k = 3; k-- > inside;) {
            rest = rest * kBase + carry[k];
        }
        above += rest;
    }
    return above;
}

// The primes allow 2^k and 3 2^k for k <= 25; the shortest of those that holds the coefficients.
constexpr std::size_t kLongestPowerOfTwo = std::size_t{1} << 25;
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

// Whether a transform of length n runs its primes one after the other: below
// kParallelTransformLength on the caller's thread, beyond kParallelPrimesLength each on all
// threads.
constexpr bool PrimesInTurn(std::size_t n) {
    return n < kParallelTransformLength || n > kParallelPrimesLength;
}

// Where the primes run in turn, the first one's residues wait in the output until the join reads
// them there (JoinRange), so that only two primes' residues of the transform's length are held
// beside the last one's operands: the output, of the product's length, is shorter.
void CopyResidues(const std::uint32_t* r, std::size_t count, Limb* out) {
    ParallelRanges(count, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        std::copy(r + begin, r + end, out + begin);
        CountWork(end - begin);
    });
}
void MoveResiduesTo(Residues& r, std::size_t count, Limb* out) {
    CopyResidues(r.get(), count, out);
    r.reset();
}

// The cyclic convolution of length n, joined and carried into out[0, outLength), out = output()
// asked for only once the first prime's transforms are done (where the primes run at once, all
// of them); returns the carry left above it. The primes run at once from kParallelTransformLength
// up to kParallelPrimesLength, beyond it one after the other (each still on all threads), so that
// only one prime's operands are held at a time.
template <class Output>
Wide Convolution(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, std::size_t n,
                 std::size_t coefficients, Output&& output, std::size_t outLength) {
    Residues r[3];
    // Progress: a step a prime where they run one after the other; the join, one scalar pass,
    // costs about a third of a prime's transforms.
    engine::ProgressSteps steps(3.3);
    Limb* out = nullptr;
    const std::uint32_t* r0 = nullptr;  // the first prime's residues, wherever they wait
    if (PrimesInTurn(n)) {
        // The primes in turn pass their buffers on: three fresh ones in all, not six (a 10^8-digit
        // product on all threads spent 45% of its samples clearing fresh pages).
        SpareResidues spare(n);
        steps.Next(1);
        r[0] = Convolve(kPrimes[0], a, an, b, bn, n, spare);
        out = output();
        CopyResidues(r[0].get(), coefficients, out);
        spare.Give(r[0]);
        r0 = out;
        for (std::size_t i = 1; i < 3; ++i) {
            steps.Next(1);
            r[i] = Convolve(kPrimes[i], a, an, b, bn, n, spare);
        }
    } else {
        steps.Next(3);
        ParallelFor(3, [&](std::size_t i) {
            SpareResidues own(n);
            r[i] = Convolve(kPrimes[i], a, an, b, bn, n, own);
        });
        out = output();
        r0 = r[0].get();
    }
    steps.Next(0.3);
    return JoinAndCarry(r0, r[1].get(), r[2].get(), coefficients, out, outLength);
}

// The an + bn limbs of a b (b == nullptr: a^2) written to output().
template <class Output>
void Product(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Output&& output) {
    const std::size_t outLength = an + bn;
    Convolution(a, an, b, bn, TransformLength(outLength - 1), outLength - 1, output, outLength);
}

// Products longer than the transform can carry. Both operands are cut into pieces of L = n / 2
// limbs, n a transform length: with X = kBase^L, a = sum a_i X^i, b = sum b_j X^j, and the
// product's coefficient k is c_k = sum_(i + j = k) a_i b_j, of degree below 2L - 1 < n, which a
// transform of length n gives without wrapping. Each piece is transformed once and each c_k
// inverted once, its products summed pointwise: 2 (ka + kb) - 1 transforms of length n, where
// one transform of the whole would take 3 of about (ka + kb) n / 2, and no Karatsuba levels
// padded up to transform lengths. The coefficients c_k overlap by L - 1 places; the first two
// primes' residues are added into arrays of the product's length, and the last prime's joined
// with them as they come (StreamedJoin): each coefficient is below min(an, bn) (kBase - 1)^2 as
// before.
struct PieceLayout {
    std::size_t n;      // transform length
    std::size_t piece;  // L = n / 2
    std::size_t aPieces, bPieces;
};

// Of the transform lengths from a sixteenth of the capacity up to it, the one of least estimated
// cost: butterflies and a few passes for each transform, and for each pointwise product a pass
// that streams three arrays through memory, where the transforms' stages mostly stay in the
// cache (the 10^9-digit product on all threads spent 10% of its samples there with 81 pairs of
// pieces of 1.3 10^7 limbs; it takes 25 pairs of 2.5 10^7 limbs now, whose time did not differ
// from the 81 pairs' beyond the noise of a machine loaded 8-20).
PieceLayout LayoutPieces(std::size_t an, std::size_t bn) {
    PieceLayout best{};
    double bestCost = 0;
    const std::size_t capacity = NttCapacity();
    for (std::size_t n = capacity; n >= capacity / 16 && n >= 4;
         n = LongestTransformLength(n - 1)) {
        const std::size_t piece = n / 2;
        const std::size_t ka = (an + piece - 1) / piece, kb = (bn + piece - 1) / piece;
        const double transforms = static_cast<double>(2 * (ka + kb) - 1);
        const double cost =
            static_cast<double>(n) * (transforms * (std::log2(static_cast<double>(n)) + 4) +
                                      8.0 * static_cast<double>(ka * kb));
        if (best.n == 0 || cost < bestCost) {
            best = {n, piece, ka, kb};
            bestCost = cost;
        }
    }
    return best;
}

// sum = a b (first) or sum + a b, pointwise, times the transform's factor, on all threads.
void MultiplyAccumulateAll(std::uint32_t* sum, const std::uint32_t* a, const std::uint32_t* b,
                           std::size_t n, std::uint32_t c, bool first, const Montgomery& m) {
    ParallelRanges(n, kRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        RunKernels<QUILLARO_AVX2_ONLY(MultiplyAccumulateAvx2), MultiplyAccumulate>(
            sum + begin, a + begin, b + begin, end - begin, c, first, m);
        CountWork(2 * (end - begin));
    });
}

// The coefficients c_k of a b (b == nullptr: a^2) modulo the prime, each given in turn to
// place(k, c), c[0, min(2L - 1, an + bn - 1 - k L)) its residues, which place may change. a's
// pieces are transformed when first needed, and each operand's given back after its last use,
// so that at most ka + kb transforms are held beside the sum.
template <class Place>
void ConvolvePieces(const Prime& prime, const Limb* a, std::size_t an, const Limb* b,
                    std::size_t bn, const PieceLayout& layout, SpareResidues& spare,
                    Place&& place) {
    const Montgomery& m = prime.m;
    const std::size_t n = layout.n, piece = layout.piece;
    const std::size_t ka = layout.aPieces, kb = layout.bPieces;
    const bool square = b == nullptr;
    const Transform transform(prime, n);
    const auto transformPiece = [&](const Limb* x, std::size_t xn, std::size_t i) {
        const std::size_t begin = i * piece;
        Residues f = spare.Take();
        LoadTransformed(transform, m, x + begin, std::min(piece, xn - begin), n, f.get());
        return f;
    };
    std::vector<Residues> fa(ka), fb(square ? 0 : kb);
    for (std::size_t j = 0; j < fb.size(); ++j) {
        fb[j] = transformPiece(b, bn, j);
    }
    const std::uint32_t factor = transform.PointwiseFactor();
    const std::uint32_t twiceFactor = m.Add(factor, factor);
    Residues sum = spare.Take();
    for (std::size_t k = 0; k + 1 < ka + kb; ++k) {
        if (k < ka) {
            fa[k] = transformPiece(a, an, k);
        }
        const std::size_t first = k < kb ? 0 : k - kb + 1, last = std::min(k, ka - 1);
        // A square's pairs (i, k - i) and (k - i, i) are one product taken twice.
        for (std::size_t i = first; i <= (square ? std::min(last, k / 2) : last); ++i) {
            const std::uint32_t* y = square ? fa[k - i].get() : fb[k - i].get();
            const std::uint32_t c = square && 2 * i != k ? twiceFactor : factor;
            MultiplyAccumulateAll(sum.get(), fa[i].get(), y, n, c, i == first, m);
        }
        if (k + 1 >= kb) {
            spare.Give(fa[first]);  // a_first meets no b_j beyond j = kb - 1
        }
        if (!square && k + 1 >= ka) {
            spare.Give(fb[k + 1 - ka]);
        }
        transform.Inverse(sum.get());
        place(k, sum.get());
    }
    spare.Give(sum);
}

// x[t] = x[t] + y[t] modulo the prime (or y[t] alone from t = added on), for t < count, on all
// threads.
void AddResidues(std::uint32_t* x, const std::uint32_t* y, std::size_t count, std::size_t added,
                 const Montgomery& m) {
    ParallelRanges(count, kRangeGrain, [&](std::size_t, std::size_t from, std::size_t to) {
        for (std::size_t t = from; t < to; ++t) {
            x[t] = t < added ? m.Add(x[t], y[t]) : y[t];
        }
        CountWork(to - from);
    });
}

// The coefficients c_k of one prime overlap-added into r[0, an + bn - 1): c_k at k L, its first
// L - 1 places on the top of c_(k - 1).
struct OverlapAdd {
    const Montgomery& m;
    std::size_t piece, coefficients;
    std::uint32_t* r;

    void operator()(std::size_t k, const std::uint32_t* c) const {
        const std::size_t begin = k * piece;
        AddResidues(r + begin, c, std::min(coefficients - begin, 2 * piece - 1),
                    k == 0 ? 0 : piece - 1, m);
    }
};

// The last prime's coefficients joined with the first two primes' residues (r0 in out, r1) as
// they come: once c_k is in, places [k L, (k + 1) L) are final, so only the top of c_k waits for
// c_(k + 1), and no array of the product's length is held for the last prime. Each segment's
// carry goes into the next one once that is joined.
class StreamedJoin {
public:
    StreamedJoin(std::size_t piece, std::size_t coefficients, std::size_t groups,
                 const std::uint32_t* r1, Limb* out)
        : m_piece(piece),
          m_coefficients(coefficients),
          m_groups(groups),
          m_r1(r1),
          m_out(out),
          m_top(MakeResidues(piece)) {}

    void operator()(std::size_t k, std::uint32_t* c) {
        const std::size_t begin = k * m_piece;
        const std::size_t length = std::min(m_coefficients - begin, 2 * m_piece - 1);
        AddResidues(c, m_top.get(), m_topLength, m_topLength, kPrimes[2].m);
        // The last segment takes the product's top limb too, which holds what is carried out
        // of it.
        const bool last = k + 1 == m_groups;
        const std::size_t final = last ? length : m_piece;
        const std::size_t limbs = last ? final + 1 : final;
        Wide carry = JoinAndCarry(m_out + begin, m_r1 + begin, c, final, m_out + begin, limbs);
        const Natural pending = FromUint(m_pending);
        assert(pending.limbs.size() <= limbs);
        carry += AddInto(m_out + begin, limbs, pending.limbs.data(), pending.limbs.size());
        assert(!last || carry == 0);  // the product has an + bn limbs
        m_pending = carry;
        m_topLength = length - final;
        std::copy(c + final, c + length, m_top.get());
    }

private:
    std::size_t m_piece, m_coefficients, m_groups;
    const std::uint32_t* m_r1;
    Limb* m_out;
    Residues m_top;  // the top of the last coefficient, m_topLength places
    std::size_t m_topLength = 0;
    Wide m_pending = 0;  // carried into the next segment
};

// The an + bn limbs of a b (b == nullptr: a^2) into out, in pieces; the first prime's residues
// wait in out.
void PiecewiseProduct(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    const PieceLayout layout = LayoutPieces(std::max(an, bn), std::min(an, bn));
    if (b != nullptr && an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    const std::size_t coefficients = an + bn - 1;
    // Progress: a step a prime, the join going along with the last.
    engine::ProgressSteps steps(3.3);
    SpareResidues spare(layout.n);
    steps.Next(1);
    ConvolvePieces(kPrimes[0], a, an, b, bn, layout, spare,
                   OverlapAdd{kPrimes[0].m, layout.piece, coefficients, out});
    Residues r1 = MakeResidues(coefficients);
    steps.Next(1);
    ConvolvePieces(kPrimes[1], a, an, b, bn, layout, spare,
                   OverlapAdd{kPrimes[1].m, layout.piece, coefficients, r1.get()});
    steps.Next(1.3);
    ConvolvePieces(kPrimes[2], a, an, b, bn, layout, spare,
                   StreamedJoin(layout.piece, coefficients, layout.aPieces + layout.bPieces - 1,
                                r1.get(), out));
}

}  // namespace

void NttMultiplyPieces(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(an != 0 && bn != 0 && NttCapacity() >= kNttMinimumPieceCapacity);
    PiecewiseProduct(a, an, b, bn, out);
}

void NttSquarePieces(const Limb* a, std::size_t n, Limb* out) {
    assert(n != 0 && NttCapacity() >= kNttMinimumPieceCapacity);
    PiecewiseProduct(a, n, nullptr, n, out);
}

void NttMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(an + bn <= NttCapacity());
    if (an == 0 || bn == 0) {
        std::fill_n(out, an + bn, 0);
        return;
    }
    Product(a, an, b, bn, [out] { return out; });
}

std::vector<Limb> NttProduct(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                             std::size_t low) {
    assert(an != 0 && bn != 0 && an + bn <= NttCapacity());
    std::vector<Limb> out;
    Product(a, an, b, bn, [&] {
        out = ZeroLimbs(low + an + bn);
        return out.data() + low;
    });
    return out;
}

void NttSquare(const Limb* a, std::size_t n, Limb* out) {
    assert(2 * n <= NttCapacity());
    if (n == 0) {
        return;
    }
    Product(a, n, nullptr, n, [out] { return out; });
}

void NttMultiplyUnbalanced(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                           Limb* out) {
    assert(5 * bn <= NttCapacity());
    // Slices of a, each with b in one transform of length n >= 4 bn; b is transformed once.
    const std::size_t n = TransformLength(4 * bn);
    const std::size_t slice = n - bn + 1;
    const Transform transforms[] = {{kPrimes[0], n}, {kPrimes[1], n}, {kPrimes[2], n}};
    Residues fb[3];
    ForLength(n, 3,
              [&](std::size_t i) { fb[i] = Transformed(transforms[i], kPrimes[i].m, b, bn, n); });
    std::fill_n(out, an + bn, 0);
    std::unique_ptr<Limb[]> part(new Limb[slice + bn]);
    for (std::size_t offset = 0; offset < an; offset += slice) {
        const std::size_t length = std::min(slice, an - offset);
        const std::size_t coefficients = length + bn - 1;
        Residues r[3];
        ForLength(n, 3, [&](std::size_t i) {
            r[i] = Transformed(transforms[i], kPrimes[i].m, a + offset, length, n);
            MultiplyAndInvert(transforms[i], kPrimes[i].m, r[i].get(), fb[i].get(), n);
            if (i == 0) {
                MoveResiduesTo(r[0], coefficients, part.get());
            }
        });
        JoinAndCarry(part.get(), r[1].get(), r[2].get(), coefficients, part.get(), length + bn);
        AddInto(out + offset, an + bn - offset, part.get(), length + bn);
    }
}

void ReleaseKeptMemory() {
    TwiddleCache::Instance().Clear();
    ReleaseKeptBuffers();
}

std::size_t WrappedProductLength(std::size_t minimum) {
    return minimum <= NttCapacity() ? TransformLength(minimum) : 0;
}

std::vector<Limb> NttMultiplyWrapped(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                                     std::size_t k) {
    assert(k != 0 && k <= NttCapacity() && TransformLength(k) == k && an <= 2 * k && bn <= 2 * k);
    std::vector<Limb> out;
    // kBase^k = 1 modulo kBase^k - 1: what is carried out at the top comes back at the bottom.
    Wide carry = Convolution(
        a, an, b, bn, k, k,
        [&] {
            out = ZeroLimbs(k);
            return out.data();
        },
        k);
    while (carry != 0) {
        const Natural low = FromUint(carry);
        carry = AddInto(out.data(), k, low.limbs.data(), low.limbs.size());
    }
    return out;
}

}  // namespace engine::natural
