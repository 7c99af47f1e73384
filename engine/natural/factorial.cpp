// n! from its prime factorisation: n! = prod p^e(p), e(p) = sum floor(n / p^i) (Legendre). With
// P_k the product of the primes whose e(p) has bit k set, n! = (...((P_top)^2 P_top-1)^2 ...)^2
// P_0: most of the work is a few squarings, which cost less than the products of a product tree
// over 1..n, and the P_k are small. The factors 10^e(5) are taken out first (e(2) > e(5)) and
// come back in the last product. Each square and the next P_k are computed at once.
//
// The primes stay in their sieve, one bit a number, and each step walks it with the exponents
// worked out on the way: a list of the primes with their exponents, 16 bytes each, was the
// largest block after the transform's at 10^4! (22 KB against GMP's whole peak of 80 KB). As
// e(p) never grows with p, a step stops at the first prime whose exponent is below its bit.

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "engine/base/progress.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/product_tree.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

std::uint64_t LegendreExponent(std::uint64_t n, std::uint64_t p) {
    std::uint64_t e = 0;
    for (std::uint64_t q = n / p; q != 0; q /= p) {
        e += q;
    }
    return e;
}

// The primes up to n by the sieve of Eratosthenes.
class PrimeSieve {
public:
    explicit PrimeSieve(std::uint64_t n) : m_composite(n / 64 + 1) {
        m_composite[0] |= 3;  // 0 and 1
        const std::uint64_t used = n % 64 + 1;
        if (used < 64) {
            m_composite.back() |= ~std::uint64_t{0} << used;  // past n
        }
        for (std::uint64_t p = 2; p <= n / p; ++p) {
            if ((m_composite[p / 64] >> (p % 64) & 1) != 0) {
                continue;
            }
            for (std::uint64_t multiple = p * p; multiple <= n; multiple += p) {
                m_composite[multiple / 64] |= std::uint64_t{1} << (multiple % 64);
            }
            CountWork(n / p + 1);
        }
    }

    // visit(p) for the primes in increasing order, while it returns true.
    template <class F>
    void ForEachPrime(F&& visit) const {
        for (std::size_t word = 0; word < m_composite.size(); ++word) {
            for (std::uint64_t primes = ~m_composite[word]; primes != 0; primes &= primes - 1) {
                if (!visit(64 * word + std::countr_zero(primes))) {
                    return;
                }
            }
            CountWork(64);
        }
    }

private:
    std::vector<std::uint64_t> m_composite;  // bit k % 64 of word k / 64: k is not a prime
};

// e(p) for primes p asked for in increasing order. Above sqrt(n) it is floor(n / p), which is
// the same over runs of primes: one division a run, at most 2 sqrt(n) runs.
class Exponents {
public:
    explicit Exponents(std::uint64_t n) : m_n(n), m_root(IntegerRoot(n)) {}

    std::uint64_t Of(std::uint64_t p) {
        if (p <= m_root) {
            return LegendreExponent(m_n, p);
        }
        if (p > m_runEnd) {
            m_quotient = m_n / p;
            m_runEnd = m_n / m_quotient;
        }
        return m_quotient;
    }

private:
    static std::uint64_t IntegerRoot(std::uint64_t n) {
        auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
        while (root * root > n) {
            --root;
        }
        while ((root + 1) * (root + 1) <= n) {
            ++root;
        }
        return root;
    }

    std::uint64_t m_n;
    std::uint64_t m_root;
    std::uint64_t m_quotient = 0;
    std::uint64_t m_runEnd = 0;  // the last p with floor(n / p) = m_quotient
};

// The exponent of p in the product: the 5s, and as many 2s, go into the shift by 10^tens.
std::uint64_t ProductExponent(std::uint64_t p, std::uint64_t e, std::uint64_t tens) {
    return p == 2 ? e - tens : p == 5 ? 0 : e;
}

// P_bit: the product of the primes whose exponent in the product has that bit set.
Natural ProductOfBit(const PrimeSieve& sieve, std::uint64_t n, std::uint64_t tens, int bit) {
    std::vector<std::uint64_t> factors;
    Exponents exponents(n);
    sieve.ForEachPrime([&](std::uint64_t p) {
        const std::uint64_t e = exponents.Of(p);
        if ((e >> bit) == 0) {
            return false;  // nor any later prime
        }
        if ((ProductExponent(p, e, tens) >> bit & 1) != 0) {
            factors.push_back(p);
        }
        return true;
    });
    return ProductOfSmall(factors);
}

}  // namespace

Natural Factorial(std::uint64_t n) {
    // From 2^40 on, n! has more digits than any memory holds (and the sieve's sums could wrap).
    if (n >= std::uint64_t{1} << 40) {
        throw std::bad_alloc();
    }
    const PrimeSieve sieve(n);
    const std::uint64_t tens = LegendreExponent(n, 5);
    // The largest exponent is that of 2 or of 3, since e(p) never grows with p and the 5s are out.
    const std::uint64_t largest =
        std::max(ProductExponent(2, LegendreExponent(n, 2), tens), LegendreExponent(n, 3));
    // A step costs about the size of its result, which grows as the largest exponent's top bits.
    double total = 0;
    for (int bit = 63; bit >= 0; --bit) {
        total += static_cast<double>(largest >> bit);
    }
    engine::ProgressSteps steps(total);
    Natural result = FromUint(1);
    for (int bit = 63; bit >= 0; --bit) {
        if ((largest >> bit) == 0) {
            continue;
        }
        steps.Next(static_cast<double>(largest >> bit));
        // The square and the product in one step (at once), the square's product then the next;
        // the number squared is let go as soon as its square is made.
        engine::ProgressSteps parts(2);
        parts.Next(1);
        Natural square, product;
        ParallelInvokeIf(
            result.limbs.size() >= kParallelProductLimbs,
            [&] { square = Square(std::exchange(result, {})); },
            [&] { product = ProductOfBit(sieve, n, tens, bit); });
        parts.Next(1);
        // The last product takes the 10^tens as well, its digits below a limb in the small
        // factor and its whole limbs as zero limbs below the result: no copy of n! for a shift.
        const bool last = bit == 0;
        if (last) {
            product = ShiftLeftDigits(product, tens % kLimbDigits);
        }
        result =
            MakeNatural(ProductLimbs(square.limbs.data(), square.limbs.size(), product.limbs.data(),
                                     product.limbs.size(), last ? tens / kLimbDigits : 0));
    }
    return result;
}

}  // namespace engine::natural
