// DivideWithRemainder: the kernel is chosen by operand size (thresholds.h).

#include <stdexcept>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {
namespace {

// Both the divisor and the quotient must be long for Newton's method to be chosen. The subtraction
// is unsigned, so callers make sure that an >= bn.
bool UsesNewton(std::size_t an, std::size_t bn) {
    return bn >= kNewtonDivideThreshold && an - bn >= kNewtonDivideThreshold;
}

void Check(const Natural& b) {
    if (b.IsZero()) {
        throw std::domain_error("natural::DivideWithRemainder: division by zero");
    }
}

}  // namespace

// Either output may be null. The order of the cases keeps the kernels' preconditions: a < b is
// settled first and a one-limb divisor next, so that the last two see a >= b and at least two
// limbs in b.
void DivideWithRemainder(const Natural& a, const Natural& b, Natural* quotient,
                         Natural* remainder) {
    Check(b);
    // The outputs may alias the inputs, so results go to locals first.
    Natural q;
    Natural r;
    if (Compare(a, b) < 0) {
        r = a;
    } else if (b.limbs.size() == 1) {
        r = FromUint(DivideByLimb(a, b.limbs[0], &q));
    } else if (!UsesNewton(a.limbs.size(), b.limbs.size())) {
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

namespace {

// Takes the block-reading kernel only where Newton's method applies; otherwise the dividend is
// built whole and DivideWithRemainder chooses among its cases. A divisor of one limb takes that
// second way however long the dividend is.
void DivideShifted(const ShiftedDividend& a, const Natural& b, Natural* quotient,
                   Natural* remainder) {
    Check(b);
    const std::size_t m = a.Size(), n = b.limbs.size();
    Natural q;
    Natural r;
    // More limbs than b: a > b.
    if (n >= 2 && m > n && UsesNewton(m, n)) {
        NewtonDivideShifted(a, b, &q, &r);
    } else {
        DivideWithRemainder(ReadWhole(a), b, &q, &r);
    }
    if (quotient != nullptr) {
        *quotient = std::move(q);
    }
    if (remainder != nullptr) {
        *remainder = std::move(r);
    }
}

}  // namespace

void DivideShiftedWithRemainder(const Natural& a, std::uint64_t k, const Natural& b,
                                Natural* quotient, Natural* remainder) {
    DivideShifted(ShiftedDividend(a, k), b, quotient, remainder);
}

// Differs from the overload above only in where the dividend's limbs come from.
void DivideShiftedWithRemainder(const LimbSource& a, std::uint64_t k, const Natural& b,
                                Natural* quotient, Natural* remainder) {
    DivideShifted(ShiftedDividend(a, k), b, quotient, remainder);
}

}  // namespace engine::natural
