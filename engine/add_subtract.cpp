// Sums and differences: one pass over the pairs, least significant pair first, into buffers
// sized before the pass. Each pass reads its sources through locals, since the byte stores could
// alias the numbers' fields, and checks for a stop between blocks of kCancelStride pairs.
#include <algorithm>
#include <cstring>

#include "engine/base/cancel.h"
#include "engine/big_number.h"
#include "engine/magnitude.h"
#include "engine/number_access.h"

namespace {

// The end of the block of pairs that starts at begin, below end (see engine::CancelBlockEnd).
std::int32_t BlockEnd(std::int32_t begin, std::int32_t end) {
    return static_cast<std::int32_t>(engine::CancelBlockEnd(begin, end));
}

using Access = CBigNumberAccess;
constexpr unsigned char kTail = CBigNumber::TAIL_FLAG;

// Slot k of a part as a plain pair value; slots past the part's end count as 0.
int PairAt(const unsigned char* slots, std::int32_t len, std::int64_t k) {
    return k < len ? slots[k] % 100 : 0;
}

// abs(a) + abs(b), negative as given.
CBigNumber MagnitudeSum(const CBigNumber& a, const CBigNumber& b, bool negative) {
    CBigNumber result;
    int carry = 0;
    const CBigNumber& longFrac = a.FracLen() >= b.FracLen() ? a : b;
    const CBigNumber& shortFrac = &longFrac == &a ? b : a;
    const std::int32_t n = longFrac.FracLen();
    if (n > 0) {
        const std::int32_t s = shortFrac.FracLen();
        unsigned char* out = Access::NewFracPart(result, n);
        // The longer fraction's own tail, its TAIL_FLAG pair included, needs no addition.
        std::memcpy(out + s, longFrac.FracBuffer() + s, n - s);
        const unsigned char* x = longFrac.FracBuffer();
        const unsigned char* y = shortFrac.FracBuffer();
        for (std::int32_t done = 0; done < s;) {
            const std::int32_t blockEnd = BlockEnd(done, s);
            for (std::int32_t i = s - 1 - done; i >= s - blockEnd; --i) {
                const int t = x[i] % 100 + y[i] % 100 + carry;
                out[i] = static_cast<unsigned char>(t % 100 + (i == n - 1 ? kTail : 0));
                carry = t / 100;
            }
            done = blockEnd;
        }
    }
    const std::int32_t top = std::max(a.IntLen(), b.IntLen());
    if (top > 0 || carry > 0) {
        // One slot more than the longer integer part, for the final carry.
        unsigned char* out = Access::NewIntPart(result, static_cast<std::int64_t>(top) + 1, false);
        const unsigned char* x = a.IntBuffer();
        const unsigned char* y = b.IntBuffer();
        const std::int32_t xLen = a.IntLen(), yLen = b.IntLen();
        for (std::int32_t begin = 0; begin <= top;) {
            const std::int32_t end = BlockEnd(begin, top + 1);
            for (std::int32_t k = begin; k < end; ++k) {
                const int t = PairAt(x, xLen, k) + PairAt(y, yLen, k) + carry;
                out[k] = static_cast<unsigned char>(t % 100);
                carry = t / 100;
            }
            begin = end;
        }
    }
    Access::SetNegative(result, negative);
    return Access::Finish(result);
}

// abs(big) - abs(small) for abs(big) > abs(small), negative as given.
CBigNumber MagnitudeDifference(const CBigNumber& big, const CBigNumber& small, bool negative) {
    CBigNumber result;
    int borrow = 0;
    auto subtract = [&borrow](int minuend, int subtrahend) {
        int t = minuend - subtrahend - borrow;
        borrow = t < 0 ? 1 : 0;
        return static_cast<unsigned char>(t + 100 * borrow);
    };
    const std::int32_t n = std::max(big.FracLen(), small.FracLen());
    if (n > 0) {
        const std::int32_t j = small.FracLen();
        unsigned char* out = Access::NewFracPart(result, n);
        // Where only the minuend has fraction pairs they are copied, its TAIL_FLAG pair included.
        if (j < n) {
            std::memcpy(out + j, big.FracBuffer() + j, n - j);
        }
        const unsigned char* x = big.FracBuffer();
        const unsigned char* y = small.FracBuffer();
        const std::int32_t xLen = big.FracLen();
        for (std::int32_t done = 0; done < j;) {
            const std::int32_t blockEnd = BlockEnd(done, j);
            for (std::int32_t i = j - 1 - done; i >= j - blockEnd; --i) {
                out[i] = subtract(PairAt(x, xLen, i), y[i] % 100);
                if (i == n - 1) {
                    out[i] += kTail;
                }
            }
            done = blockEnd;
        }
    }
    if (big.IntLen() > 0) {
        unsigned char* out = Access::NewIntPart(result, big.IntLen(), false);
        const unsigned char* x = big.IntBuffer();
        const unsigned char* y = small.IntBuffer();
        const std::int32_t xLen = big.IntLen(), yLen = small.IntLen();
        for (std::int32_t begin = 0; begin < xLen;) {
            const std::int32_t end = BlockEnd(begin, xLen);
            for (std::int32_t k = begin; k < end; ++k) {
                out[k] = subtract(x[k] % 100, PairAt(y, yLen, k));
            }
            begin = end;
        }
    }
    Access::SetNegative(result, negative);
    return Access::Finish(result);
}

// a + b for non-zero operands, b taken with the sign bNegative.
CBigNumber SignedSum(const CBigNumber& a, const CBigNumber& b, bool bNegative) {
    if (a.IsNegative() == bNegative) {
        return MagnitudeSum(a, b, bNegative);
    }
    const int order = engine::CompareMagnitude(a, b);
    if (order == 0) {
        return CBigNumber();
    }
    return order > 0 ? MagnitudeDifference(a, b, a.IsNegative())
                     : MagnitudeDifference(b, a, bNegative);
}

}  // namespace

CBigNumber CBigNumber::Add(const CBigNumber& other) const {
    if (IsZero()) {
        return other;
    }
    if (other.IsZero()) {
        return *this;
    }
    return SignedSum(*this, other, other.IsNegative());
}

CBigNumber CBigNumber::Subtract(const CBigNumber& other) const {
    if (Equals(other)) {
        return CBigNumber();
    }
    if (other.IsZero()) {
        return *this;
    }
    if (IsZero()) {
        return other.Negate();
    }
    return SignedSum(*this, other, !other.IsNegative());
}
