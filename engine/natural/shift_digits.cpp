// Multiplying and dividing by 10^k: whole limbs move, the remaining k mod kLimbDigits digits are
// one small product or one division by a limb.

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"

namespace engine::natural {
namespace {

Limb PowerOfTen(std::uint64_t k) {
    Limb p = 1;
    while (k-- > 0) {
        p *= 10;
    }
    return p;
}

}  // namespace

// One pass into the result, which keeps room for two more limbs: a square root scales its
// radicand in place.
Natural ShiftLeftDigits(const Natural& a, std::uint64_t k) {
    if (a.IsZero()) {
        return {};
    }
    const std::size_t shift = k / kLimbDigits, n = a.limbs.size();
    std::vector<Limb> limbs = ZeroLimbs(shift + n + 1, shift + n + 3);
    limbs.back() =
        MultiplyLimbsBySmall(limbs.data() + shift, a.limbs.data(), n, PowerOfTen(k % kLimbDigits));
    return MakeNatural(std::move(limbs));
}

Natural ShiftRightDigits(const Natural& a, std::uint64_t k) {
    Natural q;
    DivideByLimb(ShiftRightLimbs(a, k / kLimbDigits), PowerOfTen(k % kLimbDigits), &q);
    return q;
}

}  // namespace engine::natural
