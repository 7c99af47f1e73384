// Square roots: the true root truncated to the radicand's precision, for every size.
#include <gtest/gtest.h>

#include <string>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

struct RootRow {
    const char* radicand;
    int precision;
    const char* root;
};

void PrintTo(const RootRow& row, std::ostream* os) {
    *os << "sqrt " << row.radicand << " at " << row.precision;
}

class Roots : public testing::TestWithParam<RootRow> {};

// The radicand's precision sets where the root is cut and is handed on to the result.
TEST_P(Roots, AreTruncatedToThePrecision) {
    const RootRow& row = GetParam();
    const CBigNumber root = WithPrecision(row.radicand, row.precision).SquareRoot();
    EXPECT_EQ(Ordinary(root), row.root);
    EXPECT_EQ(root.m_nPrecision, row.precision);
}

// Roots are cut, never rounded: the root of 99.9999 is about 9.999995 and gives 9.99 at 2 places.
// A root smaller than the last kept place becomes 0, as 0.00001 does at 3 places. With precision
// -3 the root of 8 is still 2, so a negative precision does not cut into the integer digits.
INSTANTIATE_TEST_SUITE_P(
    SquareRoot, Roots,
    testing::Values(RootRow{"2", 50, "1.41421356237309504880168872420969807856967187537694"},
                    RootRow{"3", 50, "1.73205080756887729352744634150587236694280525381038"},
                    RootRow{"10", 50, "3.16227766016837933199889354443271853371955513932521"},
                    RootRow{"2", 5, "1.41421"}, RootRow{"2", 10, "1.4142135623"},
                    RootRow{"1", 50, "1"}, RootRow{"4", 50, "2"}, RootRow{"16", 50, "4"},
                    RootRow{"100", 50, "10"}, RootRow{"0.25", 50, "0.5"},
                    RootRow{"0.01", 50, "0.1"}, RootRow{"100000000000000000000", 50, "10000000000"},
                    RootRow{"100000000000000000000000000", 50, "10000000000000"},
                    // Where fifty fixed steps of the old iteration had not converged.
                    RootRow{"0", 50, "0"}, RootRow{"0", 5, "0"},
                    RootRow{"1000000000000000000000000000000", 50, "1000000000000000"},
                    RootRow{"0.000000000000000000000000000001", 50, "0.000000000000001"},
                    RootRow{"-4", 50, "0"}, RootRow{"2", 0, "1"}, RootRow{"99.9999", 2, "9.99"},
                    RootRow{"0.0000000001", 3, "0"}, RootRow{"8", -3, "2"}));

// No error is raised for a negative radicand, so a caller that must tell this zero from a true
// root has to test the sign first.
TEST(SquareRoot, NegativeGivesTheDefaultZero) {
    const CBigNumber root = WithPrecision("-4", 7).SquareRoot();
    EXPECT_TRUE(root.IsZero());
    EXPECT_FALSE(root.IsNegative());
}

// Large radicands: the root of a square comes back exactly, and the root of one more is the same.
TEST(SquareRoot, LargeSquares) {
    // The root has 3002 digits, so its square has about twice that, far beyond what a
    // floating-point start value could settle alone.
    const std::string digits = "7" + std::string(3000, '3') + "1";
    const CBigNumber x(digits);
    const CBigNumber square = x.Multiply(x);
    EXPECT_EQ(square.SquareRoot().ToText(true), digits);
    // Adding 1 cannot reach the next square, since (x + 1)^2 is x^2 + 2x + 1, so the root cut to
    // whole digits is still x. The sum goes through text because WithPrecision builds its number
    // from text.
    EXPECT_EQ(
        WithPrecision(square.Add(CBigNumber(1)).ToText(true).c_str(), 0).SquareRoot().ToText(true),
        digits);
}

}  // namespace
