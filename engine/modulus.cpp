// The remainder of the division truncated to an integer quotient: the shortcut cases, then one
// exact natural division.
#include "engine/big_number.h"
#include "engine/magnitude.h"
#include "engine/number_access.h"
#include "engine/scaled_natural.h"
#include "engine/truncated_division.h"

CBigNumber CBigNumber::Modulus(const CBigNumber& other) const {
    if (IsZero()) {
        return *this;
    }
    if (other.IsZero()) {
        return other;  // the calculator refuses a zero divisor before it gets here
    }
    const int order = engine::CompareMagnitude(*this, other);
    if (order < 0) {
        return *this;
    }
    if (order == 0) {
        return CBigNumber();
    }
    if (m_nFracLen > 0 && other.m_nFracLen == 0 && IntPartEquals(other)) {
        return FractionPart();
    }
    return engine::TruncatedRemainder(engine::ToScaledNatural(*this),
                                      engine::ToScaledNatural(other), m_bNegative != 0);
}

CBigNumber CBigNumber::FractionPart() const {
    CBigNumber result;
    if (m_nFracLen > 0) {
        result.m_pFrac = CBigNumberAccess::CopySlots(m_pFrac.get(), m_nFracLen, m_nFracSize);
        result.m_nFracLen = m_nFracLen;
        result.m_nFracSize = m_nFracSize;
    }
    result.m_bNegative = m_bNegative;
    return result;
}
