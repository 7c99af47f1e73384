#pragma once
// The butterfly, pointwise and radix-3 loops of the number-theoretic transform
// (ntt_transform.h), its residue loads and twiddle fills, and the digits of its Chinese
// remainder join, each a kernel (cpu_features.h) with an AVX2 copy written with intrinsics,
// eight lanes at a time on montgomery_avx2.h, which gives the same residues as the plain one.
// The compiler's own vectorisation of the plain loops widens every product to 64-bit lanes, four
// to a register: the serial 10^7-digit product took 446 ms with it and 157 ms with the
// butterflies in intrinsics.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/natural/cpu_features.h"
#include "engine/natural/montgomery.h"
#include "engine/natural/montgomery_avx2.h"

namespace engine::natural {

// One butterfly stage over blocks of 2h with w[j] = w_2h^j: forward (u + v, (u - v) w^j) or
// inverse (u + v w^-j, u - v w^-j). The inverse needs no table of its own: w^h = -1, so
// w^-j = -w^(h - j) for 0 < j < h, and the butterfly is (u - t, u + t) with t = v w^(h - j). The
// short stages (h < 8) are built for a fixed h, so that the loop over blocks, not the short one
// inside, is the vectorised one.
template <bool kForward, std::size_t kHalf>
inline void Blocks(std::uint32_t* a, std::size_t n, std::size_t h, const std::uint32_t* w,
                   const Montgomery& m) {
    const std::size_t half = kHalf != 0 ? kHalf : h;
    for (std::size_t i = 0; i < n; i += 2 * half) {
        std::uint32_t* x = a + i;
        std::uint32_t* y = a + i + half;
        if constexpr (kForward) {
            for (std::size_t j = 0; j < half; ++j) {
                const std::uint32_t u = x[j], v = y[j];
                x[j] = m.Add(u, v);
                y[j] = m.Mul(m.Sub(u, v), w[j]);
            }
        } else {
            const std::uint32_t u = x[0], v = y[0];
            x[0] = m.Add(u, v);
            y[0] = m.Sub(u, v);
            for (std::size_t j = 1; j < half; ++j) {
                const std::uint32_t t = m.Mul(y[j], w[half - j]);
                const std::uint32_t uj = x[j];
                x[j] = m.Sub(uj, t);
                y[j] = m.Add(uj, t);
            }
        }
    }
}

template <bool kForward>
inline void Stage(std::uint32_t* a, std::size_t n, std::size_t h, const std::uint32_t* w,
                  const Montgomery& m) {
    switch (h) {
        case 1:
            return Blocks<kForward, 1>(a, n, h, w, m);
        case 2:
            return Blocks<kForward, 2>(a, n, h, w, m);
        case 4:
            return Blocks<kForward, 4>(a, n, h, w, m);
        default:
            return Blocks<kForward, 0>(a, n, h, w, m);
    }
}

// The butterflies of one block's stage from j = 0 to count: x = a + j0 and y = x + h.
QUILLARO_KERNEL
void ForwardSpan(std::uint32_t* x, std::uint32_t* y, std::size_t count, const std::uint32_t* w,
                 const Montgomery m) {
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t u = x[j], v = y[j];
        x[j] = m.Add(u, v);
        y[j] = m.Mul(m.Sub(u, v), w[j]);
    }
}

// The inverse butterflies from j = 0 to count over x = a + j0 >= a + 1 with reversed[-j] =
// w_2h^(h - j0 - j), as in Blocks.
QUILLARO_KERNEL
void InverseSpan(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                 const std::uint32_t* reversed, const Montgomery m) {
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t t = m.Mul(y[j], *(reversed - j)), u = x[j];
        x[j] = m.Sub(u, t);
        y[j] = m.Add(u, t);
    }
}

