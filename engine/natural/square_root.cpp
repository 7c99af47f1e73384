// floor(sqrt(a)) by Zimmermann's divide-and-conquer square root (Karatsuba square root). The
// levels work on limb ranges of a, normalised in place, and build each operand in one vector,
// so that a level holds little beyond its division; the top level skips the remainder.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/progress.h"
#include "engine/natural/big_buffer.h"
#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/parallel_limbs.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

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

// high B^l + low, for low of any length (a range, which may have zero limbs at the top).
Natural Joined(const Natural& high, std::size_t l, const Limb* low, std::size_t lowLength) {
    const std::size_t hn = high.limbs.size();
    std::vector<Limb> limbs = ZeroLimbs(std::max(l + hn, lowLength) + 1);
    CopyLimbsOnAll(low, lowLength, limbs.data());
    AddLimbsOnAll(limbs.data() + l, limbs.data() + l, limbs.size() - l, high.limbs.data(), hn);
    return MakeNatural(std::move(limbs));
}
Natural Joined(const Natural& high, std::size_t l, const Natural& low) {
    return Joined(high, l, low.limbs.data(), low.limbs.size());
}

struct RootAndRemainder {
    Natural root;
    Natural remainder;  // a - root^2, at most 2 root
    // The level above's divisor 2 root, scaled, and its reciprocal (DivisorReciprocal), where
    // the level above asked for it (AboveReciprocal).
    KnownReciprocal aboveReciprocal;
};

// One level of the root of a with 2n limbs and a top limb of at least kBase / 4. With
// l = LowLength(n) <= n / 2 and a = a' B^2l + a1 B^l + a0: (s', r') is the root of a', and q
// and u are quotient and remainder of the dividend r' B^l + a1 by 2s'. s = s' B^l + q is the
// root or one above it (as l <= n - l); the sign of r = u B^l + a0 - q^2 tells which. The
// division yields only l limbs, so the level costs about one division of n by l limbs and a
// square of l limbs.
struct Level {
    std::size_t l;
    RootAndRemainder top;  // (s', r')
};

// n / 2, or less where that would pad the transforms of the level's reciprocal (about l long)
// and products (about 2l) by more than a fifth: then l sits just under a transform length,
// with a margin for the reciprocal's own halvings, as long as that keeps l >= 0.4 n. For
// 10^7 digits (n = 555562) the split went from 277781 limbs, in transforms of 393216 and
// 786432, to 262080, in 262144 and 524288, and the root took about 10% less time.
std::size_t LowLength(std::size_t n) {
    const std::size_t half = n / 2;
    const std::size_t padded = WrappedProductLength(half + 5);
    if (half < kFittedLowLength || padded == 0 || 5 * padded <= 6 * (half + 5)) {
        return half;
    }
    constexpr std::size_t kMargin = 64;
    std::size_t power = 1;
    while (2 * power <= half + kMargin) {
        power *= 2;
    }
    // The longest transform length up to half + kMargin: the power of two or 1.5 times it.
    const std::size_t threeHalves = power / 2 * 3;
    const std::size_t fitted =
        threeHalves <= half + kMargin && WrappedProductLength(threeHalves) == threeHalves
            ? threeHalves
            : power;
    const std::size_t l = fitted - kMargin;
    assert(l <= half);
    return 5 * l >= 2 * n ? l : half;
}

// What the level above asks of a level: its low length l (0: there is none), the length its
// divisor's reciprocal is made at (DivisorReciprocal), and whether that may be made beside the
// level's last products (DivideLevel).
struct Above {
    std::size_t l = 0;
    std::size_t length = 0;
    bool beside = false;
};

// The length of a level's own divisor's reciprocal: l + 2, or longer where that lets it start
// the top Newton step of the level above's reciprocal (StartFromKnown wants h + 1 limbs, for
// h = (L + 4) / 2 and L that one's length) rather than its second: a tenth less work a level
// for some tens of limbs more.
std::size_t ReciprocalLength(std::size_t l, const Above& above) {
    return above.l == 0 ? l + 2 : std::max(l + 2, (above.length + 4) / 2 + 1);
}

