// Division through a reciprocal.
//
// Reciprocal: for an L-limb d, y close to B^2L / d comes from the reciprocal of d's top
// h = (L + 4) / 2 limbs, scaled up: its relative error is below 2 B^(1-h) even when d's top limb
// is 1 and the start is a few units low. One Newton step x' = x + x (B^2L - d x) / B^2L squares
// that error, leaving x' less than one below B^2L / d (x' < B^(L+1), 2h - 2 >= L + 1) before the
// truncations of the step; the step never overshoots, as x (2 - d x / B^2L) <= B^2L / d for
// every x.
//
// Quotient: an m-limb a by an n-limb b has k = m - n + 1 quotient limbs; with L = k + 1 the top
// L limbs of b (or b scaled up to L limbs) and the matching part of a give an estimate at most
// one above floor(a / b) and a few below it. Taken one lower, it leaves a remainder that only
// needs subtracting b a few times; for long operands that remainder comes from the product
// modulo B^k - 1, a transform as long as b. A quotient longer than b is found a block of at most
// n limbs at a time with one reciprocal.

#include <algorithm>
#include <cassert>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/base/cancel.h"
#include "engine/base/progress.h"
#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/parallel_limbs.h"
#include "engine/natural/shifted_dividend.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {
namespace {

// a scaled by B^(to - from): a shift right or left by whole limbs.
Natural ScaleLimbs(const Natural& a, std::size_t from, std::size_t to) {
    return from >= to ? ShiftRightLimbs(a, from - to) : ShiftLeftLimbs(a, to - from);
}

// a mod (B^k - 1) in k limbs: the k-limb pieces of a summed, carries coming round to the bottom.
std::vector<Limb> ResidueModBaseMinusOne(std::span<const Limb> a, std::size_t k) {
    std::vector<Limb> residue = ZeroLimbs(k);
    CopyLimbsOnAll(a.data(), std::min(k, a.size()), residue.data());
    const Limb one = 1;
    for (std::size_t offset = k; offset < a.size(); offset += k) {
        Limb carry = AddLimbsOnAll(residue.data(), residue.data(), k, a.data() + offset,
                                   std::min(k, a.size() - offset));
        while (carry != 0) {
            carry = AddInto(residue.data(), k, &one, 1);
        }
    }
    return residue;
}

// The length k = WrappedProductLength(minimum) of a wrapped product u v that shows a difference
// x - u v known to be below B^(k-1) in size; 0 when u v is too short for it to pay, or minimum
// too long for the transform.
std::size_t WrappedLength(const Natural& u, const Natural& v, std::size_t minimum) {
    const std::size_t k = WrappedProductLength(minimum);
    const std::size_t un = u.limbs.size(), vn = v.limbs.size();
    return k == 0 || un + vn < kNttThreshold || k >= un + vn || un > 2 * k || vn > 2 * k ? 0 : k;
}

// (x - u v) mod (B^k - 1) in k limbs, for k = WrappedLength(u, v, ...), with x's residue from
// residueOfX(), made once the product's transforms (the peak) are freed: a residue of B^(k-1)
// or more is B^k - 1 above a negative difference.
template <class Residue>
std::vector<Limb> WrappedDifference(Residue&& residueOfX, const Natural& u, const Natural& v,
                                    std::size_t k) {
    const std::vector<Limb> p =
        NttMultiplyWrapped(u.limbs.data(), u.limbs.size(), v.limbs.data(), v.limbs.size(), k);
    std::vector<Limb> t = residueOfX();
    if (SubtractLimbsOnAll(t.data(), t.data(), k, p.data(), k) != 0) {
        const Limb one = 1;
        SubtractFrom(t.data(), k, &one, 1);  // + B^k - 1, less the B^k of the borrow
    }
    return t;
}

bool IsNegativeResidue(const std::vector<Limb>& t) {
    return t.back() != 0;
}

// B^k - 1 - t: the magnitude of a negative difference.
Natural Complement(std::vector<Limb> t) {
    ParallelRanges(t.size(), kParallelLinearLimbs / 2,
                   [&](std::size_t, std::size_t begin, std::size_t end) {
                       for (std::size_t i = begin; i < end; ++i) {
                           t[i] = kBase - 1 - t[i];
                       }
                   });
    return MakeNatural(std::move(t));
}

[[noreturn]] void EstimateAboveQuotient() {
    throw std::logic_error("natural::NewtonDivide: quotient estimate above the quotient");
}

// floor(a / b) and its remainder from y = Reciprocal(b scaled to L limbs), for quotients of at
// most L - 1 limbs: q = floor(a' y / B^2L) for a' = a scaled like b. a' has at most 2L - 2
// limbs, and its low L - 1 limbs move q by less than one, so they are left out: the head that
// is multiplied is a from limb |b| - 1 on. Zero limbs may top a.
Natural DivideByReciprocal(std::span<const Limb> a, const Natural& b, const Natural& y,
                           std::size_t length, Natural& remainder) {
    const std::size_t n = b.limbs.size();
    Natural q;
    if (a.size() >= n) {
        const Limb* head = a.data() + n - 1;
        const std::size_t headLength = SignificantLength(head, a.size() - n + 1);
        if (headLength != 0) {
            // Only the product's limbs above length + 1 are kept.
            const std::vector<Limb> product =
                ProductLimbs(head, headLength, y.limbs.data(), y.limbs.size(), 0);
            q = HighLimbsOnAll(product.data(), product.size(), length + 1);
        }
    }
    // The estimate is at most one above floor(a / b): a truncated b makes a' / d less than one
    // above a / b (as a / b < B^(L-1) <= d), and y and the truncated head only lower it.
    const Natural one = FromUint(1);
    if (!q.IsZero()) {
        q = Subtract(q, one);
    }
    remainder = RemainderOf(a, b, q);
    while (Compare(remainder, b) >= 0) {
        q = Add(q, one);
        remainder = Subtract(remainder, b);
    }
    return q;
}

// Quotient limbs per block when the quotient is longer than the n-limb divisor. A block's
// product with the reciprocal, of twice the block's length, is kept within the transform of the
// remainder's wrapped product (about as long as b): at 10^5 digits a side this halves the
// transform's buffers, the largest memory of the division, at about the same time (the smaller
// reciprocal pays for the extra remainders). Below the transform's sizes, blocks of n limbs.
std::size_t BlockLimbs(std::size_t n, std::size_t quotientLimbs) {
    const std::size_t k = WrappedProductLength(n + 3);
    const std::size_t most = k != 0 && n + 3 >= kNttThreshold ? std::min(n, (k - 3) / 2) : n;
    const std::size_t blocks = (quotientLimbs + most - 1) / most;
    return (quotientLimbs + blocks - 1) / blocks;
}

}  // namespace

