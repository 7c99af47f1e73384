// Rounding to integers: the integer part, then at most one step of 1.
#include "engine/big_number.h"
#include "engine/number_access.h"

CBigNumber CBigNumber::Truncate() const {
    CBigNumber result;
    if (m_nIntLen > 0) {
        result.m_pInt = CBigNumberAccess::CopySlots(m_pInt.get(), m_nIntLen, m_nIntSize);
        result.m_nIntLen = m_nIntLen;
        result.m_nIntSize = m_nIntSize;
    }
    // The sign stays even when nothing is left: -0.5 truncates to a zero with its sign set.
    result.m_bNegative = m_bNegative;
    return result;
}

CBigNumber CBigNumber::Ceiling() const {
    CBigNumber truncated = Truncate();
    if (!m_bNegative && m_nFracLen > 0) {
        return truncated.Add(CBigNumber(1));
    }
    return truncated;
}

CBigNumber CBigNumber::Floor() const {
    CBigNumber truncated = Truncate();
    if (m_bNegative && m_nFracLen > 0) {
        return truncated.Subtract(CBigNumber(1));
    }
    return truncated;
}