// The top stage of a transform of length n = 2h, whose twiddles the table does not hold: it
// holds the stage below, half[k] = w_h^k = w_n^2k, so w_n^(2k+1) = half[k] w_n. Both run by
// pairs, from k = 0 to count over x = a + 2 k0 and y = x + h, with half = the row + k0.
QUILLARO_KERNEL
void ForwardTopSpan(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                    const std::uint32_t* half, std::uint32_t wn, const Montgomery m) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t w0 = half[k], w1 = m.Mul(half[k], wn);
        const std::uint32_t u0 = x[2 * k], v0 = y[2 * k], u1 = x[2 * k + 1], v1 = y[2 * k + 1];
        x[2 * k] = m.Add(u0, v0);
        y[2 * k] = m.Mul(m.Sub(u0, v0), w0);
        x[2 * k + 1] = m.Add(u1, v1);
        y[2 * k + 1] = m.Mul(m.Sub(u1, v1), w1);
    }
}

// The inverse of it, from pair k0 >= 1, with reversed[-k] = half[h/2 - k0 - k]: as in Blocks,
// w_n^-j = -w_n^(h - j), and h - 2k = 2 (h/2 - k), h - 2k - 1 = 2 (h/2 - k - 1) + 1.
QUILLARO_KERNEL
void InverseTopSpan(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                    const std::uint32_t* reversed, std::uint32_t wn, const Montgomery m) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t t0 = m.Mul(y[2 * k], *(reversed - k));
        const std::uint32_t t1 = m.Mul(y[2 * k + 1], m.Mul(*(reversed - k - 1), wn));
        const std::uint32_t u0 = x[2 * k], u1 = x[2 * k + 1];
        x[2 * k] = m.Sub(u0, t0);
        y[2 * k] = m.Add(u0, t0);
        x[2 * k + 1] = m.Sub(u1, t1);
        y[2 * k + 1] = m.Add(u1, t1);
    }
}

// All the stages of a block of length n, a power of two, with table[h + j] = w_2h^j: forward
// from h = n/2 down, inverse from h = 1 up.
QUILLARO_KERNEL
void ForwardBlock(std::uint32_t* a, std::size_t n, const std::uint32_t* table, const Montgomery m) {
    for (std::size_t h = n / 2; h >= 1; h /= 2) {
        Stage<true>(a, n, h, table + h, m);
    }
}

QUILLARO_KERNEL
void InverseBlock(std::uint32_t* a, std::size_t n, const std::uint32_t* table, const Montgomery m) {
    for (std::size_t h = 1; h < n; h *= 2) {
        Stage<false>(a, n, h, table + h, m);
    }
}
// a[i] = a[i] b[i] c / R^2.
QUILLARO_KERNEL
void MultiplyPointwise(std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::uint32_t c,
                       const Montgomery m) {
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = m.Mul(m.Mul(a[i], b[i]), c);
    }
}

// sum[i] = sum[i] + a[i] b[i] c / R^2, or the product alone where first: a sum of pointwise
// products, for the pieces of a product longer than the transform (ntt_pieces.cpp).
QUILLARO_KERNEL
void MultiplyAccumulate(std::uint32_t* sum, const std::uint32_t* a, const std::uint32_t* b,
                        std::size_t n, std::uint32_t c, bool first, const Montgomery m) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t product = m.Mul(m.Mul(a[i], b[i]), c);
        sum[i] = first ? product : m.Add(sum[i], product);
    }
}

// The radix-3 pass of a length-3m transform in its prime-factor layout (ntt_transform.h), from
// column j = 0 to count over a = a0 + j0. Its twiddles repeat every three columns: column j takes
// w[j mod 3] and its square w[kRadix3Squares + j mod 3], where w starts at phase j0 mod 3 of a
// periodic table of kRadix3Twiddles entries (the AVX2 copy loads eight columns from w + j mod 3);
// c is a cube root of one. As 1 + c + c^2 = 0, the three-point transform x0 + c^k x1 + c^2k x2
// needs one product: with t = c (x1 - x2), y1 = x0 - x2 + t and y2 = x0 - x1 - t. The forward
// pass multiplies its outputs by the twiddles, the inverse its inputs.
inline constexpr std::size_t kRadix3Squares = 12;
inline constexpr std::size_t kRadix3Twiddles = 2 * kRadix3Squares;

