#include "engine/number_access.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <new>

#include "engine/base/cancel.h"
#include "engine/base/memory.h"
#include "engine/digit_words.h"
#include "engine/split_pass.h"

std::int32_t CBigNumberAccess::CheckedPairs(std::int64_t pairs) {
    if (pairs < 0 || pairs > kMaxPairs) {
        throw std::bad_alloc();
    }
    return static_cast<std::int32_t>(pairs);
}

std::unique_ptr<unsigned char[]> CBigNumberAccess::NewSlots(std::int32_t size) {
    return CopySlots(nullptr, 0, size);
}

std::unique_ptr<unsigned char[]> CBigNumberAccess::CopySlots(const unsigned char* source,
                                                             std::int32_t len, std::int32_t size) {
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
    engine::AdviseHugePages(buffer.get(), static_cast<std::size_t>(size));
    // By ranges, so that the fresh pages are faulted in on every thread; each byte written once.
    engine::SplitPass(size, 1, [&](std::int64_t begin, std::int64_t end) {
        const std::int64_t copied = std::clamp<std::int64_t>(len, begin, end);
        if (copied > begin) {
            std::memcpy(buffer.get() + begin, source + begin,
                        static_cast<std::size_t>(copied - begin));
        }
        std::memset(buffer.get() + copied, CBigNumber::NO_DIGIT,
                    static_cast<std::size_t>(end - copied));
    });
    return buffer;
}

unsigned char* CBigNumberAccess::NewIntPart(CBigNumber& x, std::int64_t pairs, bool withSpare) {
    assert(pairs > 0);
    const std::int32_t len = CheckedPairs(pairs);
    const std::int32_t size = len + (withSpare ? 1 : 0);
    x.m_pInt = NewSlots(size);
    x.m_nIntLen = len;
    x.m_nIntSize = size;
    return x.m_pInt.get();
}

unsigned char* CBigNumberAccess::NewFracPart(CBigNumber& x, std::int64_t pairs) {
    assert(pairs > 0);
    const std::int32_t len = CheckedPairs(pairs);
    x.m_pFrac = NewSlots(len);
    x.m_nFracLen = len;
    x.m_nFracSize = len;
    return x.m_pFrac.get();
}

namespace {

unsigned char DigitValue(char c) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    return static_cast<unsigned char>(digit < 10 ? digit : 0);
}

unsigned char PairValue(char high, char low) {
    return static_cast<unsigned char>(DigitValue(high) * 10 + DigitValue(low));
}

void StoreFourSlots(unsigned char* slots, std::uint32_t pairs) {
    if constexpr (std::endian::native == std::endian::big) {
        pairs = __builtin_bswap32(pairs);
    }
    std::memcpy(slots, &pairs, sizeof pairs);
}

// The pairs of 8 x groups digits into 4 x groups slots: with kFromRight the integer part's order
// (slot 0 holds the last two digits), else the fraction's. True when every character was a digit,
// else the slots do not yet hold the text's pairs. No branch in the loop, so that the compiler can
// vectorise it.
template <bool kFromRight>
bool PackPlainBlock(const char* digits, std::int64_t groups, unsigned char* slots) {
    std::uint64_t bad = 0;
    for (std::int64_t g = 0; g < groups; ++g) {
        const std::uint64_t word = engine::LoadWord(digits + 8 * (kFromRight ? groups - 1 - g : g));
        bad |= engine::NonDigitBytes(word);
        const std::uint32_t pairs = engine::PairsOfDigits(word);
        StoreFourSlots(slots + 4 * g, kFromRight ? __builtin_bswap32(pairs) : pairs);
    }
    return bad == 0;
}

}  // namespace

