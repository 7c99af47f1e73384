// Digit strings to pair bytes, and the normal form.
#include "engine/big_number.h"
#include "engine/number_access.h"

// The sign is left alone here, so a caller may set it before packing.
CBigNumber& CBigNumber::PackDigits(std::string_view intDigits, std::string_view fracDigits) {
    CBigNumberAccess::PackIntDigits(*this, intDigits, 0);
    CBigNumberAccess::PackFracDigits(*this, 0, fracDigits);
    return Normalize();
}

CBigNumber& CBigNumber::Normalize() {
    // The remainder by 100 strips a flag and leaves the pair, so flagged zero pairs go too.
    auto trimmed = [](unsigned char byte) { return byte == NO_DIGIT || byte % 100 == 0; };
    while (m_nIntLen > 0 && trimmed(m_pInt[m_nIntLen - 1])) {
        m_pInt[--m_nIntLen] = FILL_BYTE;
    }
    // A top pair of 7 becomes LEAD_FLAG + 7, while 42 stays plain; taking the remainder first
    // keeps a flag from being added twice.
    if (m_nIntLen > 0 && m_pInt[m_nIntLen - 1] % 100 < 10) {
        m_pInt[m_nIntLen - 1] = LEAD_FLAG + m_pInt[m_nIntLen - 1] % 100;
    }
    while (m_nFracLen > 0 && trimmed(m_pFrac[m_nFracLen - 1])) {
        m_pFrac[--m_nFracLen] = FILL_BYTE;
    }
    if (m_nFracLen > 0) {
        m_pFrac[m_nFracLen - 1] = TAIL_FLAG + m_pFrac[m_nFracLen - 1] % 100;
    }
    return *this;
}