// LowLength(n), a few limbs less where the level's divisor 2s' (n - l + 1 limbs, s' having a
// top limb of at least B / 2) would be shorter than the h top limbs that start the level
// above's Newton step (ReciprocalLength): s' is then the one that lacks them, not its
// reciprocal. The level's own products shrink by as many limbs.
std::size_t SplitUnder(std::size_t n, const Above& above) {
    const std::size_t l = LowLength(n);
    if (above.l == 0) {
        return l;
    }
    const std::size_t h = (above.length + 4) / 2;
    // A level of at most h limbs has no split that leaves its top part h limbs and its low part
    // one at least.
    return n + 1 >= h + l || n + 1 + 8 < h + l || h >= n ? l : n + 1 - h;
}

RootAndRemainder SquareRootWithRemainder(const Limb* a, std::size_t n, const Above& above);

// The root of the level's top half (its 2 (n - l) limbs at top), which costs about as much as
// the rest, all its own levels together; it comes with the reciprocal of this level's divisor,
// made beside the last products of the level below where level.beside is set (DivideLevel).
Level TopHalf(const Limb* top, std::size_t n, const Above& level, engine::ProgressSteps& steps) {
    steps.Next(1);
    Level result{level.l, SquareRootWithRemainder(top, n - level.l, level)};
    steps.Next(1);
    return result;
}

// r' B^l + a1, for a1 the l limbs at a1; r' is dropped.
Natural Dividend(Level& level, const Limb* a1) {
    Natural dividend = Joined(level.top.remainder, level.l, a1, level.l);
    level.top.remainder = {};
    return dividend;
}

// A divisor d of m >= l + 1 limbs scaled to L = length >= l + 2 limbs (dt = floor(d B^(L - m)))
// and its reciprocal, for QuotientFromReciprocal. The level below's divisor is the top of this
// one's (2s' = 2s'' B^l' + 2q', less two where s' came out one smaller), within two, so its
// reciprocal starts one of the Newton steps (ReciprocalLength).
KnownReciprocal DivisorReciprocal(const Natural& d, [[maybe_unused]] std::size_t l,
                                  std::size_t length, KnownReciprocal below) {
    const std::size_t m = d.limbs.size();
    assert(m >= l + 1 && length >= l + 2);
    KnownReciprocal scaled;
    scaled.d = m >= length ? ShiftRightLimbs(d, m - length) : ShiftLeftLimbs(d, length - m);
    scaled.y = below.d.IsZero() ? Reciprocal(scaled.d) : Reciprocal(scaled.d, std::move(below));
    return scaled;
}

// floor(x / d) within one, for x below (d + 1) B^l and d of m limbs, from y =
// DivisorReciprocal(d, l, L) (with which x / d comes out less than x / (d dt) < 2 B^l / dt <= 2 / B
// too large): with t = m - 2, q = floor(floor(x / B^t) y / B^(L + 2)). y <= B^2L / dt makes
// q <= x B^(L - m) / dt; the dropped limbs of x cost less than B^t / (dt B^(m - L)) <= 1 / B, and
// y's shortfall of at most 6 less than 6 x / B^(2L + m - L) < 6 B^(l - L) = 6 / B^2.
Natural QuotientFromReciprocal(const Natural& x, std::size_t m, const Natural& y,
                               std::size_t length) {
    const std::size_t t = m - 2;
    if (x.limbs.size() <= t) {
        return {};
    }
    const std::size_t xn = x.limbs.size() - t, yn = y.limbs.size();
    const std::vector<Limb> product = ProductLimbs(x.limbs.data() + t, xn, y.limbs.data(), yn, 0);
    return HighLimbsOnAll(product.data(), product.size(), length + 2);
}

// The reciprocal of the divisor 2 root of the level above, from start; none where that level
// divides by the division's own kernels (its l below kParallelProductLimbs).
KnownReciprocal AboveReciprocal(const Natural& root, const Above& above, KnownReciprocal start) {
    if (above.l < kParallelProductLimbs) {
        return {};
    }
    return DivisorReciprocal(MultiplySmall(root, 2), above.l, above.length, std::move(start));
}

// q = floor(x / d), u = x - q d, q2 = q^2 and s = s' B^l + q for a level's x and d = 2s', and
// the level above's reciprocal for s where it could be made beside them.
struct LevelQuotient {
    Natural q, u, q2, root;
    KnownReciprocal aboveReciprocal;
    KnownReciprocal start;  // the divisor's reciprocal where the one above is still to be made
};

// Where the root changed after the level above's reciprocal was made for it: that one is
// within two of the right one, a start for it (StartFromKnown checks).
void DropAboveReciprocal(LevelQuotient& division) {
    if (!division.aboveReciprocal.d.IsZero()) {
        division.start = std::move(division.aboveReciprocal);
        division.aboveReciprocal = {};
    }
}

