// The text path eight digits a step against a literal, one-character-at-a-time reference of the
// stored form: the pairs a text packs into, and the text the pairs print as, on random texts and
// on the edges of the word and block sizes, runs of 0s and 9s, zeros at both ends, signs, points
// and texts that need cleaning.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/big_number.h"
#include "engine/digit_words.h"
#include "number_text.h"

namespace {

struct Reference {
    bool negative = false;
    std::vector<int> intSlots;  // without the spare slot
    std::vector<int> fracSlots;
    std::string text;  // ToText(true)
};

// A text of an optional "-", digits and at most one point, stored and printed digit by digit.
Reference Literal(const std::string& text) {
    std::size_t i = 0;
    Reference r;
    r.negative = !text.empty() && text[0] == '-';
    i = r.negative ? 1 : 0;
    const std::size_t point = text.find('.');
    std::string integer =
        text.substr(i, point == std::string::npos ? std::string::npos : point - i);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    integer.erase(0, integer.find_first_not_of('0') == std::string::npos
                         ? integer.size()
                         : integer.find_first_not_of('0'));
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    for (std::size_t end = integer.size(); end > 0; end -= std::min<std::size_t>(end, 2)) {
        r.intSlots.push_back(end >= 2 ? (integer[end - 2] - '0') * 10 + (integer[end - 1] - '0')
                                      : CBigNumber::LEAD_FLAG + (integer[0] - '0'));
    }
    for (std::size_t k = 0; k < fraction.size(); k += 2) {
        const int high = fraction[k] - '0';
        r.fracSlots.push_back(high * 10 + (k + 1 < fraction.size() ? fraction[k + 1] - '0' : 0));
    }
    if (!r.fracSlots.empty()) {
        r.fracSlots.back() += CBigNumber::TAIL_FLAG;
    }
    if (integer.empty() && fraction.empty()) {
        r.negative = false;
        r.text = "0";
    } else {
        r.text = (r.negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
    }
    return r;
}

void ExpectLikeLiteral(const std::string& text) {
    const Reference expected = Literal(text);
    const CBigNumber x(text);
    const std::string shown = text.size() <= 60 ? text : "(" + std::to_string(text.size()) + ")";
    EXPECT_EQ(x.IsNegative(), expected.negative) << shown;
    EXPECT_EQ(Slots(x.IntBuffer(), x.IntLen()), expected.intSlots) << shown;
    EXPECT_EQ(Slots(x.FracBuffer(), x.FracLen()), expected.fracSlots) << shown;
    EXPECT_EQ(x.ToText(true), expected.text) << shown;
    // A text that needs cleaning takes the other way in; the number must be the same.
    const CBigNumber spaced(" " + text);
    EXPECT_EQ(spaced.ToText(true), expected.text) << shown;
}

std::mt19937& Random() {
    static std::mt19937 random([] {
        const char* seed = std::getenv("QUILLARO_TEST_SEED");
        return seed ? static_cast<std::uint32_t>(std::atol(seed)) : 4u;
    }());
    return random;
}

// n characters from alphabet.
std::string Draw(std::size_t n, const std::string& alphabet) {
    std::string s(n, '0');
    for (char& c : s) {
        c = alphabet[Random()() % alphabet.size()];
    }
    return s;
}

// Lengths around the word (8 digits, 4 pairs) and block (8192 and 16384 digits) sizes.
const std::vector<std::size_t> kLengths = {0,    1,    2,    3,     4,     5,     7,    8,
                                           9,    15,   16,   17,    31,    33,    63,   65,
                                           8191, 8192, 8193, 16383, 16384, 16385, 40007};

TEST(TextWords, RandomTextsMatchTheLiteralForm) {
    SCOPED_TRACE("QUILLARO_TEST_SEED to repeat with another seed");
    for (const std::size_t n : kLengths) {
        for (const std::size_t m : {std::size_t{0}, std::size_t{1}, std::size_t{8}, n}) {
            for (const char* sign : {"", "-"}) {
                const std::string integer = Draw(n, "0123456789");
                const std::string fraction = Draw(m, "0123456789");
                ExpectLikeLiteral(sign + integer);
                ExpectLikeLiteral(sign + integer + "." + fraction);
            }
        }
    }
}

TEST(TextWords, RunsOfZerosAndNinesMatchTheLiteralForm) {
    for (const std::size_t n : kLengths) {
        for (const std::string& alphabet :
             {std::string("0"), std::string("9"), std::string("09")}) {
            const std::string run = Draw(n, alphabet);
            ExpectLikeLiteral(run);
            ExpectLikeLiteral("-" + run + "." + run);
            ExpectLikeLiteral("1" + run + ".");
            ExpectLikeLiteral("." + run + "1");
            ExpectLikeLiteral(run + "5" + run + "." + run + "5" + run);
        }
    }
}

// A digit run with any other character in any place of a word is not a plain number: whatever
// the text, the result is that of the cleaning parser.
TEST(TextWords, OtherCharactersInAnyPlaceOfAWord) {
    for (std::size_t at = 0; at < 80; ++at) {
        for (const char other : {' ', '+', '-', 'a', '/', ':', '\x80', '\xb9', '\0'}) {
            std::string text = Draw(80, "123456789");
            text[at] = other;
            std::string cleaned = text;
            std::int64_t point = -1;
            CBigNumber sign;
            const bool accepted = CBigNumber::CleanNumberText(cleaned, sign, point);
            const CBigNumber x(text);
            if (!accepted) {
                EXPECT_TRUE(x.IsZero()) << at << " " << int(other);
            } else {
                EXPECT_EQ(x.ToText(false), cleaned) << at << " " << int(other);
            }
            EXPECT_EQ(engine::LeadingDigits(text.data(), text.size()), at) << at << int(other);
        }
    }
}

// Runs of digits long enough to be looked through on all threads end where they end: at the
// serial head's edge, at the edges of the doubling windows, inside one, or not at all.
TEST(TextWords, LongDigitRunsEndWhereTheyEnd) {
    constexpr std::size_t kHead = engine::kParallelScanDigits;
    const std::size_t size = 9 * kHead + 5;
    std::string text(size, '7');
    for (const std::size_t at : {kHead - 1, kHead, kHead + 1, 2 * kHead - 1, 2 * kHead,
                                 3 * kHead + 12345, 7 * kHead, 8 * kHead + 3, size - 1, size}) {
        if (at < size) {
            text[at] = '.';
        }
        EXPECT_EQ(engine::LeadingDigits(text.data(), size), at) << at;
        if (at < size) {
            text[at] = '7';
        }
    }
    // A second non-digit further on does not move the end.
    text[5 * kHead] = 'x';
    text[2 * kHead + 7] = ' ';
    EXPECT_EQ(engine::LeadingDigits(text.data(), size), 2 * kHead + 7);
}

// The bounded writers stop at every capacity, inside a word or a block too.
TEST(TextWords, DigitWritersStopAtEveryCapacity) {
    const std::string digits = "1" + Draw(16390, "0123456789") + "7";
    const CBigNumber x(digits + "." + digits);
    std::vector<char> out(digits.size() + 2);
    for (const std::int64_t capacity : {1, 2, 7, 8, 9, 15, 16, 17, 8191, 8192, 8193, 16392}) {
        const std::int64_t expected = std::min<std::int64_t>(capacity, digits.size());
        ASSERT_EQ(x.WriteIntDigits(out.data(), capacity, false), expected);
        EXPECT_EQ(std::string(out.data()), digits.substr(0, expected)) << capacity;
        ASSERT_EQ(x.WriteFracDigits(out.data(), capacity, false), expected);
        EXPECT_EQ(std::string(out.data()), digits.substr(0, expected)) << capacity;
    }
}

TEST(TextWords, PairsOfEightDigitsAndBack) {
    for (int round = 0; round < 2000; ++round) {
        const std::string digits = Draw(8, "0123456789");
        const std::uint32_t pairs = engine::PairsOfDigits(engine::LoadWord(digits.data()));
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(pairs >> (8 * j) & 0xFF,
                      (digits[2 * j] - '0') * 10u + (digits[2 * j + 1] - '0'));
        }
        char back[8];
        engine::StoreWord(back, engine::DigitsOfPairs(pairs));
        EXPECT_EQ(std::string(back, 8), digits);
    }
    // Packing counts a character other than a digit as 0, inside a word as elsewhere.
    CBigNumber packed;
    packed.PackDigits("1234567x12345678", "1234567x12345678");
    EXPECT_EQ(packed.ToText(true), "1234567012345678.1234567012345678");
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(engine::ArePlainPairs(0x01020300U | byte), byte < 100) << byte;
    }
}

}  // namespace
