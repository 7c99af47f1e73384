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
    if (length < kNewtonDivideThreshold) {
        Natural y;
        DivideWithRemainder(ShiftLeftLimbs(FromUint(1), 2 * length), d, &y, nullptr);
        return y;
    }
    CheckCancel();
    // x = top B^s, and d x = p B^s is compared with B^2L through p and B^(L+h).
    const std::size_t h = (length + 4) / 2;
    const std::size_t s = length - h;
    const Natural top = Reciprocal(ShiftRightLimbs(d, s));
    const Natural p = Multiply(d, top);
    const Natural target = ShiftLeftLimbs(FromUint(1), length + h);
    const bool below = Compare(p, target) <= 0;
    const Natural error = below ? Subtract(target, p) : Subtract(p, target);
    // The Newton step x |B^2L - d x| / B^2L = top error / B^2h. The error's low h - 1 limbs
    // change it by less than one, so they are left out; the step is then at most two below
    // its true value, and taken two larger when it is subtracted, so y never passes B^2L / d.
    Natural step = ShiftRightLimbs(Multiply(top, ShiftRightLimbs(error, h - 1)), h + 1);
    Natural y;
    Natural remainder;  // B^2L - d y, from the error without a full product
    const Natural scaledError = ShiftLeftLimbs(error, s);
    if (below) {
        y = Add(ShiftLeftLimbs(top, s), step);
        remainder = Subtract(scaledError, Multiply(d, step));
    } else {
        step = Add(step, FromUint(2));
        y = Subtract(ShiftLeftLimbs(top, s), step);
        remainder = Subtract(Multiply(d, step), scaledError);
    }
    const Natural one = FromUint(1);
    while (Compare(remainder, d) >= 0) {
        remainder = Subtract(remainder, d);
        y = Add(y, one);
    }
    return y;
}

void NewtonDivide(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder) {
    const std::size_t m = a.limbs.size();
    const std::size_t n = b.limbs.size();
    const std::size_t length = m - n + 2;
    const Natural y = Reciprocal(ScaleLimbs(b, n, length));
    // q = floor(a' y / B^2L) for a' = a scaled like b; a' has 2L - 2 limbs, and its low L - 1
    // limbs move q by less than one, so they are left out.
    const Natural head = ScaleLimbs(a, n + length - 1, length);
    Natural q = ShiftRightLimbs(Multiply(head, y), length + 1);
    Natural r = CorrectQuotient(a, b, q, Multiply(q, b));
    if (quotient != nullptr) {
        *quotient = std::move(q);
    }
    if (remainder != nullptr) {
        *remainder = std::move(r);
    }
}

}  // namespace engine::natural
