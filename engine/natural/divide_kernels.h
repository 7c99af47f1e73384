#pragma once
// The division kernels behind DivideWithRemainder, each usable on its own so that tests can
// compare them. The three Divide kernels give the exact floor quotient and remainder.

#include <span>

#include "engine/natural/natural.h"
#include "engine/natural/shifted_dividend.h"

namespace engine::natural {

// a / d for one limb 0 < d < kBase, in one linear pass; returns the remainder.
Limb DivideByLimb(const Natural& a, Limb d, Natural* quotient);

// Schoolbook long division (Knuth's algorithm D); requires b of two limbs or more and a >= b.
// O((|a| - |b|) |b|).
void BasecaseDivide(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder);

// Newton's reciprocal on the fast product, then one correction; requires b of two limbs or more
// and a >= b. O(M(|a|)).
void NewtonDivide(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder);
// The same for a shifted dividend (a.Size() >= |b|, a >= b), read a block at a time where the
// quotient is longer than b.
void NewtonDivideShifted(const ShiftedDividend& a, const Natural& b, Natural* quotient,
                         Natural* remainder);

// y with y <= floor(kBase^(2 |d|) / d) <= y + 5, for d != 0, by Newton's iteration; exact below
// kNewtonDivideThreshold limbs.
Natural Reciprocal(const Natural& d);

// y = Reciprocal(d) of some d, kept to start a later reciprocal with.
struct KnownReciprocal {
    Natural d, y;
};
// Reciprocal(d) with the same bounds. Where one of its Newton steps wants a start for fewer of
// d's top limbs than known.d has, and known.d's top limbs are within two of them, that start is
// known.y scaled down instead of a reciprocal of its own, and known is let go then: for a
// divisor grown from known.d by limbs below it, as a square root's levels grow theirs.
Natural Reciprocal(const Natural& d, KnownReciprocal known);

// |a - q b| for a difference of either sign known to be below B^(|b| + 1) in size (zero limbs
// may top a); *negative tells whether q b > a.
Natural SignedRemainderOf(std::span<const Limb> a, const Natural& b, const Natural& q,
                          bool* negative);
// a - q b for q <= floor(a / b), the same way; a q above floor(a / b) throws std::logic_error.
Natural RemainderOf(std::span<const Limb> a, const Natural& b, const Natural& q);

}  // namespace engine::natural
