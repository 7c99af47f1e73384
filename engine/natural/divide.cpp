// DivideWithRemainder: the kernel is chosen by operand size (thresholds.h).

#include <stdexcept>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {

void DivideWithRemainder(const Natural& a, const Natural& b, Natural* quotient,
                         Natural* remainder) {
    if (b.IsZero()) {
        throw std::domain_error("natural::DivideWithRemainder: division by zero");
    }
    // The outputs may alias the inputs, so results go to locals first.
    Natural q;
    Natural r;
    if (Compare(a, b) < 0) {
        r = a;
    } else if (b.limbs.size() == 1) {
        r = FromUint(DivideByLimb(a, b.limbs[0], &q));
    } else if (b.limbs.size() < kNewtonDivideThreshold ||
               a.limbs.size() - b.limbs.size() < kNewtonDivideThreshold) {
        BasecaseDivide(a, b, &q, &r);
    } else {
        NewtonDivide(a, b, &q, &r);
    }
    if (quotient != nullptr) {
        *quotient = std::move(q);
    }
    if (remainder != nullptr) {
        *remainder = std::move(r);
    }
}

}  // namespace engine::natural
