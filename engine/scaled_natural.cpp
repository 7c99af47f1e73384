#include "engine/scaled_natural.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "engine/cancel.h"
#include "engine/number_access.h"

namespace engine {
namespace {

using natural::kLimbDigits;
using natural::Limb;

constexpr Limb kPowersOfTen[kLimbDigits] = {1,      10,      100,      1000,     10000,
                                            100000, 1000000, 10000000, 100000000};

// Collects decimal digits, least significant first, into limbs.
class LimbWriter {
public:
    explicit LimbWriter(std::int64_t digits) {
        m_limbs.reserve(static_cast<std::size_t>(digits / kLimbDigits + 1));
    }
    void Digit(unsigned d) {
        m_limb += d * kPowersOfTen[m_fill];
        if (++m_fill == kLimbDigits) {
            Flush();
        }
    }
    // A plain pair value: its low digit is the less significant one.
    void Pair(unsigned pair) {
        if (m_fill + 2 > kLimbDigits) {
            Digit(pair % 10);
            Digit(pair / 10);
            return;
        }
        m_limb += pair * kPowersOfTen[m_fill];
        m_fill += 2;
        if (m_fill == kLimbDigits) {
            Flush();
        }
    }
    natural::Natural Finish() {
        Flush();
        while (!m_limbs.empty() && m_limbs.back() == 0) {
            m_limbs.pop_back();  // the leading zeros of a number below 1
        }
        return {std::move(m_limbs)};
    }

private:
    void Flush() {
        if (m_fill > 0) {
            m_limbs.push_back(m_limb);
        }
        m_limb = 0;
        m_fill = 0;
    }

    std::vector<Limb> m_limbs;
    Limb m_limb = 0;
    int m_fill = 0;
};

// The digits of a natural number, least significant first, then zeros.
class DigitReader {
public:
    explicit DigitReader(const natural::Natural& n) : m_limbs(n.limbs) {}
    unsigned Digit() {
        if (m_left == 0 && !Load()) {
            return 0;
        }
        --m_left;
        const unsigned digit = m_limb % 10;
        m_limb /= 10;
        return digit;
    }
    // The next two digits as a plain pair value (the first of them is its low digit).
    unsigned Pair() {
        if (m_left >= 2) {
            m_left -= 2;
            const unsigned pair = m_limb % 100;
            m_limb /= 100;
            return pair;
        }
        const unsigned low = Digit();
        return low + 10 * Digit();
    }

private:
    bool Load() {
        if (m_index == m_limbs.size()) {
            return false;
        }
        m_limb = m_limbs[m_index++];
        m_left = kLimbDigits;
        return true;
    }

    const std::vector<Limb>& m_limbs;
    std::size_t m_index = 0;
    Limb m_limb = 0;
    int m_left = 0;
};

}  // namespace

std::string PointlessDigits(const CBigNumber& x) {
    const std::int64_t intCount = x.IntDigitCount();
    const std::int64_t count = intCount + x.FracDigitCount();
    // The writers put a terminating zero behind their last character.
    std::string digits(static_cast<std::size_t>(count) + 1, '\0');
    x.WriteIntDigits(digits.data(), intCount, false);
    x.WriteFracDigits(digits.data() + intCount, count - intCount, false);
    digits.pop_back();
    return digits;
}

ScaledNatural ToScaledNatural(const CBigNumber& x) {
    // Normal form: no zero pair at the top of the integer part or at the end of the fraction.
    assert(x.IntLen() == 0 || x.IntBuffer()[x.IntLen() - 1] % 100 != 0);
    assert(x.FracLen() == 0 || x.FracBuffer()[x.FracLen() - 1] % 100 != 0);
    // Straight from the pairs: the fraction from its last pair back, then the integer upward.
    const std::int64_t fracDigits = x.FracDigitCount();
    LimbWriter limbs(x.IntDigitCount() + fracDigits);
    const unsigned char* frac = x.FracBuffer();
    for (std::int32_t k = x.FracLen() - 1; k >= 0; --k) {
        CheckCancelAt(k);
        const unsigned pair = frac[k] % 100;
        if (k == x.FracLen() - 1 && fracDigits % 2 == 1) {
            limbs.Digit(pair / 10);  // the TAIL_FLAG pair of a single digit
        } else {
            limbs.Pair(pair);
        }
    }
    const unsigned char* integer = x.IntBuffer();
    for (std::int32_t k = 0; k < x.IntLen(); ++k) {
        CheckCancelAt(k);
        const unsigned pair = integer[k] % 100;
        if (k == x.IntLen() - 1 && x.IntDigitCount() % 2 == 1) {
            limbs.Digit(pair);  // the LEAD_FLAG slot of a single digit
        } else {
            limbs.Pair(pair);
        }
    }
    return {limbs.Finish(), fracDigits};
}

CBigNumber NumberFromDigits(std::string_view digits, std::int64_t places, bool negative) {
    CBigNumber result;
    const auto n = static_cast<std::int64_t>(digits.size());
    if (places <= 0) {
        CBigNumberAccess::PackIntDigits(result, digits, -places);
    } else if (places < n) {
        CBigNumberAccess::PackIntDigits(result, digits.substr(0, n - places), 0);
        CBigNumberAccess::PackFracDigits(result, 0, digits.substr(n - places));
    } else {
        CBigNumberAccess::PackFracDigits(result, places - n, digits);
    }
    CBigNumberAccess::SetNegative(result, negative);
    return CBigNumberAccess::Finish(result);
}

CBigNumber FromScaledNatural(const natural::Natural& value, std::int64_t scale, bool negative) {
    if (value.IsZero()) {
        return CBigNumber();
    }
    // Straight into the pairs, least significant digit first: digit j stands at 10^(j - scale), so
    // every pair boundary of both parts falls where j - scale is even.
    DigitReader digits(value);
    CBigNumber result;
    if (scale > 0) {
        // From the last fraction pair back to the point; an odd scale leaves the last pair one
        // digit, its high one.
        const std::int64_t pairs = (scale + 1) / 2;
        unsigned char* slots = CBigNumberAccess::NewFracPart(result, pairs);
        std::int64_t k = pairs - 1;
        if (scale % 2 == 1) {
            slots[k--] = static_cast<unsigned char>(10 * digits.Digit());
        }
        for (; k >= 0; --k) {
            CheckCancelAt(k);
            slots[k] = static_cast<unsigned char>(digits.Pair());
        }
        slots[pairs - 1] += CBigNumber::TAIL_FLAG;
    }
    const std::int64_t intDigits = static_cast<std::int64_t>(natural::DigitCount(value)) - scale;
    if (intDigits > 0) {
        // A negative scale puts -scale zeros below the first digit.
        const std::int64_t zeros = std::max<std::int64_t>(0, -scale);
        const std::int64_t pairs = (intDigits + 1) / 2;
        unsigned char* slots = CBigNumberAccess::NewIntPart(result, pairs, true);
        std::int64_t k = zeros / 2;
        std::memset(slots, 0, static_cast<std::size_t>(k));
        if (zeros % 2 == 1) {
            slots[k++] = static_cast<unsigned char>(10 * digits.Digit());
        }
        for (; k < pairs; ++k) {
            CheckCancelAt(k);
            slots[k] = static_cast<unsigned char>(digits.Pair());
        }
    }
    CBigNumberAccess::SetNegative(result, negative);
    return CBigNumberAccess::Finish(result);
}

}  // namespace engine
