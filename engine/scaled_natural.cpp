#include "engine/scaled_natural.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <vector>

#include "engine/natural/big_buffer.h"
#include "engine/number_access.h"
#include "engine/split_pass.h"

namespace engine {
namespace {

using natural::kLimbDigits;
using natural::Limb;

constexpr Limb kPowersOfTen[kLimbDigits] = {1,      10,      100,      1000,     10000,
                                            100000, 1000000, 10000000, 100000000};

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

std::uint64_t ToLittleEndian(std::uint64_t word) {
    return FromLittleEndian(word);
}

// The nine pair slots of the eighteen digits of two limbs (low first), in digit order: digits 0-7
// from low, 8 and 9 across the two, 10-17 from high. Written at out[0, 9), or reversed at
// out[0, 9) (slot 0 at out[8]).
template <bool kReversed>
void StoreNineSlots(Limb low, Limb high, unsigned char* out) {
    const std::uint64_t middle = low / 100000000 + high % 10 * 10;
    const std::uint32_t top = FourPairsOf(high / 10);
    // Slots 0-7 in one word, slot 0 lowest; slot 8 alone.
    const std::uint64_t word =
        FourPairsOf(low % 100000000) | middle << 32 | std::uint64_t{top & 0xFFFFFF} << 40;
    const auto last = static_cast<unsigned char>(top >> 24);
    if constexpr (kReversed) {
        const std::uint64_t stored = ToLittleEndian(__builtin_bswap64(word));
        out[0] = last;
        std::memcpy(out + 1, &stored, sizeof stored);
    } else {
        const std::uint64_t stored = ToLittleEndian(word);
        std::memcpy(out, &stored, sizeof stored);
        out[8] = last;
    }
}

// Eighteen digits from nine plain pairs (eight in pairs, first lowest, then ninth; each pair's
// low digit the less significant) as two limbs.
void NinePairsToLimbs(std::uint64_t pairs, unsigned ninth, Limb* out) {
    const std::uint64_t fours =
        (pairs & 0x00FF00FF00FF00FFULL) + ((pairs >> 8) & 0x00FF00FF00FF00FFULL) * 100;
    const std::uint64_t eights =
        (fours & 0x0000FFFF0000FFFFULL) + ((fours >> 16) & 0x0000FFFF0000FFFFULL) * 10000;
    // Digits 0-7 and 8-15 of the eighteen; the limbs split at digit 9.
    const auto low = static_cast<std::uint32_t>(eights);
    const auto high = static_cast<std::uint32_t>(eights >> 32);
    out[0] = low + high % 10 * 100000000U;
    out[1] = high / 10 + ninth * 10000000U;
}

// The digits of a number's pairs by position, least significant first: digit j < fracDigits is a
// fraction digit, the others integer digits.
class PairDigits {
public:
    explicit PairDigits(const CBigNumber& x)
        : m_frac(x.FracBuffer()),
          m_int(x.IntBuffer()),
          m_fracDigits(x.FracDigitCount()),
          m_count(m_fracDigits + x.IntDigitCount()) {}
    std::int64_t Count() const { return m_count; }

    // The zeros above the first digit that is not 0: those of a number below 1 after its point.
    std::int64_t LeadingZeros() const {
        if (m_count > m_fracDigits) {
            return 0;
        }
        // A pair at a time, with a stop check now and then: there may be millions of them.
        std::int64_t p = 0;
        while (2 * p < m_fracDigits && m_frac[p] % 100u == 0) {
            if (++p % (std::int64_t{1} << 20) == 0) {
                CheckCancel();
            }
        }
        if (2 * p >= m_fracDigits) {
            return m_fracDigits;
        }
        return 2 * p + (m_frac[p] % 100u < 10 ? 1 : 0);
    }

    unsigned Digit(std::int64_t j) const {
        if (j < m_fracDigits) {
            const std::int64_t p = m_fracDigits - 1 - j;  // from the point on
            const unsigned pair = m_frac[p / 2] % 100u;
            return p % 2 == 0 ? pair / 10 : pair % 10;
        }
        const std::int64_t q = j - m_fracDigits;  // from the units up
        const unsigned pair = m_int[q / 2] % 100u;
        return q % 2 == 0 ? pair % 10 : pair / 10;
    }