void CBigNumberAccess::PackIntDigits(CBigNumber& x, std::string_view digits,
                                     std::int64_t zerosAfter) {
    x.m_pInt.reset();
    x.m_nIntLen = x.m_nIntSize = 0;
    if (digits.empty()) {
        return;
    }
    // Pairs from the right end: first the zeros, then the digits two by two; an odd leading digit
    // goes alone into the top slot.
    const auto n = static_cast<std::int64_t>(digits.size());
    unsigned char* slots = NewIntPart(x, (n + zerosAfter + 1) / 2, true);
    std::int64_t k = zerosAfter / 2;
    std::memset(slots, 0, static_cast<std::size_t>(k));
    std::int64_t i = n - 1;  // the next digit, going left
    if (zerosAfter % 2 == 1) {
        slots[k++] = static_cast<unsigned char>(DigitValue(digits[i--]) * 10);
    }
    // Groups of eight digits, counted from the right, into four slots each; a block with another
    // character, pair by pair.
    const char* groupsEnd = digits.data() + i + 1;
    const std::int64_t groups = (i + 1) / 8;
    engine::SplitPass(groups, 8, [&](std::int64_t begin, std::int64_t end) {
        unsigned char* out = slots + k + 4 * begin;
        const char* last = groupsEnd - 8 * begin - 1;  // the block's last digit
        if (!PackPlainBlock<true>(groupsEnd - 8 * end, end - begin, out)) {
            for (std::int64_t t = 0; t < 4 * (end - begin); ++t) {
                out[t] = PairValue(last[-1 - 2 * t], last[-2 * t]);
            }
        }
    });
    i -= 8 * groups;
    k += 4 * groups;
    for (; i >= 1; i -= 2) {
        slots[k++] = PairValue(digits[i - 1], digits[i]);
    }
    if (i == 0) {
        slots[k] = CBigNumber::LEAD_FLAG + DigitValue(digits[0]);
    }
}

void CBigNumberAccess::PackFracDigits(CBigNumber& x, std::int64_t zerosBefore,
                                      std::string_view digits) {
    x.m_pFrac.reset();
    x.m_nFracLen = x.m_nFracSize = 0;
    if (digits.empty()) {
        return;
    }
    // Pairs from the point on: first the zeros, then the digits two by two; an odd last digit is
    // the high digit of its pair.
    const auto m = static_cast<std::int64_t>(digits.size());
    unsigned char* slots = NewFracPart(x, (zerosBefore + m + 1) / 2);
    std::int64_t k = zerosBefore / 2;
    std::memset(slots, 0, static_cast<std::size_t>(k));
    std::int64_t i = 0;  // the next digit, going right
    if (zerosBefore % 2 == 1) {
        slots[k++] = DigitValue(digits[i++]);
    }
    const char* groupsBegin = digits.data() + i;
    const std::int64_t groups = (m - i) / 8;
    engine::SplitPass(groups, 8, [&](std::int64_t begin, std::int64_t end) {
        unsigned char* out = slots + k + 4 * begin;
        const char* first = groupsBegin + 8 * begin;
        if (!PackPlainBlock<false>(first, end - begin, out)) {
            for (std::int64_t t = 0; t < 4 * (end - begin); ++t) {
                out[t] = PairValue(first[2 * t], first[2 * t + 1]);
            }
        }
    });
    i += 8 * groups;
    k += 4 * groups;
    for (; i + 1 < m; i += 2) {
        slots[k++] = PairValue(digits[i], digits[i + 1]);
    }
    if (i < m) {
        slots[k] = static_cast<unsigned char>(DigitValue(digits[i]) * 10);
    }
    slots[x.m_nFracLen - 1] += CBigNumber::TAIL_FLAG;
}

CBigNumber CBigNumberAccess::Finish(CBigNumber& x) {
    x.Normalize();
    if (x.m_nIntLen == 0) {
        x.m_pInt.reset();
        x.m_nIntSize = 0;
    }
    if (x.m_nFracLen == 0) {
        x.m_pFrac.reset();
        x.m_nFracSize = 0;
    }
    if (x.IsZero()) {
        x.m_bNegative = 0;
    }
    CBigNumber result(std::move(x));
    result.m_nPrecision = CBigNumber::DEFAULT_PRECISION;
    return result;
}
