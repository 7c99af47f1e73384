// Knuth's algorithm D in base kBase. Both operands are first scaled by f = kBase / (top + 1) so
// that the divisor's top limb is at least kBase / 2; then each quotient limb estimated from the
// top two limbs of the running remainder and the divisor's top limb is at most two too large,
// and the test against the next limb leaves at most one add-back.

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

// u[0..n] -= q v[0..n); returns true when the result went negative (then u is off by
// kBase^(n+1)). Each product q v[i] is split into its two limbs apart from the chain of borrows,
// which then carries only compares and subtractions.
bool SubtractMultiple(Limb* u, const Limb* v, std::size_t n, Wide q) {
    using Signed = std::int64_t;
    Signed borrow = 0;  // 0, 1 or 2 units taken from this limb for the one before
    Wide high = 0;      // the upper limb of the previous product
    for (std::size_t i = 0; i < n; ++i) {
        const Wide product = q * v[i];
        const Wide productHigh = product / kBase;
        // t in [-2 kBase, kBase): at most two wraps, each by an arithmetic-shift mask.
        Signed t = Signed(u[i]) - Signed(product - productHigh * kBase) - Signed(high) - borrow;
        const Signed once = t >> 63;
        t += once & Signed(kBase);
        const Signed twice = t >> 63;
        t += twice & Signed(kBase);
        u[i] = Limb(t);
        borrow = -(once + twice);
        high = productHigh;
    }
    const Signed top = Signed(u[n]) - Signed(high) - borrow;
    const bool negative = top < 0;
    u[n] = Limb(negative ? top + Signed(kBase) : top);
    return negative;
}

}  // namespace

void BasecaseDivide(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder) {
    assert(b.limbs.size() >= 2 && Compare(a, b) >= 0);
    const std::size_t n = b.limbs.size();
    const std::size_t m = a.limbs.size();
    const Limb f = kBase / (b.limbs.back() + 1);
    std::vector<Limb> u = MultiplySmall(a, f).limbs;
    u.resize(m + 1);
    const std::vector<Limb> v = MultiplySmall(b, f).limbs;
    const Wide top = v[n - 1];
    const Wide next = v[n - 2];
    std::vector<Limb> q(m - n + 1);
    for (std::size_t j = m - n + 1; j-- > 0;) {
        Limb* window = u.data() + j;
        const Wide head = Wide{window[n]} * kBase + window[n - 1];
        Wide qhat = head / top;
        Wide rhat = head % top;
        while (qhat >= kBase || qhat * next > rhat * kBase + window[n - 2]) {
            --qhat;
            rhat += top;
            if (rhat >= kBase) {
                break;
            }
        }
        if (SubtractMultiple(window, v.data(), n, qhat)) {
            --qhat;
            window[n] += AddLimbs(window, window, n, v.data(), n);
            window[n] -= kBase;
        }
        q[j] = static_cast<Limb>(qhat);
        CountWork(n);
    }
    if (quotient != nullptr) {
        *quotient = MakeNatural(std::move(q));
    }
    if (remainder != nullptr) {
        u.resize(n);
        DivideByLimb(MakeNatural(std::move(u)), f, remainder);
    }
}

}  // namespace engine::natural
