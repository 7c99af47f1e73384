// floor(sqrt(a)) by recursion on the top half. With s = floor((m - 1) / 4) for an m-limb a,
// x = isqrt(floor(a / B^2s)) B^s lies within B^s below sqrt(a), and x >= B^2s. One Newton step
// x' = floor((x + floor(a / x)) / 2) then lands on floor(sqrt(a)) or one above it (the step from
// below overshoots by less than (B^s)^2 / 2x <= 1/2), which one square decides.

#include <cmath>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"

namespace engine::natural {
namespace {

__extension__ typedef unsigned __int128 Quad;

Quad ToQuad(const Natural& a) {
    Quad value = 0;
    for (std::size_t i = a.limbs.size(); i-- > 0;) {
        value = value * kBase + a.limbs[i];
    }
    return value;
}

Natural FromQuad(Quad value) {
    Natural n;
    for (; value != 0; value /= kBase) {
        n.limbs.push_back(static_cast<Limb>(value % kBase));
    }
    return n;
}

// Up to four limbs (below 10^36 < 2^120): Newton from above in 128-bit integers.
Natural SmallSquareRoot(const Natural& a) {
    const Quad value = ToQuad(a);
    if (value < 2) {
        return a;
    }
    Quad x = static_cast<Quad>(std::sqrt(static_cast<long double>(value))) + 2;
    while (true) {
        Quad next = (x + value / x) / 2;
        if (next >= x) {
            break;
        }
        x = next;
    }
    while (x * x > value) {
        --x;
    }
    while ((x + 1) * (x + 1) <= value) {
        ++x;
    }
    return FromQuad(x);
}

}  // namespace

Natural SquareRoot(const Natural& a) {
    const std::size_t m = a.limbs.size();
    if (m <= 4) {
        return SmallSquareRoot(a);
    }
    const std::size_t s = (m - 1) / 4;
    const Natural top = SquareRoot(ShiftRightLimbs(a, 2 * s));
    // floor(a / (top B^s)) = floor(floor(a / B^s) / top).
    Natural quotient;
    DivideWithRemainder(ShiftRightLimbs(a, s), top, &quotient, nullptr);
    Natural root;
    DivideByLimb(Add(ShiftLeftLimbs(top, s), quotient), 2, &root);
    if (Compare(Square(root), a) > 0) {
        root = Subtract(root, FromUint(1));
    }
    return root;
}

}  // namespace engine::natural