QUILLARO_KERNEL
void ForwardRadix3(std::uint32_t* a, std::size_t m, std::size_t count, const std::uint32_t* w,
                   std::uint32_t c, const Montgomery mo) {
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t x0 = a[j], x1 = a[j + m], x2 = a[j + 2 * m];
        const std::uint32_t t = mo.Mul(mo.Sub(x1, x2), c);
        a[j] = mo.Add(mo.Add(x0, x1), x2);
        a[j + m] = mo.Mul(mo.Add(mo.Sub(x0, x2), t), w[j % 3]);
        a[j + 2 * m] = mo.Mul(mo.Sub(mo.Sub(x0, x1), t), w[kRadix3Squares + j % 3]);
    }
}

QUILLARO_KERNEL
void InverseRadix3(std::uint32_t* a, std::size_t m, std::size_t count, const std::uint32_t* w,
                   std::uint32_t c, const Montgomery mo) {
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t z0 = a[j];
        const std::uint32_t z1 = mo.Mul(a[j + m], w[j % 3]);
        const std::uint32_t z2 = mo.Mul(a[j + 2 * m], w[kRadix3Squares + j % 3]);
        const std::uint32_t t = mo.Mul(mo.Sub(z1, z2), c);
        a[j] = mo.Add(mo.Add(z0, z1), z2);
        a[j + m] = mo.Add(mo.Sub(z0, z2), t);
        a[j + 2 * m] = mo.Sub(mo.Sub(z0, z1), t);
    }
}

// Garner's digits of the Chinese remainder join: with x = v0 + p0 v1 + p0 p1 v2 the coefficient
// whose residues are r0, r1 and r2, v0 = r0, and the kernel writes v1 and v2 for count of them.
// The inverses and p0 mod p2 are in Montgomery form, so that a product by one is plain.
struct GarnerConstants {
    Montgomery m1, m2;
    std::uint32_t inverseP0;   // 1 / p0 mod p1
    std::uint32_t p0ModP2;     // p0 mod p2
    std::uint32_t inverseP01;  // 1 / (p0 p1) mod p2
};

QUILLARO_KERNEL
void GarnerDigits(const std::uint32_t* r0, const std::uint32_t* r1, const std::uint32_t* r2,
                  std::size_t count, std::uint32_t* v1, std::uint32_t* v2,
                  const GarnerConstants g) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t d1 = g.m1.Mul(g.m1.Sub(r1[i], g.m1.Residue(r0[i])), g.inverseP0);
        const std::uint32_t lowModP2 = g.m2.Add(g.m2.Residue(r0[i]), g.m2.Mul(d1, g.p0ModP2));
        v1[i] = d1;
        v2[i] = g.m2.Mul(g.m2.Sub(r2[i], lowModP2), g.inverseP01);
    }
}

// out[j] = first root^j for j < count, both in Montgomery form. Each power past the first eight
// is the one eight places back times root^8, so the loop is not one long chain of products.
QUILLARO_KERNEL
void FillPowersOf(std::uint32_t* out, std::size_t count, std::uint32_t first, std::uint32_t root,
                  const Montgomery m) {
    constexpr std::size_t kLanes = 8;
    std::uint32_t power = first;
    for (std::size_t j = 0; j < std::min(count, kLanes); ++j) {
        out[j] = power;
        power = m.Mul(power, root);
    }
    power = m.Pow(root, kLanes);
    for (std::size_t j = kLanes; j < count; ++j) {
        out[j] = m.Mul(out[j - kLanes], power);
    }
}

// out[i] = a[i] mod p for the limbs a[i].
QUILLARO_KERNEL
void ResiduesOf(const std::uint32_t* a, std::size_t count, std::uint32_t* out, const Montgomery m) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = m.Residue(a[i]);
    }
}

#if QUILLARO_AVX2_KERNELS

