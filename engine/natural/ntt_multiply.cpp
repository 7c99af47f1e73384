// Products by number-theoretic transform. The limbs are the coefficients of a polynomial; the
// cyclic convolution of length n >= an + bn - 1 is computed modulo three primes p = c 2^k + 1,
// each a length-2^k transform, and the Chinese remainder theorem rebuilds each coefficient, which
// is below min(an, bn) (kBase - 1)^2 < p0 p1 p2. A carry pass then turns coefficients into limbs.
//
// Forward transform: decimation in frequency, natural order in, bit-reversed order out. Inverse:
// decimation in time, bit-reversed in, natural out; no permutation is ever done. Values are kept
// plain (not in Montgomery form): the twiddles are in Montgomery form, so each butterfly's
// product is a plain product; the pointwise and final scaling multiplications absorb the R factors.

#include <algorithm>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/montgomery.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

constexpr std::uint32_t kP0 = 2013265921;  // 15 * 2^27 + 1, primitive root 31
constexpr std::uint32_t kP1 = 469762049;   // 7 * 2^26 + 1, primitive root 3
constexpr std::uint32_t kP2 = 167772161;   // 5 * 2^25 + 1, primitive root 3

using Residues = std::vector<std::uint32_t>;

template <std::uint32_t P, std::uint32_t kRoot>
class Transform {
public:
    using M = Montgomery<P>;

    explicit Transform(std::size_t n) : m_n(n), m_forward(n), m_inverse(n) {
        const std::uint32_t root = M::Pow(M::ToForm(kRoot), (P - 1) / n);
        const std::uint32_t inverseRoot = M::Pow(root, n - 1);
        FillTwiddles(root, m_forward);
        FillTwiddles(inverseRoot, m_inverse);
    }

    void Forward(std::uint32_t* a) const {
        for (std::size_t h = m_n / 2; h >= 1; h /= 2) {
            const std::uint32_t* w = m_forward.data() + h;
            for (std::size_t i = 0; i < m_n; i += 2 * h) {
                std::uint32_t* x = a + i;
                std::uint32_t* y = a + i + h;
                for (std::size_t j = 0; j < h; ++j) {
                    std::uint32_t u = x[j];
                    std::uint32_t v = y[j];
                    x[j] = M::Add(u, v);
                    y[j] = M::Mul(M::Sub(u, v), w[j]);
                }
            }
            CountWork(m_n);
        }
    }

    // Leaves n times each coefficient, scaled by 1 / R (see ScaleFactor).
    void Inverse(std::uint32_t* a) const {
        for (std::size_t h = 1; h < m_n; h *= 2) {
            const std::uint32_t* w = m_inverse.data() + h;
            for (std::size_t i = 0; i < m_n; i += 2 * h) {
                std::uint32_t* x = a + i;
                std::uint32_t* y = a + i + h;
                for (std::size_t j = 0; j < h; ++j) {
                    std::uint32_t u = x[j];
                    std::uint32_t v = M::Mul(y[j], w[j]);
                    x[j] = M::Add(u, v);
                    y[j] = M::Sub(u, v);
                }
            }
            CountWork(m_n);
        }
    }

    // Multiplies the transformed pointwise product, after Inverse, back to plain coefficients:
    // Mul(x, n^-1 R^2) = x n^-1 R.
    std::uint32_t ScaleFactor() const {
        std::uint32_t nInverse = M::Pow(M::ToForm(static_cast<std::uint32_t>(m_n % P)), P - 2);
        return M::Mul(nInverse, M::kR2);
    }

private:
    // table[h + j] = w_2h^j for each power of two h < n, w_2h a primitive 2h-th root.
    void FillTwiddles(std::uint32_t root, Residues& table) const {
        if (m_n < 2) {
            return;
        }
        std::uint32_t power = M::ToForm(1);
        for (std::size_t j = 0; j < m_n / 2; ++j) {
            table[m_n / 2 + j] = power;
            power = M::Mul(power, root);
        }
        for (std::size_t h = m_n / 4; h >= 1; h /= 2) {
            for (std::size_t j = 0; j < h; ++j) {
                table[h + j] = table[2 * h + 2 * j];
            }
        }
    }

    std::size_t m_n;
    Residues m_forward;
    Residues m_inverse;
};

