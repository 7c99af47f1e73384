// Equality and order, pair by pair, stopping at the first difference.
#include <algorithm>

#include "engine/big_number.h"
#include "engine/magnitude.h"

namespace {

bool SamePairs(const unsigned char* a, const unsigned char* b, std::int32_t len) {
    for (std::int32_t k = 0; k < len; ++k) {
        if (a[k] % 100 != b[k] % 100) {
            return false;
        }
    }
    return true;
}

// The sign that orders: a zero counts as not negative whatever its flag.
bool OrdersNegative(const CBigNumber& x) {
    return x.IsNegative() && !x.IsZero();
}

int CompareValues(const CBigNumber& a, const CBigNumber& b) {
    const bool aNegative = OrdersNegative(a);
    if (aNegative != OrdersNegative(b)) {
        return aNegative ? -1 : 1;
    }
    const int magnitude = engine::CompareMagnitude(a, b);
    return aNegative ? -magnitude : magnitude;
}

}  // namespace

namespace engine {

int CompareMagnitude(const CBigNumber& a, const CBigNumber& b) {
    if (a.IntLen() != b.IntLen()) {
        return a.IntLen() < b.IntLen() ? -1 : 1;
    }
    const unsigned char* ai = a.IntBuffer();
    const unsigned char* bi = b.IntBuffer();
    for (std::int32_t k = a.IntLen() - 1; k >= 0; --k) {
        if (ai[k] % 100 != bi[k] % 100) {
            return ai[k] % 100 < bi[k] % 100 ? -1 : 1;
        }
    }
    const unsigned char* af = a.FracBuffer();
    const unsigned char* bf = b.FracBuffer();
    const std::int32_t common = std::min(a.FracLen(), b.FracLen());
    for (std::int32_t k = 0; k < common; ++k) {
        if (af[k] % 100 != bf[k] % 100) {
            return af[k] % 100 < bf[k] % 100 ? -1 : 1;
        }
    }
    if (a.FracLen() != b.FracLen()) {
        return a.FracLen() < b.FracLen() ? -1 : 1;
    }
    return 0;
}

}  // namespace engine

bool CBigNumber::IntPartEquals(const CBigNumber& other) const {
    return m_nIntLen == other.m_nIntLen && SamePairs(m_pInt.get(), other.m_pInt.get(), m_nIntLen);
}

bool CBigNumber::FracPartEquals(const CBigNumber& other) const {
    return m_nFracLen == other.m_nFracLen &&
           SamePairs(m_pFrac.get(), other.m_pFrac.get(), m_nFracLen);
}

bool CBigNumber::Equals(const CBigNumber& other) const {
    if (IsZero() || other.IsZero()) {
        return IsZero() && other.IsZero();
    }
    return m_bNegative == other.m_bNegative && IntPartEquals(other) && FracPartEquals(other);
}

bool CBigNumber::IsLessThan(const CBigNumber& other) const {
    return CompareValues(*this, other) < 0;
}

bool CBigNumber::IsGreaterThan(const CBigNumber& other) const {
    return CompareValues(*this, other) > 0;
}