QUILLARO_AVX2 void ForwardSpanAvx2(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                                   const std::uint32_t* w, const Montgomery m) {
    const MontgomeryAvx2 v(m);
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256i u = Load8(x + j), t = Load8(y + j);
        Store8(x + j, v.Add(u, t));
        Store8(y + j, v.Mul(v.Sub(u, t), Load8(w + j)));
    }
    ForwardSpan(x + j, y + j, count - j, w + j, m);
}

QUILLARO_AVX2 void InverseSpanAvx2(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                                   const std::uint32_t* reversed, const Montgomery m) {
    const MontgomeryAvx2 v(m);
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256i t = v.Mul(Load8(y + j), LoadReversed8(reversed - j)), u = Load8(x + j);
        Store8(x + j, v.Sub(u, t));
        Store8(y + j, v.Add(u, t));
    }
    InverseSpan(x + j, y + j, count - j, reversed - j, m);
}

// The twiddles of four pairs of the top stage: w_n^2k and w_n^(2k+1) = w_n^2k w_n for four k,
// from the four in twiddles4; the even lanes are multiplied by one (in Montgomery form).
QUILLARO_AVX2 __m256i TopTwiddles(const MontgomeryAvx2& v, __m128i twiddles4, __m256i oneAndRoot) {
    const __m256i pairs = _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(twiddles4),
                                                      _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    return v.Mul(pairs, oneAndRoot);
}

QUILLARO_AVX2 __m256i OneAndRoot(std::uint32_t wn, const Montgomery& m) {
    const int one = static_cast<int>(m.ToForm(1)), root = static_cast<int>(wn);
    return _mm256_setr_epi32(one, root, one, root, one, root, one, root);
}

QUILLARO_AVX2 void ForwardTopSpanAvx2(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                                      const std::uint32_t* half, std::uint32_t wn,
                                      const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const __m256i oneAndRoot = OneAndRoot(wn, m);
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128i twiddles4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(half + k));
        const __m256i u = Load8(x + 2 * k), t = Load8(y + 2 * k);
        Store8(x + 2 * k, v.Add(u, t));
        Store8(y + 2 * k, v.Mul(v.Sub(u, t), TopTwiddles(v, twiddles4, oneAndRoot)));
    }
    ForwardTopSpan(x + 2 * k, y + 2 * k, count - k, half + k, wn, m);
}

QUILLARO_AVX2 void InverseTopSpanAvx2(std::uint32_t* x, std::uint32_t* y, std::size_t count,
                                      const std::uint32_t* reversed, std::uint32_t wn,
                                      const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const __m256i oneAndRoot = OneAndRoot(wn, m);
    // Pairs k to k + 3 take reversed[-k], reversed[-k-1] w_n, reversed[-k-1], ..,
    // reversed[-k-4] w_n: from the eight below and at reversed - k, lanes 7, 6, 6, .., 3.
    const __m256i order = _mm256_setr_epi32(7, 6, 6, 5, 5, 4, 4, 3);
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m256i twiddles =
            v.Mul(_mm256_permutevar8x32_epi32(Load8(reversed - k - 7), order), oneAndRoot);
        const __m256i t = v.Mul(Load8(y + 2 * k), twiddles), u = Load8(x + 2 * k);
        Store8(x + 2 * k, v.Sub(u, t));
        Store8(y + 2 * k, v.Add(u, t));
    }
    InverseTopSpan(x + 2 * k, y + 2 * k, count - k, reversed - k, wn, m);
}

// The stages of blocks of 2 kHalf < 16, sixteen residues at a time: the registers a and b hold
// whole blocks, and are rearranged into u, the first halves, and v, the second halves.
template <std::size_t kHalf>
QUILLARO_AVX2 void SplitHalves(__m256i a, __m256i b, __m256i& u, __m256i& v) {
    if constexpr (kHalf == 4) {
        u = _mm256_permute2x128_si256(a, b, 0x20);
        v = _mm256_permute2x128_si256(a, b, 0x31);
    } else if constexpr (kHalf == 2) {
        u = _mm256_unpacklo_epi64(a, b);
        v = _mm256_unpackhi_epi64(a, b);
    } else {
        const __m256 fa = _mm256_castsi256_ps(a), fb = _mm256_castsi256_ps(b);
        u = _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
        v = _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
    }
}

