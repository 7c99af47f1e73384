// Chudnovsky's series by binary splitting. With, for k >= 1,
//   p(k) = -(6k - 5)(2k - 1)(6k - 1),  q(k) = k^3 640320^3 / 24,  t(k) = p(k) (13591409 + 545140134
//   k)
// and p(0) = q(0) = 1, t(0) = 13591409, a range [a, b) of terms becomes
//   P = p(a) .. p(b - 1),  Q = q(a) .. q(b - 1),  T = sum over k of t(k) P(a, k) Q(k + 1, b)
// and two neighbouring ranges join as P = P1 P2, Q = Q1 Q2, T = T1 Q2 + P1 T2. T alternates in
// sign; P's sign is that of (-1)^(terms of the range but term 0).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/base/cancel.h"
#include "engine/constant_series.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/sum_of_products.h"
#include "engine/natural/thread_pool.h"
#include "engine/split_levels.h"
#include "engine/split_point.h"
#include "engine/split_progress.h"

namespace engine {

namespace {

using natural::Natural;

struct Signed {
    Natural magnitude;
    bool negative = false;
};

Signed AddSigned(Natural a, bool aNegative, Natural b, bool bNegative) {
    if (aNegative == bNegative) {
        return {natural::Add(a, b), aNegative};
    }
    if (natural::Compare(a, b) >= 0) {
        return {natural::Subtract(a, b), aNegative};
    }
    return {natural::Subtract(b, a), bNegative};
}

struct Range {
    Natural p, q;  // P is left empty where no join needs it
    Signed t;
    bool pNegative = false;
};

// 640320^3 / 24 = 2^15 3^2 5^3 23^3 29^3, in factors below the limb base.
constexpr natural::Limb kQFactors[] = {294912, 1520875, 24389};

Range Term(std::uint64_t k) {
    Range r;
    if (k == 0) {
        r.p = natural::FromUint(1);
        r.q = natural::FromUint(1);
        r.t.magnitude = natural::FromUint(13591409);
        return r;
    }
    // Below the limb base while k < 1.6e8, that is for up to 2.2e9 decimals.
    Natural p = natural::FromUint(6 * k - 5);
    p = natural::MultiplySmall(p, static_cast<natural::Limb>(2 * k - 1));
    p = natural::MultiplySmall(p, static_cast<natural::Limb>(6 * k - 1));
    Natural q = natural::FromUint(k);
    q = natural::MultiplySmall(q, static_cast<natural::Limb>(k));
    q = natural::MultiplySmall(q, static_cast<natural::Limb>(k));
    for (const natural::Limb factor : kQFactors) {
        q = natural::MultiplySmall(q, factor);
    }
    r.t.magnitude = natural::Multiply(p, natural::FromUint(13591409 + 545140134 * k));
    r.t.negative = true;
    r.p = std::move(p);
    r.q = std::move(q);
    r.pNegative = true;
    return r;
}

// Products this many limbs long run side by side in a join.
constexpr std::size_t kParallelLimbs = 2048;
// ... and from this many one after the other, each on all threads: the transforms of products side
// by side at the top of the series held most of its memory.
constexpr std::size_t kSerialLimbs = std::size_t{1} << 21;

// Drops the lowest `count` limbs (all of them when there are fewer).
void DropLowLimbs(Natural& n, std::size_t count) {
    n.limbs.erase(n.limbs.begin(), n.limbs.begin() + std::min(count, n.limbs.size()));
}

// The range's P, Q and T, all divided by the same power of the base, so that Q keeps `kept` limbs:
// the quotients the series stands for keep their leading digits. A range cut so stands for the
// true sums over that power; a join of two such ranges, over the product of their powers.
void Cut(Range& r, std::size_t kept) {
    if (r.q.limbs.size() <= kept) {
        return;
    }
    const std::size_t count = r.q.limbs.size() - kept;
    for (Natural* n : {&r.p, &r.q, &r.t.magnitude}) {
        DropLowLimbs(*n, count);
    }
}

// A chunk's sums are never cut.
constexpr std::size_t kExact = std::numeric_limits<std::size_t>::max();

// The low limbs that P1 and T2 can drop before their product: P1 T2 is below T1 Q2 by about
// Q1 / P1, so at the top levels, whose T keeps only `kept` limbs, its low limbs lie below them.
// Each cut moves P1 T2 by less than kBase^(top - kept - 4), where T > kBase^(top - 2) / 2 with
// top = |T1| + |Q2|: by less than 4 units of T's (kept + 2)-th limb.
struct TailCuts {
    std::size_t p, t;
};
TailCuts ProductTailCuts(const Range& left, const Range& right, std::size_t kept) {
    if (kept == kExact) {
        return {0, 0};
    }
    const std::size_t top = left.t.magnitude.limbs.size() + right.q.limbs.size();
    const auto cut = [&](std::size_t other) -> std::size_t {
        const std::size_t reach = other + kept + 4;
        return top > reach ? top - reach : 0;
    };
    return {cut(right.t.magnitude.limbs.size()), cut(left.p.limbs.size())};
}

// P1 T2 with the tail cuts, moved back up by them.
Natural CutProduct(const Natural& p1, const Natural& t2, TailCuts cuts) {
    if (cuts.p == 0 && cuts.t == 0) {
        return natural::Multiply(p1, t2);
    }
    return natural::ShiftLeftLimbs(natural::Multiply(natural::ShiftRightLimbs(p1, cuts.p),
                                                     natural::ShiftRightLimbs(t2, cuts.t)),
                                   cuts.p + cuts.t);
}

// P is made only where needP: the ranges that end the series have no right neighbour to use it.
// Operands longer than `kept` limbs are cut to it first: their products are longer than the
// digits wanted. T dominates each join (T1 Q2 outweighs P1 T2 by about Q1 / P1), so the cuts
// move T / Q by a few units of its kept limbs at most.
Range Join(Range left, Range right, bool needP, std::size_t kept, std::uint64_t terms,
           SplitProgress& progress) {
    Cut(left, kept);
    Cut(right, kept);
    Range joined;
    const std::size_t limbs = right.q.limbs.size();
    const TailCuts cuts = ProductTailCuts(left, right, kept);
    // T1 Q2 and P1 T2 of one sign (a left part of even length) add in one transform, below the
    // top levels (there its third buffer of a transform's length raised pi's peak at 10^8
    // decimals from 0.98 to 1.15-1.18 GB) and where P1 T2 is not cut (the cut product is
    // shorter than the transform the sum would share).
    const bool tInOneTransform = left.t.negative == (left.pNegative != right.t.negative) &&
                                 limbs < kSerialLimbs && cuts.p == 0 && cuts.t == 0;
    Natural tLeft, tRight;
    auto products = [&](std::size_t i) {
        switch (i) {
            case 0:
                joined.q = natural::Multiply(left.q, right.q);
                break;
            case 1:
                if (tInOneTransform) {
                    joined.t = {natural::SumOfProducts(left.t.magnitude, right.q, left.p,
                                                       right.t.magnitude),
                                left.t.negative};
                } else {
                    tLeft = natural::Multiply(left.t.magnitude, right.q);
                }
                break;
            case 2:
                if (!tInOneTransform) {
                    tRight = CutProduct(left.p, right.t.magnitude, cuts);
                }
                break;
            default:
                if (needP) {
                    joined.p = natural::Multiply(left.p, right.p);
                }
        }
    };
    if (limbs >= kParallelLimbs && limbs < kSerialLimbs) {
        natural::ParallelFor(4, products);
    } else {
        for (std::size_t i = 0; i < 4; ++i) {
            products(i);
        }
    }
    joined.pNegative = left.pNegative != right.pNegative;
    if (!tInOneTransform) {
        joined.t = AddSigned(std::move(tLeft), left.t.negative, std::move(tRight),
                             left.pNegative != right.t.negative);
    }
    progress.Done(terms);
    return joined;
}

Range Sum(std::uint64_t a, std::uint64_t b, bool needP, SplitProgress& progress) {
    if (b - a == 1) {
        return Term(a);
    }
    CheckCancel();
    const std::uint64_t m = a + LeftPartTerms(b - a);
    Range left = Sum(a, m, true, progress);
    Range right = Sum(m, b, needP, progress);
    return Join(std::move(left), std::move(right), needP, kExact, b - a, progress);
}

}  // namespace

ChudnovskySums ChudnovskySeries(std::uint64_t terms, std::uint64_t digits) {
    terms = std::max<std::uint64_t>(terms, 1);
    // Two limbs beyond the digits asked for: the cuts' error stays below the last of them.
    const std::size_t kept = static_cast<std::size_t>(digits / natural::kLimbDigits) + 3;
    SplitProgress progress(terms);
    Range all = SplitByLevels<Range>(
        terms,
        [&](std::uint64_t a, std::uint64_t b, bool last) { return Sum(a, b, !last, progress); },
        [&](Range left, Range right, bool last, std::uint64_t a, std::uint64_t b) {
            return Join(std::move(left), std::move(right), !last, kept, b - a, progress);
        });
    return {std::move(all.q), std::move(all.t.magnitude)};
}

}  // namespace engine
