#include "engine/natural/ntt_transform.h"

#include <algorithm>
#include <cassert>

#include "engine/natural/cpu_features.h"
#include "engine/natural/work_meter.h"

namespace engine::natural::ntt {

// out[0, n) = the residues of a[0, an), zeros above.
void LoadResidues(const Limb* a, std::size_t an, std::size_t n, std::uint32_t* out,
                  const Montgomery& m) {
    const std::size_t head = std::min(an, n);
    ParallelRanges(n, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        const std::size_t loaded = std::clamp(head, begin, end);
        RunKernels<QUILLARO_AVX2_ONLY(ResiduesOfAvx2), ResiduesOf>(a + begin, loaded - begin,
                                                                   out + begin, m);
        std::fill(out + loaded, out + end, 0);
        CountWork(end - begin);
    });
    // Longer than the transform: the polynomial modulo x^n - 1, limbs folded onto i mod n.
    for (std::size_t i = n; i < an; ++i) {
        out[i % n] = m.Add(out[i % n], m.Residue(a[i]));
        if (i % kNttRangeGrain == 0) {
            CountWork(kNttRangeGrain);
        }
    }
}

// a[i] = a[i] b[i] c / R^2 on all threads.
void MultiplyPointwiseAll(std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::uint32_t c,
                          const Montgomery& m) {
    ParallelRanges(n, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        RunKernels<QUILLARO_AVX2_ONLY(MultiplyPointwiseAvx2), MultiplyPointwise>(
            a + begin, b + begin, end - begin, c, m);
        CountWork(2 * (end - begin));
    });
}

PowerOfTwoTransform::PowerOfTwoTransform(const Prime& prime, std::size_t n)
    : m_m(prime.m),
      m_n(n),
      m_topRoot(RootOfUnity(prime, n, false)),
      m_twiddles(StageTwiddles(prime, n > kNttCacheBlock ? n / 2 : n)) {}

// Depth first: after the stage that spans the whole of a range, its two halves are
// transformed one after the other, so that each is still in the cache for its own stages;
// a range of a cache block runs all its stages in place.
void PowerOfTwoTransform::Forward(std::uint32_t* a, std::size_t n) const {
    if (n <= kNttCacheBlock) {
        RunKernels<QUILLARO_AVX2_ONLY(ForwardBlockAvx2), ForwardBlock>(a, n, m_twiddles.get(), m_m);
        CountWork(n * 8);
        return;
    }
    const std::size_t h = n / 2;
    if (n != m_n && h / 2 >= kNttCacheBlock) {
        ForwardTwoStages(a, n);
        ParallelFor(4, [&](std::size_t i) { Forward(a + i * (h / 2), h / 2); });
        return;
    }
    if (n == m_n) {
        const std::uint32_t* half = m_twiddles.get() + h / 2;
        ParallelRanges(
            h / 2, kNttRangeGrain / 2, [&](std::size_t, std::size_t begin, std::size_t end) {
                RunKernels<QUILLARO_AVX2_ONLY(ForwardTopSpanAvx2), ForwardTopSpan>(
                    a + 2 * begin, a + h + 2 * begin, end - begin, half + begin, m_topRoot, m_m);
                CountWork(4 * (end - begin));
            });
    } else {
        const std::uint32_t* w = m_twiddles.get() + h;
        ParallelRanges(h, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
            RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(
                a + begin, a + h + begin, end - begin, w + begin, m_m);
            CountWork(2 * (end - begin));
        });
    }
    ParallelInvoke([&] { Forward(a, h); }, [&] { Forward(a + h, h); });
}

void PowerOfTwoTransform::Inverse(std::uint32_t* a, std::size_t n) const {
    if (n <= kNttCacheBlock) {
        RunKernels<QUILLARO_AVX2_ONLY(InverseBlockAvx2), InverseBlock>(a, n, m_twiddles.get(), m_m);
        CountWork(n * 8);
        return;
    }
    const std::size_t h = n / 2;
    if (n != m_n && h / 2 >= kNttCacheBlock) {
        ParallelFor(4, [&](std::size_t i) { Inverse(a + i * (h / 2), h / 2); });
        InverseTwoStages(a, n);
        return;
    }
    ParallelInvoke([&] { Inverse(a, h); }, [&] { Inverse(a + h, h); });
    if (n == m_n) {
        InverseTop(a, h);
        return;
    }
    ParallelRanges(h, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        InverseStage(a, h, begin, end);
        CountWork(2 * (end - begin));
    });
}

