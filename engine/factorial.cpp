// Factorials: whole n on the limb layer; a fractional n as the product of its falling factors
// n, n - 1, ... down to the last one above 0, multiplied by binary splitting.
#include <new>

#include "engine/base/cancel.h"
#include "engine/big_number.h"
#include "engine/natural/thresholds.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"
#include "engine/whole_number.h"

namespace {

namespace natural = engine::natural;

// The product of the factors value - k * step for k in [first, last).
natural::Natural FallingProduct(const natural::Natural& value, const natural::Natural& step,
                                std::uint64_t first, std::uint64_t last) {
    if (last - first > natural::kSplitFactors) {
        const std::uint64_t middle = first + (last - first) / 2;
        return natural::Multiply(FallingProduct(value, step, first, middle),
                                 FallingProduct(value, step, middle, last));
    }
    engine::CheckCancel();
    natural::Natural factor =
        natural::Subtract(value, natural::Multiply(step, natural::FromUint(first)));
    natural::Natural product = factor;
    for (std::uint64_t k = first + 1; k < last; ++k) {
        factor = natural::Subtract(factor, step);
        product = natural::Multiply(product, factor);
    }
    return product;
}

}  // namespace

CBigNumber CBigNumber::Factorial() const {
    if (IsZero() || m_bNegative) {
        return CBigNumber(1);  // 0! = 1, and 1 for every negative number
    }
    engine::GuardFactorial(*this);
    const std::optional<std::uint64_t> n = engine::WholeMagnitude(Truncate());
    if (!n) {
        throw std::bad_alloc();  // n >= 2^64: the result could never fit
    }
    CBigNumber result;
    if (m_nFracLen == 0) {
        result.Assign(engine::FromScaledNatural(natural::Factorial(*n), 0, false));
    } else {
        // n, n - 1, ..., n - floor(n): floor(n) + 1 factors, each with the fraction's digits.
        const engine::ScaledNatural x = engine::ToScaledNatural(*this);
        const std::uint64_t count = *n + 1;
        engine::RequireRoomForDigits(static_cast<double>(x.scale) * static_cast<double>(count));
        const natural::Natural step = natural::ShiftLeftDigits(natural::FromUint(1), x.scale);
        result.Assign(engine::FromScaledNatural(FallingProduct(x.value, step, 0, count),
                                                x.scale * static_cast<std::int64_t>(count), false));
    }
    result.m_nPrecision = m_nPrecision;
    return result;
}
