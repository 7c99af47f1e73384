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

Natural ShiftLeftDigits(const Natural& a, std::uint64_t k) {
    return ShiftLeftLimbs(MultiplySmall(a, PowerOfTen(k % kLimbDigits)), k / kLimbDigits);
}

Natural ShiftRightDigits(const Natural& a, std::uint64_t k) {
    Natural q;
    DivideByLimb(ShiftRightLimbs(a, k / kLimbDigits), PowerOfTen(k % kLimbDigits), &q);
    return q;
}

}  // namespace engine::natural
