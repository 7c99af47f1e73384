// Construction, copying, assignment and clearing.
#include <cstring>
#include <string>

#include "engine/big_number.h"
#include "engine/number_access.h"

CBigNumber::CBigNumber() = default;

CBigNumber::CBigNumber(const char* text) {
    if (text != nullptr) {
        SetFromText(text);
    }
}

CBigNumber::CBigNumber(std::string_view text) {
    SetFromText(text);
}

// Joins the parts into one text for SetFromText: "12", "5" and true give "-12.5". If either
// pointer is null, the number keeps its default state.
CBigNumber::CBigNumber(const char* intDigits, const char* fracDigits, bool negative) {
    if (intDigits == nullptr || fracDigits == nullptr) {
        return;
    }
    std::string text;
    // The 2 covers the sign and the point.
    text.reserve(std::strlen(intDigits) + std::strlen(fracDigits) + 2);
    if (negative) {
        text += '-';
    }
    text += intDigits;
    text += '.';
    text += fracDigits;
    SetFromText(text);
}

CBigNumber::CBigNumber(std::int32_t value) {
    // Zero skips the parser and stays as default construction leaves it.
    if (value != 0) {
        SetFromText(std::to_string(value));
    }
}

CBigNumber::CBigNumber(const CBigNumber& other)
    : m_nPrecision(other.m_nPrecision), m_bNegative(other.m_bNegative) {
    // A part without used pairs gets no buffer, so a copy of any zero is the plain zero.
    if (other.m_nIntLen > 0) {
        m_pInt = CBigNumberAccess::CopySlots(other.m_pInt.get(), other.m_nIntLen, other.m_nIntSize);
        m_nIntLen = other.m_nIntLen;
        m_nIntSize = other.m_nIntSize;
    }
    if (other.m_nFracLen > 0) {
        m_pFrac =
            CBigNumberAccess::CopySlots(other.m_pFrac.get(), other.m_nFracLen, other.m_nFracSize);
        m_nFracLen = other.m_nFracLen;
        m_nFracSize = other.m_nFracSize;
    }
}

CBigNumber::CBigNumber(CBigNumber&& other) noexcept
    : m_nPrecision(other.m_nPrecision),
      m_bNegative(other.m_bNegative),
      m_pInt(std::move(other.m_pInt)),
      m_pFrac(std::move(other.m_pFrac)),
      m_nIntLen(other.m_nIntLen),
      m_nFracLen(other.m_nFracLen),
      m_nIntSize(other.m_nIntSize),
      m_nFracSize(other.m_nFracSize) {
    // The lengths and sizes were only copied, so they must be zeroed here, or the source would
    // claim pairs in buffers it no longer owns.
    other.Clear();
}

CBigNumber::~CBigNumber() = default;

// Leaves m_nPrecision as it is; only the value goes.
void CBigNumber::Clear() {
    m_bNegative = 0;
    m_pInt.reset();
    m_pFrac.reset();
    m_nIntLen = m_nFracLen = m_nIntSize = m_nFracSize = 0;
}

// Takes over the sign, digits and buffer sizes but not the precision, so a caller that wants the
// value's precision must set it separately, as Factorial does. Because value is a separate object,
// assigning a number to itself works, and a copy that throws does so before this number has
// changed.
CBigNumber& CBigNumber::Assign(CBigNumber value) {
    m_bNegative = value.m_bNegative;
    m_pInt = std::move(value.m_pInt);
    m_pFrac = std::move(value.m_pFrac);
    m_nIntLen = value.m_nIntLen;
    m_nFracLen = value.m_nFracLen;
    m_nIntSize = value.m_nIntSize;
    m_nFracSize = value.m_nFracSize;
    value.Clear();
    return *this;
}