// The stages of spans h = n / 2 and q = n / 4 in one pass over the array: for each chunk of
// positions j in [0, q), the four elements j, j + q, j + h, j + h + q go through both stages
// while they are in the cache, which halves the passes over memory above the cache block.
void PowerOfTwoTransform::ForwardTwoStages(std::uint32_t* a, std::size_t n) const {
    const std::size_t h = n / 2, q = n / 4;
    const std::uint32_t* wh = m_twiddles.get() + h;
    const std::uint32_t* wq = m_twiddles.get() + q;
    ParallelRanges(q, kNttRangeGrain / 2, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t b = begin; b < end; b += kNttFusedChunk) {
            const std::size_t c = std::min(end - b, kNttFusedChunk);
            for (std::size_t j : {b, q + b}) {
                RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(a + j, a + h + j, c,
                                                                             wh + j, m_m);
            }
            for (std::uint32_t* half : {a, a + h}) {
                RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(half + b, half + q + b,
                                                                             c, wq + b, m_m);
            }
        }
        CountWork(4 * (end - begin));
    });
}

// The inverse's two stages the other way round: span q in both halves, then span h.
void PowerOfTwoTransform::InverseTwoStages(std::uint32_t* a, std::size_t n) const {
    const std::size_t h = n / 2, q = n / 4;
    ParallelRanges(q, kNttRangeGrain / 2, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t b = begin; b < end; b += kNttFusedChunk) {
            const std::size_t e = std::min(end, b + kNttFusedChunk);
            InverseStage(a, q, b, e);
            InverseStage(a + h, q, b, e);
            InverseStage(a, h, b, e);
            InverseStage(a, h, q + b, q + e);
        }
        CountWork(4 * (end - begin));
    });
}

// The inverse stage of span h on the pairs (j, j + h), j in [begin, end).
void PowerOfTwoTransform::InverseStage(std::uint32_t* a, std::size_t h, std::size_t begin,
                                       std::size_t end) const {
    const std::uint32_t* w = m_twiddles.get() + h;
    if (begin == 0) {  // w^0 = 1 is not of the form -w^(h - j)
        const std::uint32_t u = a[0], v = a[h];
        a[0] = m_m.Add(u, v);
        a[h] = m_m.Sub(u, v);
        begin = 1;
    }
    RunKernels<QUILLARO_AVX2_ONLY(InverseSpanAvx2), InverseSpan>(a + begin, a + h + begin,
                                                                 end - begin, w + h - begin, m_m);
}

void PowerOfTwoTransform::InverseTop(std::uint32_t* a, std::size_t h) const {
    const std::uint32_t* half = m_twiddles.get() + h / 2;
    ParallelRanges(h / 2, kNttRangeGrain / 2, [&](std::size_t, std::size_t begin, std::size_t end) {
        if (begin == 0) {  // j = 0 has w^0 = 1, not of the form -w^(h - j); j = 1 goes along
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
            a + 2 * begin, a + h + 2 * begin, end - begin, half + h / 2 - begin, m_topRoot, m_m);
        CountWork(4 * (end - begin));
    });
}

Transform::Transform(const Prime& prime, std::size_t n)
    : m_m(prime.m), m_n(n), m_blocks(n % 3 == 0 ? 3 : 1), m_blockTransform(prime, n / m_blocks) {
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

void Transform::Forward(std::uint32_t* a) const {
    const std::size_t m = m_n / m_blocks;
    if (m_blocks == 3) {
        ParallelRanges(m, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
            RunKernels<QUILLARO_AVX2_ONLY(ForwardRadix3Avx2), ForwardRadix3>(
                a + begin, m, end - begin, m_forwardTwiddles + begin % 3, m_cubeRoot, m_m);
            CountWork(4 * (end - begin));
        });
    }
    ForEachBlock([&](std::size_t block) { m_blockTransform.Forward(a + block * m); });
}

void Transform::Inverse(std::uint32_t* a) const {
    const std::size_t m = m_n / m_blocks;
    ForEachBlock([&](std::size_t block) { m_blockTransform.Inverse(a + block * m); });
    if (m_blocks == 3) {
        // The inverse transform's cube root is the square of the forward one.
        ParallelRanges(m, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
            RunKernels<QUILLARO_AVX2_ONLY(InverseRadix3Avx2), InverseRadix3>(
                a + begin, m, end - begin, m_inverseTwiddles + begin % 3, m_cubeRootSquared, m_m);
            CountWork(4 * (end - begin));
        });
    }
}

template <class F>
void Transform::ForEachBlock(F&& transform) const {
    if (m_n >= kParallelTransformLength) {
        ParallelFor(m_blocks, transform);
    } else {
        for (std::size_t block = 0; block < m_blocks; ++block) {
            transform(block);
        }
    }
}

// The periodic table of ntt_kernels.h: z^(i mod 3), then the squares.
void Transform::FillRadix3Twiddles(std::uint32_t (&table)[kRadix3Twiddles], std::uint32_t z) const {
    for (std::size_t i = 0; i < kRadix3Squares; ++i) {
        table[i] = m_m.Pow(z, i % 3);
        table[kRadix3Squares + i] = m_m.Pow(z, 2 * (i % 3));
    }
}

}  // namespace engine::natural::ntt
