// Division through a reciprocal. For an L-limb d, y = floor(B^2L / d) comes from the reciprocal
// of d's top h = (L + 4) / 2 limbs, scaled up: its relative error is below 2 B^(1-h) even when
// d's top limb is 1. One Newton step x' = x + x (B^2L - d x) / B^2L squares that error, leaving
// x' within a few units of y (x' < B^(L+1), 2h - 2 >= L + 1), and a few exact add-or-subtract
// steps then make y exact, so each level hands the next an exact start.
//
// The quotient of an m-limb a by an n-limb b has k = m - n + 1 limbs; with L = k + 1 the top L
// limbs of b (or b scaled up to L limbs) and the matching part of a give q within a few units of
// floor(a / b), and the remainder a - q b decides the last steps.

#include "engine/cancel.h"
#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {
namespace {

// a scaled by B^(to - from): a shift right or left by whole limbs.
Natural ScaleLimbs(const Natural& a, std::size_t from, std::size_t to) {
    return from >= to ? ShiftRightLimbs(a, from - to) : ShiftLeftLimbs(a, to - from);
}

// Moves q (with product p = q b) onto floor(a / b); returns the remainder.
Natural CorrectQuotient(const Natural& a, const Natural& b, Natural& q, Natural p) {
    const Natural one = FromUint(1);
    while (Compare(p, a) > 0) {
        q = Subtract(q, one);
        p = Subtract(p, b);
    }
    Natural r = Subtract(a, p);
    while (Compare(r, b) >= 0) {
        q = Add(q, one);
        r = Subtract(r, b);
    }
    return r;
}

}  // namespace

Natural Reciprocal(const Natural& d) {
    const std::size_t length = d.limbs.size();
    const Natural target = ShiftLeftLimbs(FromUint(1), 2 * length);
    Natural y;
    if (length < kNewtonDivideThreshold) {
        DivideWithRemainder(target, d, &y, nullptr);
        return y;
    }
    CheckCancel();
    const std::size_t h = (length + 4) / 2;
    const Natural x = ShiftLeftLimbs(Reciprocal(ShiftRightLimbs(d, length - h)), length - h);
    const Natural dx = Multiply(d, x);
    if (Compare(dx, target) <= 0) {
        y = Add(x, ShiftRightLimbs(Multiply(x, Subtract(target, dx)), 2 * length));
    } else {
        const Natural step = ShiftRightLimbs(Multiply(x, Subtract(dx, target)), 2 * length);
        y = Subtract(x, Add(step, FromUint(1)));
    }
    CorrectQuotient(target, d, y, Multiply(d, y));
    return y;
}

void NewtonDivide(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder) {
    const std::size_t m = a.limbs.size();
    const std::size_t n = b.limbs.size();
    const std::size_t length = m - n + 2;
    const Natural d = ScaleLimbs(b, n, length);
    const Natural y = Reciprocal(d);
    Natural q = ShiftRightLimbs(Multiply(ScaleLimbs(a, n, length), y), 2 * length);
    Natural r = CorrectQuotient(a, b, q, Multiply(q, b));
    if (quotient != nullptr) {
        *quotient = std::move(q);
    }
    if (remainder != nullptr) {
        *remainder = std::move(r);
    }
}

}  // namespace engine::natural
