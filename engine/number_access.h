#pragma once
// Slot-level access for the engine's own sources: allocating parts and delivering results.
// Not part of the public interface.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/big_number.h"

class CBigNumberAccess {
public:
    // Most pairs one part may use: the integer part's spare slot must still fit its 32-bit size.
    static constexpr std::int64_t kMaxPairs = INT32_MAX - 1;

    // Throws std::bad_alloc when pairs exceed kMaxPairs (or are negative).
    static std::int32_t CheckedPairs(std::int64_t pairs);
    // A buffer of size bytes, every byte NO_DIGIT.
    static std::unique_ptr<unsigned char[]> NewSlots(std::int32_t size);
    // A buffer of size bytes holding the first len slots of source, NO_DIGIT behind them.
    static std::unique_ptr<unsigned char[]> CopySlots(const unsigned char* source, std::int32_t len,
                                                      std::int32_t size);
    // Replace a part by a fresh buffer of pairs used slots (plus the spare slot for the integer
    // part when withSpare), every byte NO_DIGIT; return the buffer. pairs must be positive.
    static unsigned char* NewIntPart(CBigNumber& x, std::int64_t pairs, bool withSpare);
    static unsigned char* NewFracPart(CBigNumber& x, std::int64_t pairs);
    // Replace a part by the pairs of a virtual digit string: for the integer part digits followed
    // by zerosAfter zeros (with the spare slot), for the fraction zerosBefore zeros followed by
    // digits (last pair marked TAIL_FLAG). Characters other than '0'..'9' count as 0. An empty
    // string leaves the part empty. The number still needs Normalize.
    static void PackIntDigits(CBigNumber& x, std::string_view digits, std::int64_t zerosAfter);
    static void PackFracDigits(CBigNumber& x, std::int64_t zerosBefore, std::string_view digits);
    static void SetNegative(CBigNumber& x, bool negative) { x.m_bNegative = negative ? 1 : 0; }
    static void SetPrecision(CBigNumber& x, std::int32_t precision) { x.m_nPrecision = precision; }
    // How every computed result leaves the engine: Normalize, free a part that became empty, and
    // clear the sign of a zero. Precision DEFAULT_PRECISION.
    static CBigNumber Finish(CBigNumber& x);
};
