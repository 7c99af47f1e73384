#include "engine/scaled_natural.h"

#include <algorithm>
#include <bit>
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

// Checks for a stop once every kCancelStride slots of a pass, as CheckCancelAt does: a pass
// shorter than that never checks.
class StopCheck {
public:
    void Passed(std::int64_t slots) {
        m_done += slots;
        if (m_done >= m_next) {
            m_next += kCancelStride;
            CheckCancel();
        }
    }

private:
    std::int64_t m_done = 0;
    std::int64_t m_next = kCancelStride;
};

std::uint64_t FromLittleEndian(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// Eight pair bytes (first lowest) and a ninth, all below 100.
bool ArePlainPairs(std::uint64_t pairs, unsigned char ninth) {
    return ((pairs | (pairs + 0x1C1C1C1C1C1C1C1CULL)) & 0x8080808080808080ULL) == 0 && ninth < 100;
}

// The four pairs of v below 10^8 in the bytes of the result, the lowest pair in the lowest byte.
std::uint32_t FourPairsOf(std::uint32_t v) {
    const std::uint32_t high = v / 10000;
    const std::uint64_t lanes = (v - high * 10000) | std::uint64_t{high} << 32;
    // A lane below 10^4 over 100 is (lane x 5243) >> 19; the products stay in their lanes.
    const std::uint64_t tens = ((lanes * 5243) >> 19) & 0x0000007F0000007FULL;
    const std::uint64_t both = (lanes - tens * 100) | tens << 8;
    return static_cast<std::uint32_t>((both & 0xFFFF) | ((both >> 16) & 0xFFFF0000));
}

void StoreFourPairs(unsigned char* out, std::uint32_t pairs) {
    for (int j = 0; j < 4; ++j) {
        out[j] = static_cast<unsigned char>(pairs >> (8 * j));
    }
}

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
    // At the start of a limb, nine plain pairs (eight in pairs, first lowest, then ninth) make
    // the next two limbs: eighteen digits in one 64-bit value.
    bool AtLimbStart() const { return m_fill == 0; }
    void NinePairs(std::uint64_t pairs, unsigned ninth) {
        const std::uint64_t fours =
            (pairs & 0x00FF00FF00FF00FFULL) + ((pairs >> 8) & 0x00FF00FF00FF00FFULL) * 100;
        const std::uint64_t eights =
            (fours & 0x0000FFFF0000FFFFULL) + ((fours >> 16) & 0x0000FFFF0000FFFFULL) * 10000;
        // Digits 0-7 and 8-15 of the eighteen; the limbs split at digit 9.
        const auto low = static_cast<std::uint32_t>(eights);
        const auto high = static_cast<std::uint32_t>(eights >> 32);
        m_limbs.push_back(low + high % 10 * 100000000U);
        m_limbs.push_back(high / 10 + ninth * 10000000U);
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

    // At the start of a limb with two limbs left, their eighteen digits as nine pairs, the first
    // pair lowest; false, having read nothing, elsewhere.
    bool NinePairs(unsigned char* pairs) {
        if (m_left != 0 || m_index + 2 > m_limbs.size()) {
            return false;
        }
        // Digits 0-7 from the first limb, 8 and 9 across the two, 10-17 from the second.
        const Limb first = m_limbs[m_index];
        const Limb second = m_limbs[m_index + 1];
        m_index += 2;
        StoreFourPairs(pairs, FourPairsOf(first % 100000000));
        pairs[4] = static_cast<unsigned char>(first / 100000000 + second % 10 * 10);
        StoreFourPairs(pairs + 5, FourPairsOf(second / 10));
        return true;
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
    // Straight from the pairs: the fraction from its last pair back, then the integer upward;
    // nine plain pairs at a time wherever a limb begins.
    const std::int64_t fracDigits = x.FracDigitCount();
    LimbWriter limbs(x.IntDigitCount() + fracDigits);
    StopCheck stop;
    const unsigned char* frac = x.FracBuffer();
    for (std::int32_t k = x.FracLen() - 1; k >= 0;) {
        if (limbs.AtLimbStart() && k >= 8) {
            std::uint64_t pairs;
            std::memcpy(&pairs, frac + k - 7, sizeof pairs);
            pairs = __builtin_bswap64(FromLittleEndian(pairs));  // slot k lowest
            if (ArePlainPairs(pairs, frac[k - 8])) {
                limbs.NinePairs(pairs, frac[k - 8]);
                k -= 9;
                stop.Passed(9);
                continue;
            }
        }
        const unsigned pair = frac[k] % 100;
        if (k == x.FracLen() - 1 && fracDigits % 2 == 1) {
            limbs.Digit(pair / 10);  // the TAIL_FLAG pair of a single digit
        } else {
            limbs.Pair(pair);
        }
        --k;
        stop.Passed(1);
    }
    const unsigned char* integer = x.IntBuffer();
    const bool singleTop = x.IntDigitCount() % 2 == 1;
    for (std::int32_t k = 0; k < x.IntLen();) {
        if (limbs.AtLimbStart() && k + 9 <= x.IntLen()) {
            std::uint64_t pairs;
            std::memcpy(&pairs, integer + k, sizeof pairs);
            pairs = FromLittleEndian(pairs);
            // The LEAD_FLAG slot of a single top digit is no plain pair, so it never comes here.
            if (ArePlainPairs(pairs, integer[k + 8])) {
                limbs.NinePairs(pairs, integer[k + 8]);
                k += 9;
                stop.Passed(9);
                continue;
            }
        }
        const unsigned pair = integer[k] % 100;
        if (k == x.IntLen() - 1 && singleTop) {
            limbs.Digit(pair);  // the LEAD_FLAG slot of a single digit
        } else {
            limbs.Pair(pair);
        }
        ++k;
        stop.Passed(1);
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
        unsigned char nine[9];
        for (StopCheck stop; k >= 0; stop.Passed(1)) {
            if (k >= 8 && digits.NinePairs(nine)) {
                for (int j = 0; j < 9; ++j) {
                    slots[k - j] = nine[j];
                }
                k -= 9;
                stop.Passed(8);
                continue;
            }
            slots[k--] = static_cast<unsigned char>(digits.Pair());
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
        unsigned char nine[9];
        for (StopCheck stop; k < pairs; stop.Passed(1)) {
            if (k + 9 <= pairs && digits.NinePairs(nine)) {
                std::memcpy(slots + k, nine, sizeof nine);
                k += 9;
                stop.Passed(8);
                continue;
            }
            slots[k++] = static_cast<unsigned char>(digits.Pair());
        }
    }
    CBigNumberAccess::SetNegative(result, negative);
    return CBigNumberAccess::Finish(result);
}

}  // namespace engine
