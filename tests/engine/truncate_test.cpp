// Truncate, Ceiling and Floor, with the carries and borrows across pairs.
#include <gtest/gtest.h>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

// One number and the text expected from each of the three roundings. Zero is written "0" even
// where the result keeps a minus sign.
struct RoundingRow {
    const char* number;
    const char* truncated;
    const char* ceiling;
    const char* floor;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundingRow. Failures then name the number instead of dumping the struct's bytes.
void PrintTo(const RoundingRow& row, std::ostream* os) {
    *os << row.number;
}

class Rounding : public testing::TestWithParam<RoundingRow> {};

TEST_P(Rounding, MatchesTheTable) {
    const RoundingRow& row = GetParam();
    CBigNumber x(row.number);
    // Any value other than the default would do: it shows that results start from
    // DEFAULT_PRECISION and do not inherit the operand's.
    x.m_nPrecision = 7;
    for (const CBigNumber& result : {x.Truncate(), x.Ceiling(), x.Floor()}) {
        EXPECT_EQ(result.FracLen(), 0);
        EXPECT_EQ(result.FracBuffer(), nullptr);
        EXPECT_EQ(result.m_nPrecision, CBigNumber::DEFAULT_PRECISION);
    }
    EXPECT_EQ(Ordinary(x.Truncate()), row.truncated);
    EXPECT_EQ(Ordinary(x.Ceiling()), row.ceiling);
    EXPECT_EQ(Ordinary(x.Floor()), row.floor);
    // The operand has to come through all the calls unchanged.
    EXPECT_EQ(x.ToText(true), CBigNumber(row.number).ToText(true));
}

// The 99 and 9999 rows force a carry out of full pairs: 9999.999 rounds up to 10000, which needs a
// third pair. For negative numbers it is Floor that enlarges the digits, as in -99.01 to -100.
INSTANTIATE_TEST_SUITE_P(
    Truncate, Rounding,
    testing::Values(RoundingRow{"2.7", "2", "3", "2"}, RoundingRow{"-2.7", "-2", "-2", "-3"},
                    RoundingRow{"1.25", "1", "2", "1"}, RoundingRow{"-1.25", "-1", "-1", "-2"},
                    RoundingRow{"5", "5", "5", "5"}, RoundingRow{"-5", "-5", "-5", "-5"},
                    RoundingRow{"0.5", "0", "1", "0"}, RoundingRow{"-0.5", "0", "0", "-1"},
                    RoundingRow{"0", "0", "0", "0"}, RoundingRow{"99.01", "99", "100", "99"},
                    RoundingRow{"-99.01", "-99", "-99", "-100"},
                    RoundingRow{"9999.999", "9999", "10000", "9999"},
                    RoundingRow{"-9999.999", "-9999", "-9999", "-10000"},
                    RoundingRow{"100", "100", "100", "100"}, RoundingRow{"0.001", "0", "1", "0"},
                    RoundingRow{"-0.001", "0", "0", "-1"}));

// Above -1, Truncate and Ceiling keep the sign on the zero they give; it still prints as "0".
TEST(Truncate, SignedZeroAboveMinusOne) {
    const CBigNumber x("-0.5");
    EXPECT_TRUE(x.Truncate().IsNegative());
    EXPECT_TRUE(x.Ceiling().IsNegative());
    EXPECT_TRUE(x.Truncate().IsZero());
    EXPECT_EQ(x.Truncate().ToText(true), "0");
}

// The carry from 99 leaves pair 00 in slot 0 and a new top pair holding the single digit 1, stored
// as 200 + 1. Without a carry the flag stays on the digit: 2 becomes 3, stored as 203.
TEST(Truncate, StoredForm) {
    const CBigNumber ceiling = CBigNumber("99.01").Ceiling();
    EXPECT_EQ(ceiling.IntLen(), 2);
    EXPECT_EQ(ceiling.IntBuffer()[0], 0);
    EXPECT_EQ(ceiling.IntBuffer()[1], 201);
    EXPECT_EQ(CBigNumber("2.7").Ceiling().IntBuffer()[0], 203);
}

}  // namespace