// The inverse of SplitHalves.
template <std::size_t kHalf>
QUILLARO_AVX2 void JoinHalves(__m256i u, __m256i v, __m256i& a, __m256i& b) {
    if constexpr (kHalf == 4) {
        a = _mm256_permute2x128_si256(u, v, 0x20);
        b = _mm256_permute2x128_si256(u, v, 0x31);
    } else if constexpr (kHalf == 2) {
        a = _mm256_unpacklo_epi64(u, v);
        b = _mm256_unpackhi_epi64(u, v);
    } else {
        a = _mm256_unpacklo_epi32(u, v);
        b = _mm256_unpackhi_epi32(u, v);
    }
}

// Lane l of u and v holds butterfly j = l mod kHalf. The forward twiddle there is w[j]; the
// inverse one w[h - j], or w[0] = 1 at j = 0, whose butterfly (u + v, u - v) is the other way
// round, so the lanes at j = 0 swap their two results. Like every row of the table, w[0] is one
// (in Montgomery form), so at kHalf = 1 no product is needed.
template <bool kForward, std::size_t kHalf>
QUILLARO_AVX2 void ShortStageAvx2(std::uint32_t* a, std::size_t n, const std::uint32_t* w,
                                  const Montgomery m) {
    const MontgomeryAvx2 v(m);
    alignas(32) std::uint32_t lanes[8];
    alignas(32) std::uint32_t firsts[8];
    for (std::size_t l = 0; l < 8; ++l) {
        const std::size_t j = l % kHalf;
        lanes[l] = kForward || j == 0 ? w[j] : w[kHalf - j];
        firsts[l] = j == 0 ? ~std::uint32_t{0} : 0;
    }
    const __m256i twiddles = Load8(lanes), first = Load8(firsts);
    for (std::size_t i = 0; i < n; i += 16) {
        __m256i x, y;
        SplitHalves<kHalf>(Load8(a + i), Load8(a + i + 8), x, y);
        __m256i sum, difference;
        if constexpr (kForward) {
            sum = v.Add(x, y);
            difference = kHalf == 1 ? v.Sub(x, y) : v.Mul(v.Sub(x, y), twiddles);
        } else {
            const __m256i t = kHalf == 1 ? y : v.Mul(y, twiddles);
            const __m256i s = v.Sub(x, t), d = v.Add(x, t);
            sum = _mm256_blendv_epi8(s, d, first);
            difference = _mm256_blendv_epi8(d, s, first);
        }
        __m256i low, high;
        JoinHalves<kHalf>(sum, difference, low, high);
        Store8(a + i, low);
        Store8(a + i + 8, high);
    }
}

// The stages of blocks of 2h >= 16 run eight butterflies at a time.
template <bool kForward>
QUILLARO_AVX2 void StageAvx2(std::uint32_t* a, std::size_t n, std::size_t h, const std::uint32_t* w,
                             const Montgomery m) {
    if (n < 16) {
        return Stage<kForward>(a, n, h, w, m);
    }
    switch (h) {
        case 1:
            return ShortStageAvx2<kForward, 1>(a, n, w, m);
        case 2:
            return ShortStageAvx2<kForward, 2>(a, n, w, m);
        case 4:
            return ShortStageAvx2<kForward, 4>(a, n, w, m);
        default:
            break;
    }
    if constexpr (kForward) {
        for (std::size_t i = 0; i < n; i += 2 * h) {
            ForwardSpanAvx2(a + i, a + i + h, h, w, m);
        }
    } else {
        const MontgomeryAvx2 v(m);
        // Lane j of the first eight takes w[h - j]; lane 0, whose twiddle is one and whose
        // butterfly is (u + v, u - v), is redone on its own.
        const __m256i firstOrder = _mm256_setr_epi32(0, 7, 6, 5, 4, 3, 2, 1);
        const __m256i firstTwiddles = _mm256_permutevar8x32_epi32(Load8(w + h - 8), firstOrder);
        for (std::size_t i = 0; i < n; i += 2 * h) {
            std::uint32_t* x = a + i;
            std::uint32_t* y = a + i + h;
            const std::uint32_t u0 = x[0], v0 = y[0];
            const __m256i t = v.Mul(Load8(y), firstTwiddles), u = Load8(x);
            Store8(x, v.Sub(u, t));
            Store8(y, v.Add(u, t));
            x[0] = m.Add(u0, v0);
            y[0] = m.Sub(u0, v0);
            InverseSpanAvx2(x + 8, y + 8, h - 8, w + h - 8, m);
        }
    }
}

