// Multiply and Square: the kernel is chosen by operand size (thresholds.h).

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

// an much larger than bn: the product of b with each bn-limb slice of a, added in place.
void MultiplyInSlices(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    std::fill_n(out, an + bn, 0);
    std::vector<Limb> slice(2 * bn);
    for (std::size_t offset = 0; offset < an; offset += bn) {
        std::size_t length = std::min(bn, an - offset);
        MultiplyLimbs(a + offset, length, b, bn, slice.data());
        AddInto(out + offset, an + bn - offset, slice.data(), length + bn);
    }
}

std::size_t LowZeroLimbs(const Limb* a, std::size_t n) {
    std::size_t zeros = 0;
    while (zeros < n && a[zeros] == 0) {
        ++zeros;
    }
    return zeros;
}

bool NttFits(std::size_t productLimbs, std::size_t threshold) {
    return productLimbs >= threshold && productLimbs <= NttCapacity();
}

// For an >= bn: whether MultiplyLimbs gives b with slices of a to transforms of about 4 bn, and
// whether it gives the two to one transform.
bool InTransformSlices(std::size_t an, std::size_t bn) {
    return an + bn >= kNttUnbalancedThreshold && an >= 4 * bn && 5 * bn <= NttCapacity();
}
bool InOneTransform(std::size_t an, std::size_t bn) {
    return bn >= kKaratsubaThreshold && !InTransformSlices(an, bn) &&
           NttFits(an + bn, kNttThreshold);
}
// Past the capacity, in transformed pieces (a capacity lowered below the pieces' minimum leaves
// such products to Karatsuba).
bool InTransformPieces(std::size_t productLimbs) {
    return productLimbs > NttCapacity() && NttCapacity() >= kNttMinimumPieceCapacity;
}

}  // namespace

// A product longer than the transform can carry goes to slices of one transform where the
// shorter operand is short enough, else to transformed pieces.
void MultiplyLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(!Overlaps(out, an + bn, a, an) && !Overlaps(out, an + bn, b, bn));
    if (an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    if (bn < kKaratsubaThreshold) {
        BasecaseMultiply(a, an, b, bn, out);
    } else if (InTransformSlices(an, bn)) {
        NttMultiplyUnbalanced(a, an, b, bn, out);
    } else if (InOneTransform(an, bn)) {
        NttMultiply(a, an, b, bn, out);
    } else if (InTransformPieces(an + bn)) {
        NttMultiplyPieces(a, an, b, bn, out);
    } else if (bn <= (an + 1) / 2) {
        MultiplyInSlices(a, an, b, bn, out);
    } else {
        KaratsubaMultiply(a, an, b, bn, out);
    }
}

// Zero limbs at the bottom (operands scaled by powers of the base, common in division and
// roots) are left out of the kernels and come back as an offset.
std::vector<Limb> ProductLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn,
                               std::size_t low) {
    const std::size_t za = LowZeroLimbs(a, an), zb = LowZeroLimbs(b, bn);
    if (za == an || zb == bn) {
        return ZeroLimbs(low + an + bn);
    }
    a += za;
    an -= za;
    b += zb;
    bn -= zb;
    low += za + zb;
    if (InOneTransform(std::max(an, bn), std::min(an, bn))) {
        return NttProduct(a, an, b, bn, low);
    }
    std::vector<Limb> product = ZeroLimbs(low + an + bn);
    MultiplyLimbs(a, an, b, bn, product.data() + low);
    return product;
}

void SquareLimbs(const Limb* a, std::size_t n, Limb* out) {
    assert(!Overlaps(out, 2 * n, a, n));
    if (n < kKaratsubaSquareThreshold) {
        BasecaseSquare(a, n, out);
    } else if (NttFits(2 * n, kNttSquareThreshold)) {
        NttSquare(a, n, out);
    } else if (InTransformPieces(2 * n)) {
        NttSquarePieces(a, n, out);
    } else {
        KaratsubaSquare(a, n, out);
    }
}

Natural Multiply(const Natural& a, const Natural& b) {
    if (a.IsZero() || b.IsZero()) {
        return {};
    }
    if (&a == &b || a == b) {
        return Square(a);
    }
    return MakeNatural(
        ProductLimbs(a.limbs.data(), a.limbs.size(), b.limbs.data(), b.limbs.size(), 0));
}

Natural Square(const Natural& a) {
    const std::size_t za = LowZeroLimbs(a.limbs.data(), a.limbs.size());
    const std::size_t n = a.limbs.size() - za;
    std::vector<Limb> product = ZeroLimbs(2 * (za + n));
    SquareLimbs(a.limbs.data() + za, n, product.data() + 2 * za);
    return MakeNatural(std::move(product));
}

namespace {

Limb MultiplyRangeBySmall(Limb* r, const Limb* a, std::size_t n, Limb factor) {
    Wide carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Wide value = Wide{a[i]} * factor + carry;
        r[i] = static_cast<Limb>(value % kBase);
        carry = value / kBase;
        if (i % 65536 == 65535) {
            CountWork(65536 * 4);  // a division by the base in each step
        }
    }
    return static_cast<Limb>(carry);
}

}  // namespace

Limb MultiplyLimbsBySmall(Limb* r, const Limb* a, std::size_t n, Limb factor) {
    if (n < kParallelSmallProductLimbs) {
        return MultiplyRangeBySmall(r, a, n, factor);
    }
    const std::size_t ranges = RangeCount(n, kSmallProductGrain);
    std::vector<Limb> carries(ranges);
    ParallelRangesOf(n, ranges, [&](std::size_t range, std::size_t begin, std::size_t end) {
        carries[range] = MultiplyRangeBySmall(r + begin, a + begin, end - begin, factor);
    });
    // carries[k] belongs at the start of range k + 1; the last one is the carry out.
    Limb carry = carries.back();
    for (std::size_t k = 0; k + 1 < ranges; ++k) {
        const std::size_t end = RangeBegin(n, ranges, k + 1);
        carry += AddInto(r + end, n - end, &carries[k], 1);
    }
    return carry;
}

Natural MultiplySmall(const Natural& a, Limb factor) {
    if (factor >= kBase) {
        return Multiply(a, FromUint(factor));
    }
    std::vector<Limb> product = ZeroLimbs(a.limbs.size() + 1);
    product.back() = MultiplyLimbsBySmall(product.data(), a.limbs.data(), a.limbs.size(), factor);
    return MakeNatural(std::move(product));
}

}  // namespace engine::natural
