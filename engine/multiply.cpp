// Exact products: the operands' digits as natural numbers, multiplied on the limb layer, and the
// point placed back by the sum of the fraction digit counts.
#include "engine/big_number.h"
#include "engine/magnitude.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"

CBigNumber CBigNumber::Multiply(const CBigNumber& other) const {
    if (IsZero() || other.IsZero()) {
        return CBigNumber();
    }
    if (engine::IsUnitMagnitude(*this)) {
        return m_bNegative ? other.Negate() : other;
    }
    if (engine::IsUnitMagnitude(other)) {
        return other.m_bNegative ? Negate() : *this;
    }
    engine::GuardProduct(*this, other);
    const bool negative = m_bNegative != other.m_bNegative;
    const engine::ScaledNatural a = engine::ToScaledNatural(*this);
    if (&other == this) {
        return engine::FromScaledNatural(engine::natural::Square(a.value), 2 * a.scale, negative);
    }
    const engine::ScaledNatural b = engine::ToScaledNatural(other);
    return engine::FromScaledNatural(engine::natural::Multiply(a.value, b.value), a.scale + b.scale,
                                     negative);
}
