// Division: the shortcut cases, then the long division at the dividend's precision.
#include "engine/big_number.h"
#include "engine/magnitude.h"

CBigNumber CBigNumber::Divide(const CBigNumber& other) const {
    if (IsZero()) {
        return *this;
    }
    if (other.IsZero()) {
        return other;  // the calculator refuses a zero divisor before it gets here
    }
    if (engine::IsUnitMagnitude(other)) {
        return other.m_bNegative ? Negate() : *this;  // every digit stays, whatever the precision
    }
    if (engine::CompareMagnitude(*this, other) == 0) {
        return CBigNumber(m_bNegative != other.m_bNegative ? -1 : 1);
    }
    return LongDivide(*this, other, nullptr);
}
