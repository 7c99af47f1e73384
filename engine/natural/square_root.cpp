// floor(sqrt(a)) by Zimmermann's divide-and-conquer square root (Karatsuba square root).

#include <algorithm>
#include <cmath>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/progress.h"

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

struct RootAndRemainder {
    Natural root;
    Natural remainder;  // a - root^2, at most 2 root
};

// The divide-and-conquer root of a with 2n limbs and a top limb of at least kBase / 4. With
// l = n / 2 and a = a' B^2l + a1 B^l + a0: (s', r') is the root of a', q and u are quotient and
// remainder of (r' B^l + a1) / 2s', and s = s' B^l + q is the root or one above it; the sign of
// r = u B^l + a0 - q^2 tells which. The division yields only l limbs, so the whole costs about
// one division of n by n / 2 limbs.
RootAndRemainder SquareRootWithRemainder(const Natural& a, std::size_t n) {
    if (n <= 2) {
        Natural root = SmallSquareRoot(a);
        Natural remainder = Subtract(a, Square(root));
        return {std::move(root), std::move(remainder)};
    }
    const std::size_t l = n / 2;
    const std::size_t h = n - l;
    // The half-length root costs about as much as this level's division and square, all its
    // own levels together.
    engine::ProgressSteps steps(2);
    steps.Next(1);
    const RootAndRemainder top = SquareRootWithRemainder(ShiftRightLimbs(a, 2 * l), h);
    steps.Next(1);
    Natural q, u;
    DivideWithRemainder(
        Add(ShiftLeftLimbs(top.remainder, l), ShiftRightLimbs(LowLimbs(a, 2 * l), l)),
        MultiplySmall(top.root, 2), &q, &u);
    Natural root = Add(ShiftLeftLimbs(top.root, l), q);
    const Natural low = Add(ShiftLeftLimbs(u, l), LowLimbs(a, l));
    const Natural q2 = Square(q);
    if (Compare(low, q2) >= 0) {
        return {std::move(root), Subtract(low, q2)};
    }
    // r < 0: r + 2s - 1 with the root one smaller.
    Natural remainder = Subtract(Add(low, Subtract(MultiplySmall(root, 2), FromUint(1))), q2);
    return {Subtract(root, FromUint(1)), std::move(remainder)};
}

bool IsNormalized(const Natural& a) {
    return a.limbs.size() % 2 == 0 && a.limbs.back() >= kBase / 4;
}

// The smallest j for which a 4^j is normalized, found on a's top three limbs: the limbs below
// can change it only by a carry through a whole limb, which the caller's check catches.
std::uint32_t NormalizingPower(const Natural& a) {
    Natural head = ShiftRightLimbs(a, a.limbs.size() - 3);
    const std::size_t dropped = a.limbs.size() - 3;
    std::uint32_t j = 0;
    while ((head.limbs.size() + dropped) % 2 != 0 || head.limbs.back() < kBase / 4) {
        head = MultiplySmall(head, 4);
        ++j;
    }
    return j;
}

}  // namespace

// a 4^j, for the smallest j that gives an even number of limbs and a top limb of at least
// kBase / 4, has the root 2^j floor(sqrt(a)) plus less than 2^j; j <= 29 (one more limb period
// in the rare case the head estimate misses).
Natural SquareRoot(const Natural& a) {
    if (a.limbs.size() <= 4) {
        return SmallSquareRoot(a);
    }
    std::uint32_t j = NormalizingPower(a);
    // 4^j in at most three one-limb factors.
    Natural scaled = a;
    for (std::uint32_t left = j; left != 0;) {
        const std::uint32_t step = std::min<std::uint32_t>(left, 14);
        scaled = MultiplySmall(scaled, Limb{1} << (2 * step));
        left -= step;
    }
    while (!IsNormalized(scaled)) {
        scaled = MultiplySmall(scaled, 4);
        ++j;
    }
    Natural root;
    DivideByLimb(SquareRootWithRemainder(scaled, scaled.limbs.size() / 2).root, Limb{1} << j,
                 &root);
    return root;
}

}  // namespace engine::natural