    // The integer part's slots from digit j on when j begins one of its pairs (else nullptr), and
    // how many whole groups of eighteen digits follow from j.
    const unsigned char* IntRun(std::int64_t j, std::int64_t& groups) const {
        const std::int64_t q = j - m_fracDigits;
        if (q < 0 || q % 2 != 0 || m_int == nullptr) {
            return nullptr;
        }
        groups = (m_count - j) / 18;
        return m_int + q / 2;
    }

    // Digits j .. j + 17 as nine plain pairs, the first lowest, when they are whole pairs of one
    // part; false elsewhere.
    bool NinePairs(std::int64_t j, std::uint64_t& pairs, unsigned& ninth) const {
        if (j + 18 <= m_fracDigits) {
            const std::int64_t p = m_fracDigits - 1 - j;
            if (p % 2 == 0) {
                return false;
            }
            const std::int64_t k = p / 2;  // holds digits j and j + 1, slots k - 8 .. k follow
            std::memcpy(&pairs, m_frac + k - 7, sizeof pairs);
            pairs = __builtin_bswap64(FromLittleEndian(pairs));  // slot k lowest
            ninth = m_frac[k - 8];
        } else if (j >= m_fracDigits && j + 18 <= m_count) {
            const std::int64_t q = j - m_fracDigits;
            if (q % 2 == 1) {
                return false;
            }
            std::memcpy(&pairs, m_int + q / 2, sizeof pairs);
            pairs = FromLittleEndian(pairs);
            ninth = m_int[q / 2 + 8];
        } else {
            return false;
        }
        // The LEAD_FLAG and TAIL_FLAG slots are no plain pairs, so they never pass.
        return ArePlainPairs(pairs, static_cast<unsigned char>(ninth));
    }

private:
    const unsigned char* m_frac;
    const unsigned char* m_int;
    std::int64_t m_fracDigits;
    std::int64_t m_count;
};

// Limbs [begin, end) of the number, into out[0, end - begin); zeros above its digits.
void PairsToLimbs(const PairDigits& digits, std::int64_t begin, std::int64_t end, Limb* out) {
    for (std::int64_t i = begin; i < end;) {
        const std::int64_t j = i * kLimbDigits;
        std::uint64_t pairs;
        unsigned ninth;
        std::int64_t groups = 0;
        if (const unsigned char* run = digits.IntRun(j, groups)) {
            // The integer part in a loop of its own, nine slots to a limb pair, up to a slot that
            // is no plain pair.
            groups = std::min(groups, (end - i) / 2);
            std::int64_t g = 0;
            for (; g < groups; ++g, run += 9) {
                std::memcpy(&pairs, run, sizeof pairs);
                pairs = FromLittleEndian(pairs);
                if (!ArePlainPairs(pairs, run[8])) {
                    break;
                }
                NinePairsToLimbs(pairs, run[8], out + (i - begin) + 2 * g);
            }
            i += 2 * g;
            if (g > 0) {
                continue;
            }
        }
        if (i + 2 <= end && digits.NinePairs(j, pairs, ninth)) {
            NinePairsToLimbs(pairs, ninth, out + (i - begin));
            i += 2;
            continue;
        }
        const std::int64_t last = std::min<std::int64_t>(j + kLimbDigits, digits.Count());
        Limb limb = 0;
        for (std::int64_t d = last - 1; d >= j; --d) {
            limb = limb * 10 + digits.Digit(d);
        }
        out[i++ - begin] = limb;
    }
}

// Digit j of value (0 outside it).
unsigned LimbDigit(const natural::Natural& value, std::int64_t j) {
    if (j < 0 || j >= static_cast<std::int64_t>(value.limbs.size()) * kLimbDigits) {
        return 0;
    }
    return value.limbs[static_cast<std::size_t>(j / kLimbDigits)] / kPowersOfTen[j % kLimbDigits] %
           10;
}

// Pair slots [begin, end) of a run of slots in digit order whose first slot's low digit is digit
// first of value; kReversed writes slot t of the run at slots[size - 1 - t] (the fraction's order).
template <bool kReversed>
void LimbsToPairs(const natural::Natural& value, std::int64_t first, std::int64_t begin,
                  std::int64_t end, unsigned char* slots, std::int64_t size) {
    auto at = [&](std::int64_t t) -> unsigned char& { return slots[kReversed ? size - 1 - t : t]; };
    const auto limbs = static_cast<std::int64_t>(value.limbs.size());
    for (std::int64_t t = begin; t < end;) {
        const std::int64_t j = first + 2 * t;
        if (j >= 0 && j % kLimbDigits == 0) {
            // From a limb boundary on, nine slots a limb pair, in a loop of their own.
            const std::int64_t groups = std::min((end - t) / 9, (limbs - j / kLimbDigits) / 2);
            const Limb* pair = value.limbs.data() + j / kLimbDigits;
            for (std::int64_t g = 0; g < groups; ++g, t += 9, pair += 2) {
                StoreNineSlots<kReversed>(pair[0], pair[1],
                                          kReversed ? slots + size - 9 - t : slots + t);
            }
            if (groups > 0) {
                continue;
            }
        }
        at(t++) = static_cast<unsigned char>(LimbDigit(value, j) + 10 * LimbDigit(value, j + 1));
    }
}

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

PairLimbs::PairLimbs(const CBigNumber& x) : m_x(x) {
    // Normal form: no zero pair at the top of the integer part or at the end of the fraction.
    assert(x.IntLen() == 0 || x.IntBuffer()[x.IntLen() - 1] % 100 != 0);
    assert(x.FracLen() == 0 || x.FracBuffer()[x.FracLen() - 1] % 100 != 0);
    const PairDigits digits(x);
    const std::int64_t significant = digits.Count() - digits.LeadingZeros();
    m_size = static_cast<std::size_t>((significant + kLimbDigits - 1) / kLimbDigits);
}

void PairLimbs::Read(std::size_t begin, std::size_t end, Limb* out) const {
    // Straight from the pairs, each limb from its own nine digits; nine plain pairs at a time
    // wherever a limb begins on a pair.
    const PairDigits digits(m_x);
    SplitPass(static_cast<std::int64_t>(end - begin), kLimbDigits,
              [&](std::int64_t from, std::int64_t to) {
                  const auto first = static_cast<std::int64_t>(begin);
                  PairsToLimbs(digits, first + from, first + to, out + from);
              });
}

ScaledNatural ToScaledNatural(const CBigNumber& x) {
    return {natural::ReadWhole(PairLimbs(x)), x.FracDigitCount()};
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
    // The operation is done: the transform buffers kept for its next product would only stand
    // beside the digits (the short twiddle tables stay: making them again costs more than they
    // hold).
    natural::ReleaseKeptBuffers();
    if (value.IsZero()) {
        return CBigNumber();
    }
    // Straight into the pairs: digit j stands at 10^(j - scale), so every pair boundary of both
    // parts falls where j - scale is even.
    CBigNumber result;
    if (scale > 0) {
        // From the last fraction pair back to the point; an odd scale leaves the last pair one
        // digit, its high one (the low one is digit -1, a 0).
        const std::int64_t pairs = (scale + 1) / 2;
        unsigned char* slots = CBigNumberAccess::NewFracPart(result, pairs);
        SplitPass(pairs, 2, [&](std::int64_t begin, std::int64_t end) {
            LimbsToPairs<true>(value, scale - 2 * pairs, begin, end, slots, pairs);
        });
        slots[pairs - 1] += CBigNumber::TAIL_FLAG;
    }
    const std::int64_t intDigits = static_cast<std::int64_t>(natural::DigitCount(value)) - scale;
    if (intDigits > 0) {
        // A negative scale puts -scale zeros below the first digit (digits below 0 of value).
        const std::int64_t pairs = (intDigits + 1) / 2;
        unsigned char* slots = CBigNumberAccess::NewIntPart(result, pairs, true);
        SplitPass(pairs, 2, [&](std::int64_t begin, std::int64_t end) {
            LimbsToPairs<false>(value, scale, begin, end, slots, pairs);
        });
    }
    CBigNumberAccess::SetNegative(result, negative);
    return CBigNumberAccess::Finish(result);
}

}  // namespace engine
