// Powers: the result table, the zero exponent, negative exponents at the base's precision, and the
// exponents the engine does not compute.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

struct PowerRow {
    const char* base;
    const char* exponent;
    int precision;  // the base's
    const char* result;
};

void PrintTo(const PowerRow& row, std::ostream* os) {
    *os << row.base << " ^ " << row.exponent << " at " << row.precision;
}

class Powers : public testing::TestWithParam<PowerRow> {};

// The base's precision matters only where a division is needed: 2 ^ -3 at 2 places is 0.125 cut to
// 0.12, while the positive powers stay exact.
TEST_P(Powers, MatchTheTable) {
    const PowerRow& row = GetParam();
    // The exponent's own precision must not matter.
    EXPECT_EQ(
        Ordinary(WithPrecision(row.base, row.precision).Power(WithPrecision(row.exponent, 1))),
        row.result);
}

// At precision 0, 10 ^ -1 is still 0.1, as in ReferenceLongDivide, where 1 / 10 leaves no
// remainder in the first pass and the loop ends before the precision is tested. Zero to a negative
// power gives 0 and not an error, and so does an exponent with a fraction. The huge exponents of 1
// and -1 do not fit 64 bits, so the answer must come from the base and the exponent's parity.
INSTANTIATE_TEST_SUITE_P(
    Power, Powers,
    testing::Values(PowerRow{"2", "10", 50, "1024"}, PowerRow{"2", "1", 50, "2"},
                    PowerRow{"-2", "3", 50, "-8"}, PowerRow{"0.5", "3", 50, "0.125"},
                    PowerRow{"1.5", "2", 50, "2.25"}, PowerRow{"0", "3", 50, "0"},
                    PowerRow{"3", "-2", 50, "0.11111111111111111111111111111111111111111111111111"},
                    PowerRow{"2", "-3", 2, "0.12"}, PowerRow{"7", "-2", 3, "0.02"},
                    PowerRow{"10", "-1", 0, "0.1"}, PowerRow{"0", "-1", 50, "0"},
                    // Any number to the power 0 is 1.
                    PowerRow{"0", "0", 50, "1"}, PowerRow{"-7.5", "0", 50, "1"},
                    PowerRow{"2", "-0", 50, "1"}, PowerRow{"-2", "4", 50, "16"},
                    PowerRow{"-1", "3", 50, "-1"},
                    PowerRow{"-1", "1000000000000000000000000000001", 50, "-1"},
                    PowerRow{"1", "-1000000000000000000000000000000", 50, "1"},
                    PowerRow{"-0.1", "5", 50, "-0.00001"},
                    PowerRow{"10", "30", 50, "1000000000000000000000000000000"},
                    PowerRow{"2", "100", 50, "1267650600228229401496703205376"},
                    PowerRow{"-2", "-1", 5, "-0.5"},
                    // Fraction digits in the exponent: no roots in the engine.
                    PowerRow{"4", "0.5", 50, "0"}, PowerRow{"2", "-1.5", 50, "0"}));

TEST(Power, ResultsTooBigForMemoryAreRefused) {
    EXPECT_THROW(CBigNumber("2").Power(CBigNumber("100000000000000000000")), std::bad_alloc);
    // The negative exponent does not make this small: 0.5 ^ (10^20) alone has 10^20 fraction
    // digits.
    EXPECT_THROW(CBigNumber("0.5").Power(CBigNumber("-100000000000000000000")), std::bad_alloc);
    // A base of 0 is exempt, since its power never grows.
    EXPECT_EQ(Ordinary(CBigNumber("0").Power(CBigNumber("100000000000000000000"))), "0");
}

TEST(Power, LongExactPower) {
    const CBigNumber power = CBigNumber("5").Power(CBigNumber("20000"));
    EXPECT_EQ(power.IntDigitCount(), 13980);
    EXPECT_EQ(power.ToText(true).substr(0, 6), "251238");
    // 0.2 is 1 / 5, so the two powers cancel to exactly 1 only if every digit of both is right,
    // including the 20000 fraction digits of the first.
    EXPECT_EQ(Ordinary(CBigNumber("0.2").Power(CBigNumber("20000")).Multiply(power)), "1");
}

}  // namespace
