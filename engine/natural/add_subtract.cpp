/*
 * Adds, subtracts, compares, shifts and cuts numbers held as limbs in base kBase, lowest limb
 * first. The pointer routines work on raw ranges and hand back the last carry or borrow; the
 * Natural functions size the result, call them and trim it. They share one rule: a Natural has no
 * zero limb on top and zero has no limbs, so that lengths alone can order two numbers.
 */
#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/natural/limb_ops.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {

// The loops over both operands run a block at a time and report it, so that a stop reaches
// even a sum of hundreds of megabytes.
constexpr std::size_t kBlock = std::size_t{1} << 16;

// Returns the carry out of the top limb, 0 or 1, which the caller has to store. r may be a itself,
// as in the add-back of BasecaseDivide.
Limb AddLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn) {
    assert(an >= bn);
    Limb carry = 0;
    std::size_t i = 0;
    // Masks rather than branches: a carry is as likely as not, so a branch would mispredict.
    for (std::size_t end = std::min(bn, kBlock); i < bn; end = std::min(bn, end + kBlock)) {
        for (; i < end; ++i) {
            const Limb sum = a[i] + b[i] + carry;
            carry = sum >= kBase;
            // 0u - carry is all ones for a carry of 1 and zero otherwise, so kBase comes off just
            // when the sum reached it.
            r[i] = sum - (kBase & (0u - carry));
        }
        CountWork(kBlock);
    }
    // Past b only the carry moves on: it turns a limb of kBase - 1 into 0 and stops at the first
    // smaller one.
    for (; i < an && carry; ++i) {
        Limb sum = a[i] + 1;
        carry = sum == kBase;
        r[i] = carry ? 0 : sum;
    }
    if (r != a) {
        std::copy(a + i, a + an, r + i);
    }
    return carry;
}

// A result of 1 means b > a, and r then holds a - b + kBase^an.
Limb SubtractLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn) {
    assert(an >= bn);
    Limb borrow = 0;
    std::size_t i = 0;
    for (std::size_t end = std::min(bn, kBlock); i < bn; end = std::min(bn, end + kBlock)) {
        for (; i < end; ++i) {
            const Limb sub = b[i] + borrow;
            borrow = a[i] < sub;
            // The unsigned difference may wrap below zero, and adding kBase wraps it back: 3 - 5
            // gives kBase - 2 with a borrow of 1.
            r[i] = a[i] - sub + (kBase & (0u - borrow));
        }
        CountWork(kBlock);
    }
    for (; i < an && borrow; ++i) {
        borrow = a[i] == 0;
        r[i] = borrow ? kBase - 1 : a[i] - 1;
    }
    if (r != a) {
        std::copy(a + i, a + an, r + i);
    }
    return borrow;
}

std::size_t SignificantLength(const Limb* a, std::size_t n) {
    while (n > 0 && a[n - 1] == 0) {
        --n;
    }
    return n;
}

int CompareLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn) {
    an = SignificantLength(a, an);
    bn = SignificantLength(b, bn);
    if (an != bn) {
        return an < bn ? -1 : 1;
    }
    for (std::size_t i = an; i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

void Trim(std::vector<Limb>& limbs) {
    limbs.resize(SignificantLength(limbs.data(), limbs.size()));
}

Natural MakeNatural(std::vector<Limb> limbs) {
    Trim(limbs);
    return Natural{std::move(limbs)};
}

int Compare(const Natural& a, const Natural& b) {
    return CompareLimbs(a.limbs.data(), a.limbs.size(), b.limbs.data(), b.limbs.size());
}

Natural Add(const Natural& a, const Natural& b) {
    const Natural& longer = a.limbs.size() >= b.limbs.size() ? a : b;
    const Natural& shorter = &longer == &a ? b : a;
    std::vector<Limb> sum = ZeroLimbs(longer.limbs.size() + 1);
    sum.back() = AddLimbs(sum.data(), longer.limbs.data(), longer.limbs.size(),
                          shorter.limbs.data(), shorter.limbs.size());
    return MakeNatural(std::move(sum));
}

Natural Subtract(const Natural& a, const Natural& b) {
    // A negative difference has no Natural; refusing it keeps the limbs in range.
    if (b.limbs.size() > a.limbs.size()) {
        throw std::invalid_argument("natural::Subtract: subtrahend exceeds minuend");
    }
    std::vector<Limb> difference = ZeroLimbs(a.limbs.size());
    // With equal lengths b can still be the larger, which shows only as a borrow left at the end.
    if (SubtractLimbs(difference.data(), a.limbs.data(), a.limbs.size(), b.limbs.data(),
                      b.limbs.size()) != 0) {
        throw std::invalid_argument("natural::Subtract: subtrahend exceeds minuend");
    }
    return MakeNatural(std::move(difference));
}

Natural ShiftLeftLimbs(const Natural& a, std::size_t k) {
    // Shifting zero would otherwise leave k zero limbs, which is not the trimmed form.
    if (a.IsZero()) {
        return {};
    }
    std::vector<Limb> limbs = ZeroLimbs(k, k + a.limbs.size());
    AppendLimbs(limbs, a.limbs.data(), a.limbs.data() + a.limbs.size());
    return Natural{std::move(limbs)};
}

Natural ShiftRightLimbs(const Natural& a, std::size_t k) {
    if (k >= a.limbs.size()) {
        return {};
    }
    return Natural{CopyLimbs(a.limbs.data() + k, a.limbs.data() + a.limbs.size())};
}

Natural LowLimbs(const Natural& a, std::size_t k) {
    // The cut can leave zeros on top: limbs {5, 0, 7} with k = 2 give {5, 0}, trimmed to {5}.
    return MakeNatural(CopyLimbs(a.limbs.data(), a.limbs.data() + std::min(k, a.limbs.size())));
}

}  // namespace engine::natural
