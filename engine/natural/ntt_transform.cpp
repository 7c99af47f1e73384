#include "engine/natural/ntt_transform.h"

#include <algorithm>
#include <cassert>

#include "engine/natural/cpu_features.h"
#include "engine/natural/work_meter.h"

namespace engine::natural::ntt {

namespace {

// x.out[begin, end) from x's limbs there, zeros above them.
void LoadRange(const Operand& x, std::size_t n, std::size_t begin, std::size_t end) {
    const std::size_t loaded = std::clamp(std::min(x.length, n), begin, end);
    RunKernels<QUILLARO_AVX2_ONLY(ResiduesOfAvx2), ResiduesOf>(x.limbs + begin, loaded - begin,
                                                               x.out + begin, *x.m);
    std::fill(x.out + loaded, x.out + end, 0);
    CountWork(end - begin);
}

// Longer than the transform: the polynomial modulo x^n - 1, limbs folded onto i mod n.
void FoldAbove(const Operand& x, std::size_t n) {
    const Montgomery& m = *x.m;
    for (std::size_t i = n; i < x.length; ++i) {
        x.out[i % n] = m.Add(x.out[i % n], m.Residue(x.limbs[i]));
        if (i % kNttRangeGrain == 0) {
            CountWork(kNttRangeGrain);
        }
    }
}

// All of x.out on this thread.
void LoadHere(const Operand& x, std::size_t n) {
    LoadRange(x, n, 0, n);
    FoldAbove(x, n);
}

}  // namespace

void LoadResiduesAll(const Operand* operands, std::size_t count, std::size_t n) {
    if (n >= kParallelTransformLength) {
        ParallelRangesOfEach(count, n, kNttRangeGrain,
                             [&](std::size_t i, std::size_t begin, std::size_t end) {
                                 LoadRange(operands[i], n, begin, end);
                             });
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            LoadRange(operands[i], n, 0, n);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        FoldAbove(operands[i], n);
    }
}

void LoadResidues(const Limb* a, std::size_t an, std::size_t n, std::uint32_t* out,
                  const Montgomery& m) {
    const Operand operand = {a, an, out, &m};
    LoadResiduesAll(&operand, 1, n);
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
      m_twiddles(StageTwiddles(prime, n > kNttCacheBlock ? n / 2 : n)),
      m_leafLength(std::min(n, kNttCacheBlock)) {
    // Below the top stage, two stages at a time while a quarter is still a cache block or more:
    // each level's sub-blocks then go through the cache once for two stages.
    for (std::size_t length = n / 2; n > kNttCacheBlock && length > kNttCacheBlock;) {
        assert(m_levelCount < kMostLevels);
        const bool two = length / 4 >= kNttCacheBlock;
        m_levels[m_levelCount++] = {length, two};
        length /= two ? 4 : 2;
    }
}

void PowerOfTwoTransform::ForwardLeaf(std::uint32_t* a) const {
    RunKernels<QUILLARO_AVX2_ONLY(ForwardBlockAvx2), ForwardBlock>(a, m_leafLength,
                                                                   m_twiddles.get(), m_m);
    CountWork(m_leafLength * 8);
}

void PowerOfTwoTransform::InverseLeaf(std::uint32_t* a) const {
    RunKernels<QUILLARO_AVX2_ONLY(InverseBlockAvx2), InverseBlock>(a, m_leafLength,
                                                                   m_twiddles.get(), m_m);
    CountWork(m_leafLength * 8);
}

// The top stage of span h = n / 2 with the half-length table: position j takes the pairs
// (2j, 2j + h) and (2j + 1, 2j + 1 + h).
void PowerOfTwoTransform::ForwardTop(std::uint32_t* a, std::size_t begin, std::size_t end) const {
    const std::size_t h = m_n / 2;
    const std::uint32_t* half = m_twiddles.get() + h / 2;
    RunKernels<QUILLARO_AVX2_ONLY(ForwardTopSpanAvx2), ForwardTopSpan>(
        a + 2 * begin, a + h + 2 * begin, end - begin, half + begin, m_topRoot, m_m);
    CountWork(4 * (end - begin));
}

// Two stages: for each chunk of positions j in [0, q), the four elements j, j + q, j + h,
// j + h + q go through the spans h = n / 2 and q = n / 4 while they are in the cache.
void PowerOfTwoTransform::Forward(const Level& level, std::uint32_t* a, std::size_t begin,
                                  std::size_t end) const {
    const std::size_t h = level.length / 2;
    const std::uint32_t* wh = m_twiddles.get() + h;
    if (!level.two) {
        RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(a + begin, a + h + begin,
                                                                     end - begin, wh + begin, m_m);
        CountWork(2 * (end - begin));
        return;
    }
    const std::size_t q = level.length / 4;
    const std::uint32_t* wq = m_twiddles.get() + q;
    for (std::size_t b = begin; b < end; b += kNttFusedChunk) {
        const std::size_t c = std::min(end - b, kNttFusedChunk);
        for (std::size_t j : {b, q + b}) {
            RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(a + j, a + h + j, c,
                                                                         wh + j, m_m);
        }
        for (std::uint32_t* part : {a, a + h}) {
            RunKernels<QUILLARO_AVX2_ONLY(ForwardSpanAvx2), ForwardSpan>(part + b, part + q + b, c,
                                                                         wq + b, m_m);
        }
    }
    CountWork(4 * (end - begin));
}

// The inverse's two stages the other way round: span q in both halves, then span h.
void PowerOfTwoTransform::Inverse(const Level& level, std::uint32_t* a, std::size_t begin,
                                  std::size_t end) const {
    const std::size_t h = level.length / 2;
    if (!level.two) {
        InverseStage(a, h, begin, end);
        CountWork(2 * (end - begin));
        return;
    }
    const std::size_t q = level.length / 4;
    for (std::size_t b = begin; b < end; b += kNttFusedChunk) {
        const std::size_t e = std::min(end, b + kNttFusedChunk);
        InverseStage(a, q, b, e);
        InverseStage(a + h, q, b, e);
        InverseStage(a, h, b, e);
        InverseStage(a, h, q + b, q + e);
    }
    CountWork(4 * (end - begin));
}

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

void PowerOfTwoTransform::InverseTop(std::uint32_t* a, std::size_t begin, std::size_t end) const {
    const std::size_t h = m_n / 2;
    const std::uint32_t* half = m_twiddles.get() + h / 2;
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

// Runs work(unit, sub-block, begin, end) over ranges of [0, positions) of every sub-block of
// `length` of the units, each of its transform's block length: one step on all threads from
// kParallelTransformLength on; one unit after another below it, or on one thread, so that a
// unit's passes follow each other while it is in the cache.
template <class F>
void Transform::Step(const Unit* units, std::size_t count, std::size_t length,
                     std::size_t positions, std::size_t grain, F&& work) {
    const std::size_t blockLength = units[0].transform->m_n / units[0].transform->m_blocks;
    const std::size_t perUnit = blockLength / length;
    const auto sub = [&](std::size_t i, std::size_t begin, std::size_t end) {
        const Unit& unit = units[i / perUnit];
        work(unit, unit.a + (i % perUnit) * length, begin, end);
    };
    if (units[0].transform->Parallel() && ThreadCount() > 1) {
        ParallelRangesOfEach(count * perUnit, positions, grain, sub);
    } else {
        for (std::size_t i = 0; i < count * perUnit; ++i) {
            sub(i, 0, positions);
        }
    }
}

// With operands (one an array, none longer than the transform), each range loads the residues
// it is about to transform: one pass over the arrays, not two.
void Transform::Radix3Forward(const Unit* arrays, std::size_t count, const Operand* operands) {
    const std::size_t m = arrays[0].transform->m_n / 3;
    Step(arrays, count, m, m, kNttRangeGrain,
         [=](const Unit& u, std::uint32_t* a, std::size_t begin, std::size_t end) {
             const Transform& t = *u.transform;
             if (operands != nullptr) {
                 const Operand& x = operands[&u - arrays];
                 for (std::size_t k = 0; k < 3; ++k) {
                     LoadRange(x, t.m_n, k * m + begin, k * m + end);
                 }
             }
             RunKernels<QUILLARO_AVX2_ONLY(ForwardRadix3Avx2), ForwardRadix3>(
                 a + begin, m, end - begin, t.m_forwardTwiddles + begin % 3, t.m_cubeRoot, t.m_m);
             CountWork(4 * (end - begin));
         });
}

// The inverse transform's cube root is the square of the forward one.
void Transform::Radix3Inverse(const Unit* arrays, std::size_t count) {
    Step(arrays, count, arrays[0].transform->m_n / 3, arrays[0].transform->m_n / 3, kNttRangeGrain,
         [](const Unit& u, std::uint32_t* a, std::size_t begin, std::size_t end) {
             const Transform& t = *u.transform;
             RunKernels<QUILLARO_AVX2_ONLY(InverseRadix3Avx2), InverseRadix3>(
                 a + begin, t.m_n / 3, end - begin, t.m_inverseTwiddles + begin % 3,
                 t.m_cubeRootSquared, t.m_m);
             CountWork(4 * (end - begin));
         });
}

// The radix-2 stages above the cache blocks, level by level over all blocks.
void Transform::ForwardAbove(const Unit* blocks, std::size_t count) {
    const PowerOfTwoTransform& shape = blocks[0].transform->m_blockTransform;
    if (!shape.HasTop()) {
        return;
    }
    Step(blocks, count, shape.Length(), shape.TopPositions(), kNttRangeGrain / 2,
         [](const Unit& u, std::uint32_t* a, std::size_t begin, std::size_t end) {
             u.transform->m_blockTransform.ForwardTop(a, begin, end);
         });
    for (std::size_t l = 0; l < shape.LevelCount(); ++l) {
        const PowerOfTwoTransform::Level& level = shape.Levels()[l];
        Step(blocks, count, level.length, PowerOfTwoTransform::Positions(level),
             level.two ? kNttRangeGrain / 2 : kNttRangeGrain,
             [&level](const Unit& u, std::uint32_t* a, std::size_t begin, std::size_t end) {
                 u.transform->m_blockTransform.Forward(level, a, begin, end);
             });
    }
}

void Transform::InverseAbove(const Unit* blocks, std::size_t count) {
    const PowerOfTwoTransform& shape = blocks[0].transform->m_blockTransform;
    if (!shape.HasTop()) {
        return;
    }
    for (std::size_t l = shape.LevelCount(); l-- > 0;) {
        const PowerOfTwoTransform::Level& level = shape.Levels()[l];
        Step(blocks, count, level.length, PowerOfTwoTransform::Positions(level),
             level.two ? kNttRangeGrain / 2 : kNttRangeGrain,
             [&level](const Unit& u, std::uint32_t* a, std::size_t begin, std::size_t end) {
                 u.transform->m_blockTransform.Inverse(level, a, begin, end);
             });
    }
    Step(blocks, count, shape.Length(), shape.TopPositions(), kNttRangeGrain / 2,
         [](const Unit& u, std::uint32_t* a, std::size_t begin, std::size_t end) {
             u.transform->m_blockTransform.InverseTop(a, begin, end);
         });
}

// leaf(index of the unit, cache block) for every cache block of the units, as one step.
template <class F>
void Transform::EachLeaf(const Unit* blocks, std::size_t count, F&& leaf) {
    const std::size_t length = blocks[0].transform->m_blockTransform.LeafLength();
    Step(blocks, count, length, 1, 1,
         [&](const Unit& u, std::uint32_t* a, std::size_t, std::size_t) { leaf(&u - blocks, a); });
}

void Transform::Forward(std::uint32_t* a) const {
    const Unit array = {this, a};
    if (m_blocks == 3) {
        Radix3Forward(&array, 1, nullptr);
    }
    const std::size_t m = m_n / m_blocks;
    const Unit blocks[] = {{this, a}, {this, a + m}, {this, a + 2 * m}};
    ForwardAbove(blocks, m_blocks);
    EachLeaf(blocks, m_blocks,
             [this](std::size_t, std::uint32_t* leaf) { m_blockTransform.ForwardLeaf(leaf); });
}

void Transform::Inverse(std::uint32_t* a) const {
    const std::size_t m = m_n / m_blocks;
    const Unit blocks[] = {{this, a}, {this, a + m}, {this, a + 2 * m}};
    EachLeaf(blocks, m_blocks,
             [this](std::size_t, std::uint32_t* leaf) { m_blockTransform.InverseLeaf(leaf); });
    InverseAbove(blocks, m_blocks);
    if (m_blocks == 3) {
        const Unit array = {this, a};
        Radix3Inverse(&array, 1);
    }
}

void Transform::ConvolveAll(const Convolving* group, std::size_t count) {
    assert(count != 0 && count <= kMostPairs);
    const Transform& shape = *group[0].transform;
    const std::size_t n = shape.m_n, blocks = shape.m_blocks, m = n / blocks;
    const bool products = group[0].y.limbs != nullptr;
    const std::size_t width = products ? 2 : 1;  // the blocks of a pair's block k: a's, b's
    // Every operand (the x's, then the y's), every pair's blocks k both ways (a's alone, and a's
    // then b's), so that both runs of blocks take pair i's block k at the same place.
    Operand operands[2 * kMostPairs];
    Unit arrays[2 * kMostPairs];
    Unit aBlocks[3 * kMostPairs];
    Unit bothBlocks[6 * kMostPairs];
    std::uint32_t factors[kMostPairs];
    for (std::size_t i = 0; i < count; ++i) {
        const Convolving& c = group[i];
        assert(c.transform->m_n == n && (c.y.limbs != nullptr) == products);
        factors[i] = c.transform->PointwiseFactor();
        std::uint32_t* b = products ? c.y.out : c.x.out;
        operands[i] = c.x;
        operands[count + i] = c.y;
        arrays[i] = {c.transform, c.x.out};
        arrays[count + i] = {c.transform, b};
        for (std::size_t k = 0; k < blocks; ++k) {
            const std::size_t unit = i * blocks + k;
            aBlocks[unit] = {c.transform, c.x.out + k * m};
            bothBlocks[width * unit] = aBlocks[unit];
            bothBlocks[width * unit + width - 1] = {c.transform, b + k * m};
        }
    }
    const PowerOfTwoTransform& radix2 = shape.m_blockTransform;
    const std::size_t leaves = count * n / radix2.LeafLength();
    const bool parallel = shape.Parallel() && ThreadCount() > 1;
    // A transform of one cache block loads each operand in the task that transforms it, and a
    // product with fewer blocks than threads transforms a block of b beside the block of a: short
    // products then run on as many threads as they have operands, each pair going on to its
    // pointwise product and inverse without waiting for the others (a step of its own for the
    // forward blocks made a product of 4096 limbs 14% slower).
    const bool loadInLeaves = blocks == 1 && !radix2.HasTop();
    const bool operandsApart = parallel && products && width * leaves <= ThreadCount();
    // The radix-3 pass loads its ranges itself where nothing is folded in.
    bool loadInRadix3 = blocks == 3;
    for (std::size_t i = 0; i < width * count; ++i) {
        loadInRadix3 = loadInRadix3 && operands[i].length <= n;
    }
    if (!loadInLeaves && !loadInRadix3) {
        LoadResiduesAll(operands, width * count, n);
    }
    if (blocks == 3) {
        Radix3Forward(arrays, width * count, loadInRadix3 ? operands : nullptr);
    }
    // All blocks together on all threads; on one, one block after the other, each through all
    // its stages while it is in the cache.
    const std::size_t units = count * blocks;
    const std::size_t together = parallel ? units : 1;
    for (std::size_t first = 0; first < units; first += together) {
        ForwardAbove(bothBlocks + width * first, width * together);
        EachLeaf(aBlocks + first, together, [&](std::size_t unit, std::uint32_t* a) {
            const std::size_t pair = (first + unit) / blocks;
            const Convolving& c = group[pair];
            const Transform& t = *c.transform;
            const PowerOfTwoTransform& p = t.m_blockTransform;
            std::uint32_t* b = (products ? c.y.out : c.x.out) + (a - c.x.out);
            const auto forwardA = [&] {
                if (loadInLeaves) {
                    LoadHere(c.x, n);
                }
                p.ForwardLeaf(a);
            };
            const auto forwardB = [&] {
                if (products) {
                    if (loadInLeaves) {
                        LoadHere(c.y, n);
                    }
                    p.ForwardLeaf(b);
                }
            };
            ParallelInvokeIf(operandsApart, forwardA, forwardB);
            RunKernels<QUILLARO_AVX2_ONLY(MultiplyPointwiseAvx2), MultiplyPointwise>(
                a, b, p.LeafLength(), factors[pair], t.m_m);
            CountWork(2 * p.LeafLength());
            p.InverseLeaf(a);
        });
        InverseAbove(aBlocks + first, together);
    }
    if (blocks == 3) {
        Radix3Inverse(arrays, count);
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
