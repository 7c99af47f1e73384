#pragma once
// The Montgomery arithmetic of montgomery.h on eight 32-bit lanes at once, for the AVX2 copies of
// the transform's kernels. Every result equals the scalar one (all are fully reduced to [0, p)),
// so the two copies of a kernel give the same residues.
//
// A product keeps the low halves apart: with m = lo(x y) / p mod 2^32, x y - m p is a multiple
// of 2^32, so x y / R = hi(x y) - hi(m p), in (-p, p), and one conditional add finishes it. The
// even and odd lanes take one 32 x 32 -> 64-bit multiplication each.

#include "engine/natural/cpu_features.h"
#include "engine/natural/montgomery.h"

#if QUILLARO_AVX2_KERNELS

#include <immintrin.h>

#define QUILLARO_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

namespace engine::natural {

class MontgomeryAvx2 {
public:
    QUILLARO_AVX2 explicit MontgomeryAvx2(const Montgomery& m)
        : m_p(_mm256_set1_epi32(static_cast<int>(m.P()))),
          m_inverse(_mm256_set1_epi32(static_cast<int>(Inverse(m.P())))) {}

    QUILLARO_AVX2 __m256i Add(__m256i x, __m256i y) const {
        const __m256i s = _mm256_add_epi32(x, y);  // below 2^32, as p < 2^31
        return _mm256_min_epu32(s, _mm256_sub_epi32(s, m_p));
    }
    QUILLARO_AVX2 __m256i Sub(__m256i x, __m256i y) const {
        const __m256i d = _mm256_sub_epi32(x, y);  // wraps above 2^32 - p when x < y
        return _mm256_min_epu32(d, _mm256_add_epi32(d, m_p));
    }
    // x y / R mod p for x < 2^32 and y < p.
    QUILLARO_AVX2 __m256i Mul(__m256i x, __m256i y) const {
        const __m256i even = _mm256_mul_epu32(x, y);
        const __m256i odd = _mm256_mul_epu32(OddToEven(x), OddToEven(y));
        const __m256i evenM = _mm256_mul_epu32(_mm256_mul_epu32(even, m_inverse), m_p);
        const __m256i oddM = _mm256_mul_epu32(_mm256_mul_epu32(odd, m_inverse), m_p);
        // The low halves cancel, so each 64-bit difference holds the lane's result in its top.
        const __m256i d = _mm256_blend_epi32(OddToEven(_mm256_sub_epi64(even, evenM)),
                                             _mm256_sub_epi64(odd, oddM), 0xAA);
        return _mm256_min_epu32(d, _mm256_add_epi32(d, m_p));
    }

private:
    // Lanes 1, 3, 5, 7 moved to 0, 2, 4, 6, where the multiplication reads them.
    QUILLARO_AVX2 static __m256i OddToEven(__m256i x) { return _mm256_shuffle_epi32(x, 0xF5); }
    // 1 / p mod 2^32, by Newton's iteration.
    static constexpr std::uint32_t Inverse(std::uint32_t p) {
        std::uint32_t inverse = p;
        for (int i = 0; i < 5; ++i) {
            inverse *= 2 - p * inverse;
        }
        return inverse;
    }

    __m256i m_p;
    __m256i m_inverse;
};

QUILLARO_AVX2 __m256i Load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
QUILLARO_AVX2 void Store8(std::uint32_t* p, __m256i x) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
}
QUILLARO_AVX2 __m256i Broadcast8(std::uint32_t x) {
    return _mm256_set1_epi32(static_cast<int>(x));
}
// p[0], p[-1], .., p[-7].
QUILLARO_AVX2 __m256i LoadReversed8(const std::uint32_t* p) {
    return _mm256_permutevar8x32_epi32(Load8(p - 7), _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

}  // namespace engine::natural

#endif
