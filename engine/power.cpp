// Powers: square-and-multiply on the limb layer for the scaled base; a negative exponent divides
// 1 by the positive power at the base's precision.
#include <new>

#include "engine/big_number.h"
#include "engine/magnitude.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"
#include "engine/whole_number.h"

namespace {

bool IsOdd(const CBigNumber& whole) {
    return whole.IntLen() > 0 && whole.IntBuffer()[0] % 2 == 1;
}

}  // namespace

CBigNumber CBigNumber::Power(CBigNumber exponent) const {
    if (exponent.m_nFracLen > 0) {
        return CBigNumber();  // no roots here; the calculator refuses such an exponent first
    }
    if (exponent.IsZero()) {
        return CBigNumber(1);
    }
    if (exponent.m_bNegative) {
        CBigNumber one(1);
        one.m_nPrecision = m_nPrecision;
        return one.Divide(RaisePositive(*this, exponent.Abs()));
    }
    return RaisePositive(*this, exponent);
}

CBigNumber RaisePositive(const CBigNumber& base, const CBigNumber& exponent) {
    if (exponent.FracLen() > 0 || (exponent.IsNegative() && !exponent.IsZero())) {
        return CBigNumber();
    }
    if (exponent.IsZero()) {
        return CBigNumber(1);
    }
    if (base.IsZero()) {
        return CBigNumber();
    }
    const bool negative = base.IsNegative() && IsOdd(exponent);
    if (engine::IsUnitMagnitude(base)) {
        return CBigNumber(negative ? -1 : 1);
    }
    const std::optional<std::uint64_t> e = engine::WholeMagnitude(exponent);
    if (!e) {
        throw std::bad_alloc();  // at least 2^64 digits or fraction digits
    }
    if (*e == 1) {
        return base;
    }
    engine::GuardPower(base, exponent);
    const engine::ScaledNatural b = engine::ToScaledNatural(base);
    return engine::FromScaledNatural(engine::natural::Power(b.value, *e),
                                     b.scale * static_cast<std::int64_t>(*e), negative);
}