// Two stages in one pass, h and h/2 = q >= 8 forward, q and 2q inverse, over quadruples
// a[j], a[j + q], a[j + 2q], a[j + 3q] of each block of 4q: the same products as one stage after
// the other, with each residue loaded and stored once.
QUILLARO_AVX2 void ForwardPairAvx2(std::uint32_t* a, std::size_t n, std::size_t q,
                                   const std::uint32_t* table, const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const std::uint32_t* w = table + 2 * q;  // w_4q^j
    const std::uint32_t* wq = table + q;     // w_2q^j
    for (std::size_t i = 0; i < n; i += 4 * q) {
        std::uint32_t* b = a + i;
        for (std::size_t j = 0; j < q; j += 8) {
            const __m256i x0 = Load8(b + j), x1 = Load8(b + j + q);
            const __m256i x2 = Load8(b + j + 2 * q), x3 = Load8(b + j + 3 * q);
            const __m256i y0 = v.Add(x0, x2), y2 = v.Mul(v.Sub(x0, x2), Load8(w + j));
            const __m256i y1 = v.Add(x1, x3), y3 = v.Mul(v.Sub(x1, x3), Load8(w + j + q));
            const __m256i t = Load8(wq + j);
            Store8(b + j, v.Add(y0, y1));
            Store8(b + j + q, v.Mul(v.Sub(y0, y1), t));
            Store8(b + j + 2 * q, v.Add(y2, y3));
            Store8(b + j + 3 * q, v.Mul(v.Sub(y2, y3), t));
        }
    }
}

// Lane l of the twiddles of butterflies j0 + l, reversed: reversed[-l]. At j0 = 0 lane 0, whose
// butterfly is (u + v, u - v), is redone on its own, so it may hold anything.
QUILLARO_AVX2 __m256i InverseTwiddles(const std::uint32_t* reversed, std::size_t j0) {
    if (j0 == 0) {
        return _mm256_permutevar8x32_epi32(Load8(reversed - 8),
                                           _mm256_setr_epi32(0, 7, 6, 5, 4, 3, 2, 1));
    }
    return LoadReversed8(reversed);
}