// For long operands from a wrapped product about as long as b instead of q and b together.
Natural SignedRemainderOf(std::span<const Limb> a, const Natural& b, const Natural& q,
                          bool* negative) {
    const std::size_t k = WrappedLength(q, b, b.limbs.size() + 3);
    if (k == 0) {
        const Natural p = Multiply(q, b);
        Natural difference = MakeNatural(std::vector<Limb>(a.begin(), a.end()));
        *negative = Compare(difference, p) < 0;
        if (*negative) {
            return Subtract(p, difference);
        }
        SubtractFrom(difference.limbs.data(), difference.limbs.size(), p.limbs.data(),
                     p.limbs.size());
        Trim(difference.limbs);
        return difference;
    }
    std::vector<Limb> t = WrappedDifference([&] { return ResidueModBaseMinusOne(a, k); }, q, b, k);
    *negative = IsNegativeResidue(t);
    return *negative ? Complement(std::move(t)) : MakeNatural(std::move(t));
}

Natural RemainderOf(std::span<const Limb> a, const Natural& b, const Natural& q) {
    bool negative;
    Natural remainder = SignedRemainderOf(a, b, q, &negative);
    if (negative) {
        EstimateAboveQuotient();
    }
    return remainder;
}

namespace {

// A start for the reciprocal of head (h limbs, the top of a divisor) from known, whose divisor
// has at least h + 1 limbs and its top h limbs within two of head: known.y scaled down to h
// limbs, and known is let go. With K the divisor's top h limbs as a fraction, that is B^2h / K less
// under two, and K = head + t, -2 <= t < 3: a relative error below 4 B^(1-h) for the step, whose
// start of its own has 2 B^(1-h); the step squares either to well under one unit.
bool StartFromKnown(const Natural& head, KnownReciprocal& known, Natural& start) {
    const std::size_t h = head.limbs.size(), k = known.d.limbs.size();
    if (k < h + 1) {
        return false;
    }
    const Natural knownTop = ShiftRightLimbs(known.d, k - h);
    const bool above = Compare(knownTop, head) >= 0;
    const Natural gap = above ? Subtract(knownTop, head) : Subtract(head, knownTop);
    if (Compare(gap, FromUint(2)) > 0) {
        return false;
    }
    start = ShiftRightLimbs(known.y, k - h);
    known = {};
    return true;
}

// top B^s + step, or top B^s - step - 2 when not added (never below zero here).
Natural ShiftedSum(const Natural& top, std::size_t s, const Natural& step, bool added) {
    const std::size_t tn = top.limbs.size(), sn = step.limbs.size();
    std::vector<Limb> limbs = ZeroLimbs(std::max(s + tn, sn) + 1);
    if (added) {
        CopyLimbsOnAll(step.limbs.data(), sn, limbs.data());
        AddLimbsOnAll(limbs.data() + s, limbs.data() + s, limbs.size() - s, top.limbs.data(), tn);
    } else {
        CopyLimbsOnAll(top.limbs.data(), tn, limbs.data() + s);
        SubtractLimbsOnAll(limbs.data(), limbs.data(), limbs.size(), step.limbs.data(), sn);
        const Limb two = 2;
        SubtractFrom(limbs.data(), limbs.size(), &two, 1);
    }
    return MakeNatural(std::move(limbs));
}

Natural ReciprocalFrom(const Natural& d, KnownReciprocal* known) {
    assert(!d.IsZero());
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
    // The half-length reciprocal costs about as much as this step's products, all its own
    // steps together.
    engine::ProgressSteps steps(2);
    steps.Next(1);
    Natural top;
    {
        const Natural head = ShiftRightLimbs(d, s);
        if (known == nullptr || !StartFromKnown(head, *known, top)) {
            top = ReciprocalFrom(head, known);
        }
    }
    steps.Next(1);
    // The error is below 5 B^(L+1), so a wrapped product of L + 3 limbs shows it; the target
    // B^(L+h) is B^((L+h) mod k) there.
    bool below;
    Natural error;
    if (const std::size_t k = WrappedLength(d, top, length + 3); k != 0) {
        auto target = [&] {
            std::vector<Limb> residue = ZeroLimbs(k);
            residue[(length + h) % k] = 1;
            return residue;
        };
        std::vector<Limb> t = WrappedDifference(target, d, top, k);
        below = !IsNegativeResidue(t);
        error = below ? MakeNatural(std::move(t)) : Complement(std::move(t));
    } else {
        const Natural target = ShiftLeftLimbs(FromUint(1), length + h);
        const Natural p = Multiply(d, top);
        below = Compare(p, target) <= 0;
        error = below ? Subtract(target, p) : Subtract(p, target);
    }
    // The Newton step x |B^2L - d x| / B^2L = top error / B^2h. The error's low h - 1 limbs
    // change it by less than one, so they are left out; the step is then at most two below
    // its true value, and taken two larger when it is subtracted, so y never passes B^2L / d.
    Natural step;
    if (error.limbs.size() > h - 1) {
        const std::vector<Limb> product =
            ProductLimbs(top.limbs.data(), top.limbs.size(), error.limbs.data() + (h - 1),
                         error.limbs.size() - (h - 1), 0);
        step = HighLimbsOnAll(product.data(), product.size(), h + 1);
    }
    error = {};
    return ShiftedSum(top, s, step, below);
}
}  // namespace

