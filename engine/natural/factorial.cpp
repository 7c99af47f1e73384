// n! from its prime factorisation: n! = prod p^e(p), e(p) = sum floor(n / p^i) (Legendre). With
// P_k the product of the primes whose e(p) has bit k set, n! = (...((P_top)^2 P_top-1)^2 ...)^2
// P_0: most of the work is a few squarings, which cost less than the products of a product tree
// over 1..n, and the P_k are small. The factors 10^e(5) are taken out first (e(2) > e(5)) and
// come back as one shift. Each square and the next P_k are computed at once.

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/product_tree.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"
#include "engine/progress.h"

namespace engine::natural {
namespace {

struct PrimePower {
    std::uint64_t prime;
    std::uint64_t exponent;
};

std::uint64_t LegendreExponent(std::uint64_t n, std::uint64_t p) {
    std::uint64_t e = 0;
    for (std::uint64_t q = n / p; q != 0; q /= p) {
        e += q;
    }
    return e;
}

// The primes up to n with their exponents in n!, by the sieve of Eratosthenes.
std::vector<PrimePower> FactorialPrimes(std::uint64_t n) {
    std::vector<bool> composite(n + 1);
    // Room for them at once: pi(n) < 1.25506 n / ln n for n > 1, where growing by doubling
    // would hold up to twice their count (at 10^4, 2048 places for 1229 primes).
    std::vector<PrimePower> primes;
    if (n >= 2) {
        const double x = static_cast<double>(n);
        primes.reserve(static_cast<std::size_t>(1.25506 * x / std::log(x)) + 1);
    }
    for (std::uint64_t p = 2; p <= n; ++p) {
        // The scan, with an exponent for about one number in fifteen: several units a number.
        constexpr std::uint64_t kScanBlock = 1 << 14;
        if (p % kScanBlock == 0) {
            CountWork(kScanBlock * 4);
        }
        if (composite[p]) {
            continue;
        }
        primes.push_back({p, LegendreExponent(n, p)});
        if (p > n / p) {
            continue;  // no multiple left to strike
        }
        for (std::uint64_t multiple = p * p; multiple <= n; multiple += p) {
            composite[multiple] = true;
        }
        CountWork(n / p + 1);
    }
    return primes;
}

}  // namespace

Natural Factorial(std::uint64_t n) {
    // From 2^40 on, n! has more digits than any memory holds (and the sieve's sums could wrap).
    if (n >= std::uint64_t{1} << 40) {
        throw std::bad_alloc();
    }
    std::vector<PrimePower> primes = FactorialPrimes(n);
    const std::uint64_t tens = n >= 5 ? LegendreExponent(n, 5) : 0;
    if (tens != 0) {
        primes[0].exponent -= tens;  // the 2s
        primes[2].exponent = 0;      // the 5s
    }
    std::uint64_t largest = 0;
    for (const PrimePower& p : primes) {
        largest = std::max(largest, p.exponent);
    }
    // A step costs about the size of its result, which grows as the largest exponent's top bits.
    double total = 0;
    for (int bit = 63; bit >= 0; --bit) {
        total += static_cast<double>(largest >> bit);
    }
    engine::ProgressSteps steps(total);
    Natural result = FromUint(1);
    std::vector<std::uint64_t> factors;
    for (int bit = 63; bit >= 0; --bit) {
        if ((largest >> bit) == 0) {
            continue;
        }
        steps.Next(static_cast<double>(largest >> bit));
        factors.clear();
        for (const PrimePower& p : primes) {
            if ((p.exponent >> bit) & 1) {
                factors.push_back(p.prime);
            }
        }
        // The square and the product in one step (at once), the square's product then the next.
        engine::ProgressSteps parts(2);
        parts.Next(1);
        Natural square, product;
        ParallelInvokeIf(
            result.limbs.size() >= kParallelProductLimbs, [&] { square = Square(result); },
            [&] { product = ProductOfSmall(factors); });
        parts.Next(1);
        result = Multiply(square, product);
    }
    return ShiftLeftDigits(result, tens);
}

}  // namespace engine::natural