QUILLARO_AVX2 void InversePairAvx2(std::uint32_t* a, std::size_t n, std::size_t q,
                                   const std::uint32_t* table, const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const std::uint32_t* w = table + 2 * q;  // w_4q^j
    const std::uint32_t* wq = table + q;     // w_2q^j
    for (std::size_t i = 0; i < n; i += 4 * q) {
        std::uint32_t* b = a + i;
        const std::uint32_t u0 = b[0], u1 = b[q], u2 = b[2 * q], u3 = b[3 * q];
        for (std::size_t j = 0; j < q; j += 8) {
            const __m256i x0 = Load8(b + j), x1 = Load8(b + j + q);
            const __m256i x2 = Load8(b + j + 2 * q), x3 = Load8(b + j + 3 * q);
            const __m256i tq = InverseTwiddles(wq + q - j, j);
            const __m256i t1 = v.Mul(x1, tq), t3 = v.Mul(x3, tq);
            const __m256i y0 = v.Sub(x0, t1), y1 = v.Add(x0, t1);
            const __m256i y2 = v.Sub(x2, t3), y3 = v.Add(x2, t3);
            const __m256i s0 = v.Mul(y2, InverseTwiddles(w + 2 * q - j, j));
            const __m256i s1 = v.Mul(y3, LoadReversed8(w + q - j));  // j + q is never 0
            Store8(b + j, v.Sub(y0, s0));
            Store8(b + j + 2 * q, v.Add(y0, s0));
            Store8(b + j + q, v.Sub(y1, s1));
            Store8(b + j + 3 * q, v.Add(y1, s1));
        }
        // j = 0 as in the plain stages.
        const std::uint32_t y0 = m.Add(u0, u1), y1 = m.Sub(u0, u1);
        const std::uint32_t y2 = m.Add(u2, u3), y3 = m.Sub(u2, u3);
        const std::uint32_t s1 = m.Mul(y3, w[q]);
        b[0] = m.Add(y0, y2);
        b[2 * q] = m.Sub(y0, y2);
        b[q] = m.Sub(y1, s1);
        b[3 * q] = m.Add(y1, s1);
    }
}

QUILLARO_AVX2 void ForwardBlockAvx2(std::uint32_t* a, std::size_t n, const std::uint32_t* table,
                                    const Montgomery m) {
    std::size_t h = n / 2;
    for (; h >= 16; h /= 4) {
        ForwardPairAvx2(a, n, h / 2, table, m);
    }
    for (; h >= 1; h /= 2) {
        StageAvx2<true>(a, n, h, table + h, m);
    }
}

QUILLARO_AVX2 void InverseBlockAvx2(std::uint32_t* a, std::size_t n, const std::uint32_t* table,
                                    const Montgomery m) {
    std::size_t h = 1;
    for (; h < 8 && h < n; h *= 2) {
        StageAvx2<false>(a, n, h, table + h, m);
    }
    for (; 2 * h < n; h *= 4) {
        InversePairAvx2(a, n, h, table, m);
    }
    for (; h < n; h *= 2) {
        StageAvx2<false>(a, n, h, table + h, m);
    }
}

QUILLARO_AVX2 void MultiplyPointwiseAvx2(std::uint32_t* a, const std::uint32_t* b, std::size_t n,
                                         std::uint32_t c, const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const __m256i factor = Broadcast8(c);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Store8(a + i, v.Mul(v.Mul(Load8(a + i), Load8(b + i)), factor));
    }
    MultiplyPointwise(a + i, b + i, n - i, c, m);
}

QUILLARO_AVX2 void MultiplyAccumulateAvx2(std::uint32_t* sum, const std::uint32_t* a,
                                          const std::uint32_t* b, std::size_t n, std::uint32_t c,
                                          bool first, const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const __m256i factor = Broadcast8(c);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i product = v.Mul(v.Mul(Load8(a + i), Load8(b + i)), factor);
        Store8(sum + i, first ? product : v.Add(Load8(sum + i), product));
    }
    MultiplyAccumulate(sum + i, a + i, b + i, n - i, c, first, m);
}

QUILLARO_AVX2 void ForwardRadix3Avx2(std::uint32_t* a, std::size_t m, std::size_t count,
                                     const std::uint32_t* w, std::uint32_t c, const Montgomery mo) {
    const MontgomeryAvx2 v(mo);
    const __m256i cube = Broadcast8(c);
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256i x0 = Load8(a + j), x1 = Load8(a + j + m), x2 = Load8(a + j + 2 * m);
        const std::uint32_t* phase = w + j % 3;
        const __m256i t = v.Mul(v.Sub(x1, x2), cube);
        Store8(a + j, v.Add(v.Add(x0, x1), x2));
        Store8(a + j + m, v.Mul(v.Add(v.Sub(x0, x2), t), Load8(phase)));
        Store8(a + j + 2 * m, v.Mul(v.Sub(v.Sub(x0, x1), t), Load8(phase + kRadix3Squares)));
    }
    ForwardRadix3(a + j, m, count - j, w + j % 3, c, mo);
}