Natural Reciprocal(const Natural& d) {
    return ReciprocalFrom(d, nullptr);
}

Natural Reciprocal(const Natural& d, KnownReciprocal known) {
    return ReciprocalFrom(d, &known);
}

void NewtonDivide(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder) {
    assert(Compare(a, b) >= 0);
    NewtonDivideShifted(ShiftedDividend(a, 0), b, quotient, remainder);
}

void NewtonDivideShifted(const ShiftedDividend& a, const Natural& b, Natural* quotient,
                         Natural* remainder) {
    const std::size_t m = a.Size();
    const std::size_t n = b.limbs.size();
    assert(n >= 2 && m >= n);
    Natural q;
    Natural r;
    if (m - n + 1 <= n + 1) {
        const std::size_t length = m - n + 2;
        // The reciprocal costs about as much as the products that use it.
        engine::ProgressSteps steps(2);
        steps.Next(1);
        const Natural y = Reciprocal(ScaleLimbs(b, n, length));
        steps.Next(1);
        std::vector<Limb> storage;
        q = DivideByReciprocal(a.Whole(storage), b, y, length, r);
    } else {
        // A quotient longer than b: s quotient limbs at a time, long division with limbs of
        // B^s, all sharing one reciprocal of b's top s + 2 limbs. The dividend is read a block
        // at a time into the low part of the running remainder.
        const std::size_t s = BlockLimbs(n, m - n + 1);
        const std::size_t length = s + 2;
        const std::size_t blocks = (m - n + s - 1) / s;
        engine::ProgressSteps steps(static_cast<double>(blocks + 1));
        steps.Next(1);
        const Natural y = Reciprocal(ScaleLimbs(b, n, length));
        std::vector<Limb> limbs = ZeroLimbs(m - n + 1);
        std::vector<Limb> part = ZeroLimbs(s + n);  // block i, then the remainder (partLength)
        std::size_t partLength = m - blocks * s;    // the top: at most n limbs
        a.Read(blocks * s, m, part.data() + s);
        for (std::size_t i = blocks; i-- > 0;) {
            steps.Next(1);
            a.Read(i * s, (i + 1) * s, part.data());
            const Natural digits = DivideByReciprocal(
                std::span<const Limb>(part.data(), s + partLength), b, y, length, r);
            std::copy(digits.limbs.begin(), digits.limbs.end(), limbs.begin() + i * s);
            std::copy(r.limbs.begin(), r.limbs.end(), part.begin() + s);
            partLength = r.limbs.size();
            if (i != 0) {
                r = Natural{};  // part holds it, and the next block's transform comes first
            }
        }
        q = MakeNatural(std::move(limbs));
    }
    if (quotient != nullptr) {
        *quotient = std::move(q);
    }
    if (remainder != nullptr) {
        *remainder = std::move(r);
    }
}

}  // namespace engine::natural
