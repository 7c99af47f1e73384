#include "engine/number_access.h"

#include <cstring>
#include <new>

std::int32_t CBigNumberAccess::CheckedPairs(std::int64_t pairs) {
    if (pairs < 0 || pairs > kMaxPairs) {
        throw std::bad_alloc();
    }
    return static_cast<std::int32_t>(pairs);
}

std::unique_ptr<unsigned char[]> CBigNumberAccess::NewSlots(std::int32_t size) {
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
    std::memset(buffer.get(), CBigNumber::NO_DIGIT, size);
    return buffer;
}

std::unique_ptr<unsigned char[]> CBigNumberAccess::CopySlots(const unsigned char* source,
                                                             std::int32_t len, std::int32_t size) {
    auto buffer = NewSlots(size);
    std::memcpy(buffer.get(), source, static_cast<std::size_t>(len));
    return buffer;
}

unsigned char* CBigNumberAccess::NewIntPart(CBigNumber& x, std::int64_t pairs, bool withSpare) {
    const std::int32_t len = CheckedPairs(pairs);
    const std::int32_t size = len + (withSpare ? 1 : 0);
    x.m_pInt = NewSlots(size);
    x.m_nIntLen = len;
    x.m_nIntSize = size;
    return x.m_pInt.get();
}

unsigned char* CBigNumberAccess::NewFracPart(CBigNumber& x, std::int64_t pairs) {
    const std::int32_t len = CheckedPairs(pairs);
    x.m_pFrac = NewSlots(len);
    x.m_nFracLen = len;
    x.m_nFracSize = len;
    return x.m_pFrac.get();
}

namespace {

unsigned char DigitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Digit p of zerosBefore zeros, then digits, then zeros.
class VirtualDigits {
public:
    VirtualDigits(std::int64_t zerosBefore, std::string_view digits)
        : m_zerosBefore(zerosBefore), m_digits(digits) {}
    unsigned char At(std::int64_t p) const {
        const std::int64_t i = p - m_zerosBefore;
        return i >= 0 && i < static_cast<std::int64_t>(m_digits.size()) ? DigitValue(m_digits[i])
                                                                        : 0;
    }

private:
    std::int64_t m_zerosBefore;
    std::string_view m_digits;
};

}  // namespace

void CBigNumberAccess::PackIntDigits(CBigNumber& x, std::string_view digits,
                                     std::int64_t zerosAfter) {
    x.m_pInt.reset();
    x.m_nIntLen = x.m_nIntSize = 0;
    if (digits.empty()) {
        return;
    }
    // Pairs from the right end; an odd leading digit goes alone into the top slot.
    const std::int64_t total = static_cast<std::int64_t>(digits.size()) + zerosAfter;
    unsigned char* slots = NewIntPart(x, (total + 1) / 2, true);
    const VirtualDigits text(0, digits);
    const std::int64_t zeroSlots = zerosAfter / 2;
    std::memset(slots, 0, static_cast<std::size_t>(zeroSlots));
    for (std::int64_t k = zeroSlots; k < x.m_nIntLen; ++k) {
        const std::int64_t low = total - 2 * k - 1;
        slots[k] =
            low == 0 ? CBigNumber::LEAD_FLAG + text.At(0) : text.At(low - 1) * 10 + text.At(low);
    }
}

void CBigNumberAccess::PackFracDigits(CBigNumber& x, std::int64_t zerosBefore,
                                      std::string_view digits) {
    x.m_pFrac.reset();
    x.m_nFracLen = x.m_nFracSize = 0;
    if (digits.empty()) {
        return;
    }
    // Pairs from the point on; an odd last digit is the high digit of its pair.
    const std::int64_t total = zerosBefore + static_cast<std::int64_t>(digits.size());
    unsigned char* slots = NewFracPart(x, (total + 1) / 2);
    const VirtualDigits text(zerosBefore, digits);
    const std::int64_t zeroSlots = zerosBefore / 2;
    std::memset(slots, 0, static_cast<std::size_t>(zeroSlots));
    for (std::int64_t k = zeroSlots; k < x.m_nFracLen; ++k) {
        slots[k] = text.At(2 * k) * 10 + text.At(2 * k + 1);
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