QUILLARO_AVX2 void InverseRadix3Avx2(std::uint32_t* a, std::size_t m, std::size_t count,
                                     const std::uint32_t* w, std::uint32_t c, const Montgomery mo) {
    const MontgomeryAvx2 v(mo);
    const __m256i cube = Broadcast8(c);
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const std::uint32_t* phase = w + j % 3;
        const __m256i z0 = Load8(a + j);
        const __m256i z1 = v.Mul(Load8(a + j + m), Load8(phase));
        const __m256i z2 = v.Mul(Load8(a + j + 2 * m), Load8(phase + kRadix3Squares));
        const __m256i t = v.Mul(v.Sub(z1, z2), cube);
        Store8(a + j, v.Add(v.Add(z0, z1), z2));
        Store8(a + j + m, v.Add(v.Sub(z0, z2), t));
        Store8(a + j + 2 * m, v.Sub(v.Sub(z0, z1), t));
    }
    InverseRadix3(a + j, m, count - j, w + j % 3, c, mo);
}

QUILLARO_AVX2 void GarnerDigitsAvx2(const std::uint32_t* r0, const std::uint32_t* r1,
                                    const std::uint32_t* r2, std::size_t count, std::uint32_t* v1,
                                    std::uint32_t* v2, const GarnerConstants g) {
    const MontgomeryAvx2 m1(g.m1), m2(g.m2);
    // Residue(x) = Mul(x, R mod p), and R mod p is one in Montgomery form.
    const __m256i r1Of = Broadcast8(g.m1.ToForm(1)), r2Of = Broadcast8(g.m2.ToForm(1));
    const __m256i inverseP0 = Broadcast8(g.inverseP0), p0ModP2 = Broadcast8(g.p0ModP2);
    const __m256i inverseP01 = Broadcast8(g.inverseP01);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i v0 = Load8(r0 + i);
        const __m256i d1 = m1.Mul(m1.Sub(Load8(r1 + i), m1.Mul(v0, r1Of)), inverseP0);
        const __m256i lowModP2 = m2.Add(m2.Mul(v0, r2Of), m2.Mul(d1, p0ModP2));
        Store8(v1 + i, d1);
        Store8(v2 + i, m2.Mul(m2.Sub(Load8(r2 + i), lowModP2), inverseP01));
    }
    GarnerDigits(r0 + i, r1 + i, r2 + i, count - i, v1 + i, v2 + i, g);
}

// As the plain copy, with four chains of eight: out[j] = out[j - 32] root^32.
QUILLARO_AVX2 void FillPowersOfAvx2(std::uint32_t* out, std::size_t count, std::uint32_t first,
                                    std::uint32_t root, const Montgomery m) {
    constexpr std::size_t kStep = 32;
    FillPowersOf(out, std::min(count, kStep), first, root, m);
    const MontgomeryAvx2 v(m);
    const std::uint32_t step = m.Pow(root, kStep);
    const __m256i steps = Broadcast8(step);
    std::size_t j = kStep;
    for (; j + 8 <= count; j += 8) {
        Store8(out + j, v.Mul(Load8(out + j - kStep), steps));
    }
    for (; j < count; ++j) {
        out[j] = m.Mul(out[j - kStep], step);
    }
}

QUILLARO_AVX2 void ResiduesOfAvx2(const std::uint32_t* a, std::size_t count, std::uint32_t* out,
                                  const Montgomery m) {
    const MontgomeryAvx2 v(m);
    const __m256i rModP = Broadcast8(m.ToForm(1));  // Residue(x) = Mul(x, R mod p)
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        Store8(out + i, v.Mul(Load8(a + i), rModP));
    }
    ResiduesOf(a + i, count - i, out + i, m);
}

#define QUILLARO_AVX2_ONLY(kernel) kernel
#else
#define QUILLARO_AVX2_ONLY(kernel) nullptr
#endif

}  // namespace engine::natural
