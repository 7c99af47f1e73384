#include "engine/inverse_square_root.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/cancel.h"

namespace engine {

namespace {

using natural::Limb;
using natural::Natural;

Natural PowerOfBase(std::size_t k) {
    Natural n;
    n.limbs.assign(k, 0);
    n.limbs.push_back(1);
    return n;
}

// floor(n / kBase^k).
void DropLowLimbs(Natural& n, std::size_t k) {
    n.limbs.erase(n.limbs.begin(), n.limbs.begin() + std::min(k, n.limbs.size()));
}

// n kBase^k.
Natural RaiseLimbs(Natural n, std::size_t k) {
    if (!n.IsZero()) {
        n.limbs.insert(n.limbs.begin(), k, 0);
    }
    return n;
}

}  // namespace

Natural InverseSquareRoot(std::uint32_t a, std::size_t limbs) {
    assert(a >= 2 && a < 1'000'000 && limbs >= 2);
    // Two limbs from the floating point, within a unit or two of the last.
    const long double start = 1.0L / std::sqrt(static_cast<long double>(a));
    Natural x = natural::FromUint(static_cast<std::uint64_t>(std::llround(start * 1e18L)));
    // x = X / kBase^n with an error of e relative units leaves about 3 e^2 / 2 after a step,
    // and a step's cuts a unit or two: a step from n limbs to at most 2n - 1 keeps the error
    // within a few units. The precisions from the last one down, each about half the next, so
    // that no step squares more limbs than it needs.
    std::vector<std::size_t> precisions;
    for (std::size_t p = limbs; p > 2; p = p / 2 + 1) {
        precisions.push_back(p);
    }
    std::size_t n = 2;
    for (auto it = precisions.rbegin(); it != precisions.rend(); ++it) {
        CheckCancel();
        const std::size_t m = *it;
        // e = kBase^2n - a X^2, so that a x^2 = 1 - e / kBase^2n.
        const Natural ax2 = natural::MultiplySmall(natural::Square(x), a);
        const Natural one = PowerOfBase(2 * n);
        const bool below = natural::Compare(ax2, one) <= 0;
        const Natural e = below ? natural::Subtract(one, ax2) : natural::Subtract(ax2, one);
        // X e / (2 kBase^3n) in units of kBase^-m: times kBase / 2, then 3n - m + 1 limbs off.
        Natural correction = natural::MultiplySmall(natural::Multiply(x, e), natural::kBase / 2);
        DropLowLimbs(correction, 3 * n - m + 1);
        Natural raised = RaiseLimbs(std::move(x), m - n);
        x = below ? natural::Add(raised, correction) : natural::Subtract(raised, correction);
        n = m;
    }
    return x;
}

}  // namespace engine
