// Copies with the sign cleared or inverted.
#include "engine/big_number.h"

CBigNumber CBigNumber::Abs() const {
    CBigNumber copy(*this);
    copy.m_bNegative = 0;
    return copy;
}

CBigNumber CBigNumber::Negate() const {
    CBigNumber copy(*this);
    copy.m_bNegative = m_bNegative ? 0 : 1;
    return copy;
}
