/*
 * Checks the conversions between decimal text and Natural by going there and back and comparing
 * the text. Fixed cases cover zero, leading zeros and limb boundaries, and random texts go up to
 * 10007 digits. Text with a non-digit must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/natural/natural.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

TEST(DigitsTest, TextRoundTrips) {
    struct Case {
        const char* digits;
        const char* canonical;
        // Zero prints as one digit but counts as none.
        std::uint64_t count;
    } cases[] = {
        {"", "0", 0},
        {"0", "0", 0},
        {"000", "0", 0},
        {"7", "7", 1},
        {"000123", "123", 3},
        {"999999999", "999999999", 9},
        {"1000000000", "1000000000", 10},
        {"123456789012345678901234567", "123456789012345678901234567", 27},
        {"100000000000000000000000000000000000", "100000000000000000000000000000000000", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        Natural n = FromDigits(c.digits);
        EXPECT_EQ(ToDigits(n), c.canonical);
        EXPECT_EQ(DigitCount(n), c.count);
        // back() needs at least one limb, so zero is left out.
        if (!n.IsZero()) {
            EXPECT_NE(n.limbs.back(), 0u);
        }
    }
}

TEST(DigitsTest, AppendAddsNothingForZeroAndKeepsThePrefix) {
    std::string out = "x=";
    AppendDigits(Natural{}, out);
    EXPECT_EQ(out, "x=");
    // In base 10^9 this is the limbs 1 and 7, so the low limb must be padded to 000000007.
    AppendDigits(FromDigits("1000000007"), out);
    EXPECT_EQ(out, "x=1000000007");
}

TEST(DigitsTest, FromUintMatchesText) {
    for (std::uint64_t v : {0ull, 1ull, 999999999ull, 1000000000ull, 18446744073709551615ull}) {
        EXPECT_EQ(ToDigits(FromUint(v)), std::to_string(v));
    }
}

TEST(DigitsTest, NonDigitIsRefused) {
    EXPECT_THROW(FromDigits("12a4"), std::invalid_argument);
    EXPECT_THROW(FromDigits("-1"), std::invalid_argument);
}

TEST(DigitsTest, RandomLongTextsRoundTrip) {
    testing::RandomNaturals random;
    for (std::size_t length : {1u, 8u, 9u, 10u, 17u, 18u, 19u, 1000u, 10007u}) {
        std::string digits(length, '0');
        for (char& c : digits) {
            c = char('0' + random.Uint(10));
        }
        // The first digit is drawn from 1 to 9, because ToDigits drops leading zeros and the texts
        // would then differ.
        digits[0] = '1' + char(random.Uint(9));
        EXPECT_EQ(ToDigits(FromDigits(digits)), digits);
    }
}

}  // namespace
}  // namespace engine::natural
