// Equality and order, pair by pair, stopping at the first difference.
#include <algorithm>

#include "engine/base/cancel.h"
#include "engine/big_number.h"
#include "engine/magnitude.h"

namespace {

// The first j of [0, n) at which the pairs at(j) of a and b differ, or n; in blocks with a stop
// check between them.
template <class Index>
std::int64_t FirstDifference(const unsigned char* a, const unsigned char* b, std::int64_t n,
                             Index at) {
    for (std::int64_t begin = 0; begin < n; begin += engine::kCancelStride) {
        if (begin > 0) {
            engine::CheckCancel();
        }
        const std::int64_t end = std::min(n, begin + engine::kCancelStride);
        for (std::int64_t j = begin; j < end; ++j) {
            if (a[at(j)] % 100 != b[at(j)] % 100) {
                return j;
            }
        }
    }
    return n;
}

std::int64_t Same(std::int64_t j) {
    return j;
}

bool SamePairs(const unsigned char* a, const unsigned char* b, std::int32_t len) {
    return FirstDifference(a, b, len, Same) == len;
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
    // The integer pairs from the top down, then the fraction pairs from the point on.
    const unsigned char* ai = a.IntBuffer();
    const unsigned char* bi = b.IntBuffer();
    const std::int64_t top = a.IntLen() - 1;
    const std::int64_t j =
        FirstDifference(ai, bi, a.IntLen(), [top](std::int64_t i) { return top - i; });
    if (j < a.IntLen()) {
        return ai[top - j] % 100 < bi[top - j] % 100 ? -1 : 1;
    }
    const unsigned char* af = a.FracBuffer();
    const unsigned char* bf = b.FracBuffer();
    const std::int32_t common = std::min(a.FracLen(), b.FracLen());
    const std::int64_t k = FirstDifference(af, bf, common, Same);
    if (k < common) {
        return af[k] % 100 < bf[k] % 100 ? -1 : 1;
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