KnownReciprocal StartOf(LevelQuotient& division) {
    KnownReciprocal start = std::move(division.start);
    division = {};
    return start;
}

// Below kParallelProductLimbs, the division's own kernels. From there on the quotient comes from
// the divisor's reciprocal (own, or made here when empty) alone, so that the remainder and q^2,
// products of about the same length, and the level above's reciprocal, which needs only the root,
// are made at once where the level above allows it: three chains of products side by side rather
// than one after another. Where that quotient is one off (QuotientFromReciprocal), q^2 is made
// again and the reciprocal dropped.
LevelQuotient DivideLevel(Natural x, const Natural& topRoot, const Natural& d, std::size_t l,
                          KnownReciprocal own, const Above& above) {
    LevelQuotient result;
    Natural& q = result.q;
    Natural& u = result.u;
    if (l < kParallelProductLimbs) {
        DivideWithRemainder(x, d, &q, &u);
        x = {};
        result.q2 = Square(q);
        result.root = Joined(topRoot, l, q);
        return result;
    }
    // The reciprocal costs about as much as the products that use it.
    engine::ProgressSteps steps(2);
    steps.Next(1);
    if (own.y.IsZero()) {
        own = DivisorReciprocal(d, l, l + 2, {});
    }
    steps.Next(1);
    q = QuotientFromReciprocal(x, d.limbs.size(), own.y, own.d.limbs.size());
    result.root = Joined(topRoot, l, q);
    bool negative = false;
    auto remainderAndSquare = [&] {
        ParallelInvoke(
            [&] {
                u = SignedRemainderOf(x.limbs, d, q, &negative);
                x = {};
            },
            [&] { result.q2 = Square(q); });
    };
    // On one thread the reciprocal waits until this level's products are freed (FinishLevel).
    if (above.beside && above.l >= kParallelProductLimbs && ThreadCount() > 1) {
        ParallelInvoke(remainderAndSquare, [&] {
            result.aboveReciprocal = AboveReciprocal(result.root, above, std::move(own));
        });
    } else {
        remainderAndSquare();
        result.start = std::move(own);
    }
    bool corrected = false;
    const Natural one = FromUint(1);
    for (; negative; corrected = true) {
        q = Subtract(q, one);
        negative = Compare(u, d) > 0;
        u = negative ? Subtract(u, d) : Subtract(d, u);
    }
    for (; Compare(u, d) >= 0; corrected = true) {
        q = Add(q, one);
        u = Subtract(u, d);
    }
    if (corrected) {
        result.q2 = Square(q);
        result.root = Joined(topRoot, l, q);
        DropAboveReciprocal(result);
    }
    return result;
}

// The exact root and remainder from the division, as described at Level; a0 is the level's low
// l limbs, own the reciprocal of its divisor (empty: none yet).
RootAndRemainder FinishLevel(const Natural& topRoot, std::size_t l, Natural dividend,
                             const Limb* a0, KnownReciprocal own, const Above& above) {
    LevelQuotient division = DivideLevel(std::move(dividend), topRoot, MultiplySmall(topRoot, 2), l,
                                         std::move(own), above);
    division.q = {};
    Natural low = Joined(division.u, l, a0, l);
    division.u = {};
    const Natural& q2 = division.q2;
    RootAndRemainder result;
    if (Compare(low, q2) >= 0) {
        SubtractLimbsOnAll(low.limbs.data(), low.limbs.data(), low.limbs.size(), q2.limbs.data(),
                           q2.limbs.size());
        Trim(low.limbs);
        result = {std::move(division.root), std::move(low), std::move(division.aboveReciprocal)};
    } else {
        // r < 0: r + 2s - 1 with the root one smaller.
        const Natural& root = division.root;
        Natural remainder = Subtract(Add(low, Subtract(MultiplySmall(root, 2), FromUint(1))), q2);
        result = {Subtract(root, FromUint(1)), std::move(remainder), {}};
        DropAboveReciprocal(division);
    }
    if (result.aboveReciprocal.d.IsZero()) {
        result.aboveReciprocal = AboveReciprocal(result.root, above, StartOf(division));
    }
    return result;
}

