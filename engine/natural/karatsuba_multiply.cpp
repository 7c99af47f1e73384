// Karatsuba: with a = a1 B^h + a0 and b = b1 B^h + b0,
//   a b = z2 B^2h + (t - z0 - z2) B^h + z0,  z0 = a0 b0, z2 = a1 b1, t = (a0 + a1)(b0 + b1),
// three half-size products in place of four.

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/base/cancel.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"

namespace engine::natural {
namespace {

// out holds z0 in [0, 2h) and z2 in [2h, n); t = (a0 + a1)(b0 + b1) in 2h + 2 limbs.
// Subtracts z0 and z2 from t and adds it at limb h.
void AddMiddleTerm(Limb* out, std::size_t n, std::size_t h, std::vector<Limb>& t) {
    SubtractFrom(t.data(), t.size(), out, 2 * h);
    SubtractFrom(t.data(), t.size(), out + 2 * h, n - 2 * h);
    // The middle term is below B^(n - h), so its limbs above that are zero.
    AddInto(out + h, n - h, t.data(), std::min(t.size(), n - h));
}

// r[0..h] = a[0..h) + a[h..n), n - h <= h.
void SumOfHalves(const Limb* a, std::size_t n, std::size_t h, Limb* r) {
    r[h] = AddLimbs(r, a, h, a + h, n - h);
}

}  // namespace

void KaratsubaMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(an >= bn && bn > (an + 1) / 2);
    assert(!Overlaps(out, an + bn, a, an) && !Overlaps(out, an + bn, b, bn));
    CheckCancel();  // cheap next to even the smallest Karatsuba step
    const std::size_t h = (an + 1) / 2;
    const std::size_t n = an + bn;
    MultiplyLimbs(a, h, b, h, out);
    MultiplyLimbs(a + h, an - h, b + h, bn - h, out + 2 * h);
    std::vector<Limb> sums(2 * (h + 1));
    SumOfHalves(a, an, h, sums.data());
    SumOfHalves(b, bn, h, sums.data() + h + 1);
    std::vector<Limb> t(2 * (h + 1));
    MultiplyLimbs(sums.data(), h + 1, sums.data() + h + 1, h + 1, t.data());
    AddMiddleTerm(out, n, h, t);
}

void KaratsubaSquare(const Limb* a, std::size_t n, Limb* out) {
    assert(n >= 2 && !Overlaps(out, 2 * n, a, n));
    CheckCancel();
    const std::size_t h = (n + 1) / 2;
    SquareLimbs(a, h, out);
    SquareLimbs(a + h, n - h, out + 2 * h);
    std::vector<Limb> sum(h + 1);
    SumOfHalves(a, n, h, sum.data());
    std::vector<Limb> t(2 * (h + 1));
    SquareLimbs(sum.data(), h + 1, t.data());
    AddMiddleTerm(out, 2 * n, h, t);
}

}  // namespace engine::natural
