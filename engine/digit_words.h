#pragma once
// Decimal text eight characters at a time: finding the end of a run of digits, and turning eight
// digits into four pair bytes and back, in plain 64-bit arithmetic (SWAR) that needs no CPU
// dispatch. A word's first character is its lowest byte (little-endian loads), so every function
// here loads and stores through these helpers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

inline std::uint64_t LoadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

inline void StoreWord(char* p, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(p, &word, sizeof word);
}

// The high bit of each byte of word that is not '0'..'9'.
inline std::uint64_t NonDigitBytes(std::uint64_t word) {
    // A byte below '0' wraps (and may borrow from the next, which then counts as bad too, but
    // only after the first bad byte); a byte above '9' reaches 0x80 when 0x46 is added; a byte
    // with its high bit set is bad as it stands.
    return (word | (word - 0x30 * kEachByte) | (word + 0x46 * kEachByte)) & kHighBits;
}

// How many characters from the start of text are digits '0'..'9', on this thread.
inline std::size_t LeadingDigitsInRow(const char* text, std::size_t size) {
    std::size_t i = 0;
    // Four words a step while all are digits: one test for 32 characters.
    for (; i + 32 <= size; i += 32) {
        const std::uint64_t bad =
            NonDigitBytes(LoadWord(text + i)) | NonDigitBytes(LoadWord(text + i + 8)) |
            NonDigitBytes(LoadWord(text + i + 16)) | NonDigitBytes(LoadWord(text + i + 24));
        if (bad != 0) {
            break;
        }
    }
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t bad = NonDigitBytes(LoadWord(text + i));
        if (bad != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(bad)) / 8;
        }
    }
    while (i < size && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    return i;
}

// Runs of digits this long are looked through on all threads (digit_words.cpp).
inline constexpr std::size_t kParallelScanDigits = std::size_t{1} << 20;
std::size_t LeadingDigitsOfLongRun(const char* text, std::size_t size);

// How many characters from the start of text are digits '0'..'9': a run of kParallelScanDigits
// or more on all threads, in windows that double, so that what is looked at past the run's end
// is at most the run again.
inline std::size_t LeadingDigits(const char* text, std::size_t size) {
    const std::size_t head = size < kParallelScanDigits ? size : kParallelScanDigits;
    const std::size_t digits = LeadingDigitsInRow(text, head);
    return digits < kParallelScanDigits ? digits : LeadingDigitsOfLongRun(text, size);
}

// Eight digits c0..c7 (c0 first) as four pair bytes 10 c0 + c1, 10 c2 + c3, ... in the bytes of
// the result, first pair lowest.
inline std::uint32_t PairsOfDigits(std::uint64_t digits) {
    const std::uint64_t values = digits - 0x30 * kEachByte;
    // Each 16-bit lane: 10 x its first digit + its second.
    const std::uint64_t lanes =
        (values & 0x00FF00FF00FF00FFULL) * 10 + ((values >> 8) & 0x00FF00FF00FF00FFULL);
    // Lane values are below 100: squeeze the four lanes into four bytes.
    const std::uint64_t halves = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFULL;
    return static_cast<std::uint32_t>(halves | (halves >> 16));
}

// Four pair bytes (each below 100; first pair lowest) as eight digits, first pair's digits first.
inline std::uint64_t DigitsOfPairs(std::uint32_t pairs) {
    std::uint64_t lanes = pairs;
    lanes = (lanes | (lanes << 16)) & 0x0000FFFF0000FFFFULL;
    lanes = (lanes | (lanes << 8)) & 0x00FF00FF00FF00FFULL;
    // p / 10 is (p x 103) >> 10 for p below 100; no lane overflows into the next.
    const std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F000F000FULL;
    const std::uint64_t units = lanes - tens * 10;
    return tens + (units << 8) + 0x30 * kEachByte;
}

// True when every byte of the four is below 100 (a plain pair).
inline bool ArePlainPairs(std::uint32_t pairs) {
    return ((pairs | (pairs + 0x1C1C1C1CU)) & 0x80808080U) == 0;
}

}  // namespace engine