RootAndRemainder SquareRootWithRemainder(const Limb* a, std::size_t n, const Above& above) {
    if (n <= 2) {
        const Natural value = MakeNatural(CopyLimbs(a, a + 2 * n));
        Natural root = SmallSquareRoot(value);
        Natural remainder = Subtract(value, Square(root));
        KnownReciprocal reciprocal = AboveReciprocal(root, above, {});
        return {std::move(root), std::move(remainder), std::move(reciprocal)};
    }
    engine::ProgressSteps steps(2);
    const std::size_t l = SplitUnder(n, above);
    assert(l >= 1 && l <= n - l);
    Level level = TopHalf(a + 2 * l, n, {l, ReciprocalLength(l, above), true}, steps);
    Natural dividend = Dividend(level, a + level.l);
    return FinishLevel(level.top.root, level.l, std::move(dividend), a,
                       std::move(level.top.aboveReciprocal), above);
}

bool IsNormalized(const std::vector<Limb>& limbs) {
    return limbs.size() % 2 == 0 && limbs.back() >= kBase / 4;
}

// The smallest j that gives a 4^j an even number of limbs and a top limb of at least kBase / 4,
// as found on a's top three limbs; j <= 29. The limbs below can carry a 4^j over a limb
// boundary (to an odd count), and then j - 1 is the one (NormalizeInPlace).
std::uint32_t NormalizingPower(const std::vector<Limb>& a) {
    const std::size_t dropped = a.size() - 3;
    Natural head{CopyLimbs(a.data() + dropped, a.data() + a.size())};
    std::uint32_t j = 0;
    while ((head.limbs.size() + dropped) % 2 != 0 || head.limbs.back() < kBase / 4) {
        head = MultiplySmall(head, 4);
        ++j;
    }
    return j;
}

// The limbs [begin, end) of floor(a / 2^j), rest what the limbs above pass down (below 2^j):
// limb i written to r[i - down], limb 0's to *low where down is 1; returns what passes below.
// Each limb is read before the one below it is written, and the top one comes from top (a copy
// taken before any range ran), so that r == a is allowed for down 0 and 1, ranges at once.
Wide ShiftRangeRightBits(Limb* r, const Limb* a, std::size_t begin, std::size_t end, Limb top,
                         std::uint32_t j, Wide rest, std::size_t down, Limb* low) {
    const Wide mask = (Wide{1} << j) - 1;
    Limb current = top;
    for (std::size_t i = end; i-- > begin;) {
        const Limb next = i > begin ? a[i - 1] : 0;
        const Wide value = rest * kBase + current;
        const Limb out = static_cast<Limb>(value >> j);
        rest = value & mask;
        if (i >= down) {
            r[i - down] = out;
        } else {
            *low = out;
        }
        current = next;
        if (i % 65536 == 0) {
            CountWork(65536);
        }
    }
    return rest;
}

// floor(a[0..n) / 2^j) for j < 30 into r[0..n) (down 0, r == a allowed), or one limb down into
// a itself (down 1, r == a; limb 0 to *low, the top limb left as it was); returns a mod 2^j. By
// ranges on all threads: as 2^j divides B^4, what a range passes down is the value of the four
// limbs above it modulo 2^j, found, like each range's top limb, before any range is written.
Limb ShiftRightBits(Limb* r, const Limb* a, std::size_t n, std::uint32_t j, std::size_t down = 0,
                    Limb* low = nullptr) {
    if (n == 0) {
        return 0;
    }
    const std::size_t ranges =
        n < kParallelLinearLimbs ? 1 : RangeCount(n, kParallelLinearLimbs / 2);
    const Wide mask = (Wide{1} << j) - 1;
    std::vector<Wide> rests(ranges, 0);
    std::vector<Limb> tops(ranges);
    for (std::size_t k = 0; k < ranges; ++k) {
        const std::size_t end = RangeBegin(n, ranges, k + 1);
        tops[k] = a[end - 1];
        for (std::size_t i = std::min(end + 4, n); i-- > end;) {
            rests[k] = (rests[k] * kBase + a[i]) & mask;
        }
    }
    if (ranges == 1) {
        return static_cast<Limb>(ShiftRangeRightBits(r, a, 0, n, tops[0], j, 0, down, low));
    }
    std::vector<Wide> passed(ranges);
    ParallelRangesOf(n, ranges, [&](std::size_t k, std::size_t begin, std::size_t end) {
        passed[k] = ShiftRangeRightBits(r, a, begin, end, tops[k], j, rests[k], down, low);
    });
    return static_cast<Limb>(passed.front());
}