template <std::uint32_t P>
void LoadResidues(const Limb* a, std::size_t an, std::size_t n, std::uint32_t* out) {
    for (std::size_t i = 0; i < an; ++i) {
        out[i] = Montgomery<P>::Residue(a[i]);
    }
    std::fill(out + an, out + n, 0);
}

// The cyclic convolution of a and b (b == nullptr: of a with itself) modulo P, of length n.
template <std::uint32_t P, std::uint32_t kRoot>
Residues Convolve(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, std::size_t n) {
    using M = Montgomery<P>;
    const Transform<P, kRoot> transform(n);
    Residues fa(n);
    LoadResidues<P>(a, an, n, fa.data());
    transform.Forward(fa.data());
    if (b == nullptr) {
        for (std::size_t i = 0; i < n; ++i) {
            fa[i] = M::Mul(fa[i], fa[i]);
        }
    } else {
        Residues fb(n);
        LoadResidues<P>(b, bn, n, fb.data());
        transform.Forward(fb.data());
        for (std::size_t i = 0; i < n; ++i) {
            fa[i] = M::Mul(fa[i], fb[i]);
        }
    }
    transform.Inverse(fa.data());
    const std::uint32_t scale = transform.ScaleFactor();
    for (std::size_t i = 0; i < n; ++i) {
        fa[i] = M::Mul(fa[i], scale);
    }
    return fa;
}

// Garner's method: x = v0 + p0 v1 + p0 p1 v2 with each v below its prime, then the carry pass
// in base kBase. p0 p1 = kP01High kBase + kP01Low.
void JoinAndCarry(const Residues& r0, const Residues& r1, const Residues& r2,
                  std::size_t coefficients, Limb* out, std::size_t outLength) {
    using M1 = Montgomery<kP1>;
    using M2 = Montgomery<kP2>;
    constexpr Wide kP01 = Wide{kP0} * kP1;
    constexpr Wide kP01Low = kP01 % kBase;
    constexpr Wide kP01High = kP01 / kBase;
    static_assert(kP01High < kBase);
    // The inverses in Montgomery form, so that Mul(x, inverse) = x / p plainly.
    const std::uint32_t inverseP0 = M1::Pow(M1::ToForm(kP0 % kP1), kP1 - 2);
    const std::uint32_t inverseP01 =
        M2::Pow(M2::ToForm(static_cast<std::uint32_t>(kP01 % kP2)), kP2 - 2);
    Wide carry = 0;
    for (std::size_t i = 0; i < coefficients; ++i) {
        const std::uint32_t v0 = r0[i];
        const std::uint32_t v1 = M1::Mul(M1::Sub(r1[i], M1::Residue(v0)), inverseP0);
        const Wide low = v0 + Wide{kP0} * v1;
        const std::uint32_t lowModP2 = static_cast<std::uint32_t>(low % kP2);
        const std::uint32_t v2 = M2::Mul(M2::Sub(r2[i], lowModP2), inverseP01);
        const Wide value = low + v2 * kP01Low + carry;
        out[i] = static_cast<Limb>(value % kBase);
        carry = value / kBase + v2 * kP01High;
    }
    for (std::size_t i = coefficients; i < outLength; ++i) {
        out[i] = static_cast<Limb>(carry % kBase);
        carry /= kBase;
    }
}

std::size_t TransformLength(std::size_t coefficients) {
    std::size_t n = 1;
    while (n < coefficients) {
        n *= 2;
    }
    return n;
}

void Convolution(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    const std::size_t outLength = an + bn;
    const std::size_t coefficients = outLength - 1;
    const std::size_t n = TransformLength(coefficients);
    Residues r0 = Convolve<kP0, 31>(a, an, b, bn, n);
    Residues r1 = Convolve<kP1, 3>(a, an, b, bn, n);
    Residues r2 = Convolve<kP2, 3>(a, an, b, bn, n);
    JoinAndCarry(r0, r1, r2, coefficients, out, outLength);
}

}  // namespace

void NttMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    if (an == 0 || bn == 0) {
        std::fill_n(out, an + bn, 0);
        return;
    }
    Convolution(a, an, b, bn, out);
}

void NttSquare(const Limb* a, std::size_t n, Limb* out) {
    if (n == 0) {
        return;
    }
    Convolution(a, n, nullptr, n, out);
}

}  // namespace engine::natural
