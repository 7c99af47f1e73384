// Multiply and Square: the kernel is chosen by operand size (thresholds.h).

#include <algorithm>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/thresholds.h"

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

bool NttFits(std::size_t productLimbs) {
    return productLimbs >= kNttThreshold && productLimbs <= kNttMaxLimbs;
}

}  // namespace

void MultiplyLimbs(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    if (an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    if (bn < kKaratsubaThreshold) {
        BasecaseMultiply(a, an, b, bn, out);
    } else if (NttFits(an + bn)) {
        NttMultiply(a, an, b, bn, out);
    } else if (bn <= (an + 1) / 2) {
        MultiplyInSlices(a, an, b, bn, out);
    } else {
        KaratsubaMultiply(a, an, b, bn, out);
    }
}

void SquareLimbs(const Limb* a, std::size_t n, Limb* out) {
    if (n < kKaratsubaSquareThreshold) {
        BasecaseSquare(a, n, out);
    } else if (NttFits(2 * n)) {
        NttSquare(a, n, out);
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
    std::vector<Limb> product(a.limbs.size() + b.limbs.size());
    MultiplyLimbs(a.limbs.data(), a.limbs.size(), b.limbs.data(), b.limbs.size(), product.data());
    return MakeNatural(std::move(product));
}

Natural Square(const Natural& a) {
    std::vector<Limb> product(2 * a.limbs.size());
    SquareLimbs(a.limbs.data(), a.limbs.size(), product.data());
    return MakeNatural(std::move(product));
}

Natural MultiplySmall(const Natural& a, Limb factor) {
    if (factor >= kBase) {
        return Multiply(a, FromUint(factor));
    }
    std::vector<Limb> product(a.limbs.size() + 1);
    Wide carry = 0;
    for (std::size_t i = 0; i < a.limbs.size(); ++i) {
        Wide value = Wide{a.limbs[i]} * factor + carry;
        product[i] = static_cast<Limb>(value % kBase);
        carry = value / kBase;
    }
    product.back() = static_cast<Limb>(carry);
    return MakeNatural(std::move(product));
}

}  // namespace engine::natural
