// Factorials and combinations: the result tables, with r > n giving 0, and the extended values for
// negative and fractional arguments that only the engine computes.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

// The extended factorial these rows show is the product n * (n - 1) * ... for as long as the
// factor is positive: 3.2 * 2.2 * 1.2 * 0.2 = 1.6896. With no positive factor the product is
// empty, so 0, -0.5 and -3 all give 1.
TEST(Factorial, MatchesTheTable) {
    struct Row {
        const char* n;
        const char* factorial;
    };
    const Row rows[] = {
        {"5", "120"},
        {"20", "2432902008176640000"},
        {"1", "1"},
        {"0", "1"},
        {"-3", "1"},
        {"2.5", "1.875"},
        {"1.5", "0.75"},
        {"0.5", "0.5"},
        {"3.2", "1.6896"},
        {"-0.5", "1"},
        {"25", "15511210043330985984000000"},
        {"30.5", "829879189217399492108310417070148.8932172651402652263641357421875"}};
    for (const Row& row : rows) {
        EXPECT_EQ(Ordinary(CBigNumber(row.n).Factorial()), row.factorial) << row.n;
    }
}

TEST(Factorial, LongFactorialAndItsPrecision) {
    // A precision of 7 is far below the 2568 digits of the result. The factorial must stay exact
    // and only carry the precision along, or the division by 999! below would not come out whole.
    const CBigNumber n = WithPrecision("1000", 7);
    const CBigNumber factorial = n.Factorial();
    EXPECT_EQ(factorial.IntDigitCount(), 2568);
    EXPECT_EQ(factorial.ToText(true).substr(0, 10), "4023872600");
    EXPECT_EQ(factorial.m_nPrecision, 7);
    EXPECT_EQ(WithPrecision("2.5", 9).Factorial().m_nPrecision, 9);
    // 1000! / 999! = 1000: the two agree to the last digit.
    EXPECT_EQ(Ordinary(factorial.Divide(CBigNumber("999").Factorial())), "1000");
    // The refusal has to come from an estimate made before any multiplying, since a loop over
    // 10^20 factors would never end.
    EXPECT_THROW(CBigNumber("100000000000000000000").Factorial(), std::bad_alloc);
}

TEST(Factorial, FractionalFactorialOfManyFactors) {
    // (n + 0.5)! / (n - 0.5)! = n + 0.5 for the extended factorial.
    const CBigNumber big = CBigNumber("300.5").Factorial();
    // Multiplying up keeps the check exact, where dividing would cut the quotient at the
    // precision. 300.5! has 301 factors, 300.5 down to 0.5.
    const CBigNumber smaller = CBigNumber("299.5").Factorial();
    EXPECT_EQ(Ordinary(smaller.Multiply(CBigNumber("300.5"))), Ordinary(big));
}

struct CombinationRow {
    const char* n;
    const char* r;
    int precision;  // n's
    const char* result;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// row type.
void PrintTo(const CombinationRow& row, std::ostream* os) {
    *os << "Comb (" << row.n << ", " << row.r << ") at " << row.precision;
}

class Combinations : public testing::TestWithParam<CombinationRow> {};

TEST_P(Combinations, MatchTheTable) {
    const CombinationRow& row = GetParam();
    // Outside the whole-number cases the result is n! / (r! * (n - r)!) with extended factorials,
    // cut at n's precision: for 5 and -1 it is 120 / (1 * 720), which is 0.166 at precision 3.
    EXPECT_EQ(Ordinary(Combination(WithPrecision(row.n, row.precision), CBigNumber(row.r))),
              row.result);
}

INSTANTIATE_TEST_SUITE_P(
    Combination, Combinations,
    testing::Values(
        CombinationRow{"5", "2", 50, "10"}, CombinationRow{"52", "5", 50, "2598960"},
        CombinationRow{"6", "3", 2, "20"}, CombinationRow{"5", "5", 50, "1"},
        CombinationRow{"10", "0", 50, "1"}, CombinationRow{"0", "0", 50, "1"},
        // Whole numbers with r > n: no way to choose.
        CombinationRow{"3", "5", 50, "0"}, CombinationRow{"0", "1", 50, "0"},
        CombinationRow{"100", "50", 0, "100891344545564193334812497256"},
        CombinationRow{"1000000000000000000000", "2", 50,
                       "499999999999999999999500000000000000000000"},
        // Negative or fractional arguments keep the extended factorial's quotient.
        CombinationRow{"5", "-1", 50, "0.16666666666666666666666666666666666666666666666666"},
        CombinationRow{"-2", "3", 50, "0.16666666666666666666666666666666666666666666666666"},
        CombinationRow{"2.5", "1", 50, "2.5"},
        CombinationRow{"4", "2.5", 50, "17.06666666666666666666666666666666666666666666666666"},
        CombinationRow{"5", "-1", 3, "0.166"}));

}  // namespace
