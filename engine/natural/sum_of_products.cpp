#include "engine/natural/sum_of_products.h"

#include <algorithm>
#include <utility>

#include "engine/base/memory.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/ntt_capacity.h"
#include "engine/natural/ntt_convolve.h"
#include "engine/natural/ntt_join.h"
#include "engine/natural/ntt_primes_joined.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

using namespace ntt;

// An operand without its low zero limbs.
struct Factor {
    const Limb* limbs;
    std::size_t size;
};

std::size_t LowZeroLimbs(const Natural& n) {
    std::size_t zeros = 0;
    while (zeros < n.limbs.size() && n.limbs[zeros] == 0) {
        ++zeros;
    }
    return zeros;
}

// One product x y kBase^shift of the sum.
struct Term {
    Factor x, y;
    std::size_t shift;

    std::size_t Coefficients() const { return shift + x.size + y.size - 1; }
};

// Whether each product on its own would go to one balanced transform, and the sum's
// coefficients stay below the primes' product (as a single product's do below 3 2^24 limbs).
bool FitsOneTransform(const Term& first, const Term& second) {
    const auto balanced = [](const Term& t) {
        const std::size_t shorter = std::min(t.x.size, t.y.size);
        return t.x.size + t.y.size >= kNttThreshold && 4 * shorter > std::max(t.x.size, t.y.size);
    };
    const std::size_t coefficients = std::max(first.Coefficients(), second.Coefficients());
    return balanced(first) && balanced(second) && coefficients + 2 <= NttCapacity() &&
           std::min(first.x.size, first.y.size) + std::min(second.x.size, second.y.size) <=
               kNttMaxLimbs / 2;
}

// out[0, n) = the transform of x kBase^shift.
void LoadShifted(const Transform& transform, const Montgomery& m, const Factor& x,
                 std::size_t shift, std::size_t n, std::uint32_t* out) {
    std::fill_n(out, shift, 0);
    LoadResidues(x.limbs, x.size, n - shift, out + shift, m);
    transform.Forward(out);
}

// The cyclic convolution of length n of the sum, modulo the prime.
Residues ConvolveSum(const Prime& prime, const Term (&terms)[2], std::size_t n,
                     SpareResidues& spare) {
    const Transform transform(prime, n);
    Residues f[3];
    for (Residues& r : f) {
        r = spare.Take();
    }
    for (std::size_t t = 0; t < 2; ++t) {
        std::uint32_t* x = f[t].get();
        std::uint32_t* y = f[2].get();
        ForLength(n, 2, [&](std::size_t i) {
            if (i == 0) {
                LoadShifted(transform, prime.m, terms[t].x, terms[t].shift, n, x);
            } else {
                LoadTransformed(transform, prime.m, terms[t].y.limbs, terms[t].y.size, n, y);
            }
        });
        MultiplyPointwiseAll(x, y, n, transform.PointwiseFactor(), prime.m);
    }
    std::uint32_t* sum = f[0].get();
    const std::uint32_t* second = f[1].get();
    ParallelRanges(n, kNttRangeGrain, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            sum[i] = prime.m.Add(sum[i], second[i]);
        }
        CountWork(end - begin);
    });
    transform.Inverse(sum);
    spare.Give(f[1]);
    spare.Give(f[2]);
    return std::move(f[0]);
}

}  // namespace

Natural SumOfProducts(const Natural& a, const Natural& b, const Natural& c, const Natural& d) {
    if (a.IsZero() || b.IsZero() || c.IsZero() || d.IsZero()) {
        return Add(Multiply(a, b), Multiply(c, d));
    }
    const auto factor = [](const Natural& n, std::size_t zeros) {
        return Factor{n.limbs.data() + zeros, n.limbs.size() - zeros};
    };
    const std::size_t za = LowZeroLimbs(a), zb = LowZeroLimbs(b);
    const std::size_t zc = LowZeroLimbs(c), zd = LowZeroLimbs(d);
    // The sum over kBase^low, low the lower of the products' low zero limbs.
    const std::size_t low = std::min(za + zb, zc + zd);
    const Term terms[2] = {{factor(a, za), factor(b, zb), za + zb - low},
                           {factor(c, zc), factor(d, zd), zc + zd - low}};
    if (!FitsOneTransform(terms[0], terms[1])) {
        return Add(Multiply(a, b), Multiply(c, d));
    }
    const std::size_t coefficients = std::max(terms[0].Coefficients(), terms[1].Coefficients());
    // Each product is below kBase^(coefficients + 1), so their sum is below twice that.
    const std::size_t outLength = coefficients + 2;
    const std::size_t n = TransformLength(coefficients);
    Natural sum;
    JoinedConvolution(
        n, coefficients,
        [&](const Prime& prime, SpareResidues& spare) {
            return ConvolveSum(prime, terms, n, spare);
        },
        [&](Residues(&r)[3]) {
            ParallelFor(3, [&](std::size_t i) {
                SpareResidues own(n);
                r[i] = ConvolveSum(kPrimes[i], terms, n, own);
            });
        },
        [&] {
            sum.limbs = ZeroLimbs(low + outLength);
            return sum.limbs.data() + low;
        },
        outLength);
    Trim(sum.limbs);
    return sum;
}

}  // namespace engine::natural