// limbs times 4^j, normalised, in place (growing by at most two limbs); returns j. Its root is
// 2^j times the old one's plus less than 2^j.
std::uint32_t NormalizeInPlace(std::vector<Limb>& limbs) {
    std::uint32_t j = NormalizingPower(limbs);
    for (std::uint32_t left = j; left != 0;) {
        const std::uint32_t step = std::min<std::uint32_t>(left, 14);  // 4^14 < kBase
        const Limb carry =
            MultiplyLimbsBySmall(limbs.data(), limbs.data(), limbs.size(), Limb{1} << (2 * step));
        if (carry != 0) {
            limbs.push_back(carry);
        }
        left -= step;
    }
    if (!IsNormalized(limbs)) {
        // Carried past B^k for an even k: a 4^(j-1) lies in [B^k / 4, B^k).
        ShiftRightBits(limbs.data(), limbs.data(), limbs.size(), 2);
        Trim(limbs);
        --j;
    }
    assert(IsNormalized(limbs));
    return j;
}

// floor(s / (B 2^j)) in place, for a root s of a radicand scaled by 4^j B^2. With ambiguous,
// whether some of s - 2 .. s + 1 would give another quotient: whether s mod B 2^j, which is
// (floor(s / 2^j) mod B) 2^j + (s mod 2^j), is 0, 1 or B 2^j - 1.
Natural Unscaled(Natural s, std::uint32_t j, bool* ambiguous = nullptr) {
    std::vector<Limb>& limbs = s.limbs;
    Limb low = 0;
    const Limb rest = ShiftRightBits(limbs.data(), limbs.data(), limbs.size(), j, 1, &low);
    if (ambiguous != nullptr) {
        const Wide position = (Wide{low} << j) + rest;
        *ambiguous = position <= 1 || position == (Wide{kBase} << j) - 1;
    }
    if (!limbs.empty()) {
        limbs.pop_back();
    }
    Trim(limbs);
    return s;
}

}  // namespace

// The top level takes its quotient from the reciprocal alone, without the remainder or q^2: its
// root s is then within two of the root of a 4^j B^2, and the extra limb decides
// floor(sqrt(a)) but for s within two of a multiple of B 2^j (perfect squares among them),
// where the exact level runs instead. a is scaled in place; the B^2 stays implied, as two zero
// limbs below a0.
Natural SquareRoot(Natural a) {
    if (a.limbs.size() <= 4) {
        return SmallSquareRoot(a);
    }
    const std::uint32_t j = NormalizeInPlace(a.limbs);
    // Limb i of the scaled radicand is a's limb i - 2.
    const std::size_t n = a.limbs.size() / 2 + 1, l = LowLength(n);
    assert(l >= 2 && l <= n - l);  // a1 starts at a's limb l - 2
    engine::ProgressSteps steps(2);
    // The top level's reciprocal, the longest, waits for the level below's products: beside them
    // it raised the 10^8-digit root's peak by 30-40 MB, above GMP's, and products of its length
    // fill the pool on their own.
    Level level = TopHalf(a.limbs.data() + 2 * l - 2, n, {l, l + 2, false}, steps);
    Natural dividend = Dividend(level, a.limbs.data() + l - 2);
    // a0 is kept for the exact level; the rest of a is no longer needed.
    std::vector<Limb> a0 = ZeroLimbs(l);
    CopyLimbsOnAll(a.limbs.data(), l - 2, a0.data() + 2);
    a = {};
    {
        // floor(dividend / 2s') within one, so s is the root of the scaled radicand, one below
        // it or up to two above.
        std::size_t m;
        Natural y;
        {
            const Natural divisor = MultiplySmall(level.top.root, 2);
            m = divisor.limbs.size();
            KnownReciprocal& made = level.top.aboveReciprocal;
            y = made.d.IsZero() ? DivisorReciprocal(divisor, l, l + 2, {}).y : std::move(made.y);
            made = {};
        }
        // The transform buffers kept from the levels fit none of this product's, the largest.
        ReleaseKeptBuffers();
        const Natural q = QuotientFromReciprocal(dividend, m, y, l + 2);
        y = {};
        bool ambiguous;
        Natural root = Unscaled(Joined(level.top.root, level.l, q), j, &ambiguous);
        if (!ambiguous) {
            return root;
        }
    }
    return Unscaled(
        FinishLevel(level.top.root, level.l, std::move(dividend), a0.data(), {}, {}).root, j);
}

}  // namespace engine::natural
