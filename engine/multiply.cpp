// Exact products: the operands' digits as natural numbers, multiplied on the limb layer, and the
// point placed back by the sum of the fraction digit counts.
#include "engine/big_number.h"
#include "engine/magnitude.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"

CBigNumber CBigNumber::Multiply(const CBigNumber& other) const {
    return MultiplyFreeing(other, nullptr);
}

CBigNumber CBigNumber::Multiply(CBigNumber&& other) const {
    return MultiplyFreeing(other, &other != this ? &other : nullptr);
}

CBigNumber CBigNumber::MultiplySpending(CBigNumber&& other) {
    return &other != this ? MultiplyFreeing(other, &other, this) : MultiplyFreeing(other, nullptr);
}

CBigNumber CBigNumber::MultiplyFreeing(const CBigNumber& other, CBigNumber* spent,
                                       CBigNumber* spentSelf) const {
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
    engine::natural::Natural product;
    std::int64_t scale = 0;
    {
        // The operands' limbs die before the product becomes digits, which then needs as much
        // again as the product's limbs.
        const engine::ScaledNatural a = engine::ToScaledNatural(*this);
        if (spentSelf != nullptr) {
            spentSelf->Clear();
        }
        if (&other == this) {
            product = engine::natural::Square(a.value);
            scale = 2 * a.scale;
        } else {
            const engine::ScaledNatural b = engine::ToScaledNatural(other);
            if (spent != nullptr) {
                spent->Clear();
            }
            product = engine::natural::Multiply(a.value, b.value);
            scale = a.scale + b.scale;
        }
    }
    return engine::FromScaledNatural(product, scale, negative);
}
