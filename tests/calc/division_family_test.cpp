// Quotients, remainders, powers, factorials, combinations and square roots through the keys,
// with the refusals that keep the calculator from giving wrong answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_op.h"
#include "run_keys.h"

namespace {

using calc_test::EventLines;
using calc_test::KeyCase;
using calc_test::KeySequence;
using calc_test::RunKeys;

// Written as EventLines gives a box, with its title, a colon and its message. The refused root has
// a title of its own.
const std::string DIVISION_BY_ZERO = "Cannot Compute: Division by zero is undefined";
const std::string RATIONAL_EXPONENT =
    "Cannot Compute: Powers to rational exponents cannot be calculated";
const std::string FACTORIAL_DOMAIN =
    "Cannot Compute: Factorials are defined for whole numbers that are not negative";
const std::string COMBINATION_DOMAIN =
    "Cannot Compute: Combinations are defined for whole numbers that are not negative";
const std::string NEGATIVE_ROOT = "Square Root of Negative: Imaginary numbers do not exist";
const std::string ONE_SEVENTH = "0.14285714285714285714285714285714285714285714285714";
// The next decimal of the root would be 8, so the ending 4 shows that the digits are cut and not
// rounded.
const std::string ROOT_TWO = "1.41421356237309504880168872420969807856967187537694";

// A remainder takes the sign of the dividend: -7 is -2 * 3 - 1, hence "-1.". A divisor is zero by
// its value, so "0.000" is refused like "0". In "5 / 0.0 * 3 =" the refusal happens at "*" and
// that operator is not kept either, so the 3 stands alone.
INSTANTIATE_TEST_SUITE_P(Quotients, KeySequence,
                         testing::Values(KeyCase{"1 / 7 =", ONE_SEVENTH},
                                         KeyCase{"precision=7 1 / 3 =", "0.3333333"},
                                         KeyCase{"1 +/- / 4 =", "-0.25"},
                                         KeyCase{"7 / 2 * 2 =", "7."}, KeyCase{"7 % 3 =", "1."},
                                         KeyCase{"7 +/- % 3 =", "-1."}, KeyCase{"5.5 % 2 =", "1.5"},
                                         KeyCase{"5 / 0 =", "0.", {DIVISION_BY_ZERO}},
                                         KeyCase{"5 % 0 =", "0.", {DIVISION_BY_ZERO}},
                                         KeyCase{"5 / 0.000 =", "0.", {DIVISION_BY_ZERO}},
                                         KeyCase{"5 / 0.0 * 3 =", "3.", {DIVISION_BY_ZERO}}));

// Chained powers go from left to right: 2 ^ 3 ^ 2 is 8 ^ 2 = 64 and not 2 ^ 9 = 512. A negative
// exponent divides and so obeys the precision: 2 ^ -3 is 0.125, cut to "0.12" at two digits. For 0
// ^ -0.5 both refusals could apply, and the one for the exponent wins.
INSTANTIATE_TEST_SUITE_P(
    Powers, KeySequence,
    testing::Values(KeyCase{"2 ^ 10 =", "1024."}, KeyCase{"2 +/- ^ 3 =", "-8."},
                    KeyCase{"0.5 ^ 3 =", "0.125"},
                    KeyCase{"3 ^ 2 +/- =", "0.11111111111111111111111111111111111111111111111111"},
                    KeyCase{"precision=2 2 ^ 3 +/- =", "0.12"}, KeyCase{"2 ^ 3 ^ 2 =", "64."},
                    KeyCase{"5 ^ 0 =", "1."}, KeyCase{"0 ^ 0 =", "1."},
                    KeyCase{"0.5 +/- ^ 0 =", "1."}, KeyCase{"0 ^ 3 =", "0."},
                    KeyCase{"0 ^ 1 +/- =", "0.", {DIVISION_BY_ZERO}},
                    KeyCase{"2 ^ 0.5 =", "0.", {RATIONAL_EXPONENT}},
                    KeyCase{"0 ^ 0.5 +/- =", "0.", {RATIONAL_EXPONENT}}));

// A factorial acts on the entry at once, without "=". It also ends a pending operation: in "5 + 3
// ! 2 =" the sum is gone and the 2 begins a new entry. A refused factorial leaves the entry on the
// display, where a refused division shows "0.".
INSTANTIATE_TEST_SUITE_P(Factorials, KeySequence,
                         testing::Values(KeyCase{"5 !", "120."}, KeyCase{"0 !", "1."},
                                         KeyCase{"1 !", "1."},
                                         KeyCase{"20 !", "2432902008176640000."},
                                         KeyCase{"5 + 3 ! 2 =", "2."},
                                         KeyCase{"2.5 !", "2.5", {FACTORIAL_DOMAIN}},
                                         KeyCase{"0.5 !", "0.5", {FACTORIAL_DOMAIN}},
                                         KeyCase{"3 +/- !", "-3.", {FACTORIAL_DOMAIN}}));

// The result is a whole number whatever the precision: 6 over 3 is 20 even at two digits. Choosing
// more than there are gives 0 without a box, while a negative or fractional operand on either side
// is refused.
INSTANTIATE_TEST_SUITE_P(Combinations, KeySequence,
                         testing::Values(KeyCase{"5 Comb 2 =", "10."},
                                         KeyCase{"52 Comb 5 =", "2598960."},
                                         KeyCase{"precision=2 6 Comb 3 =", "20."},
                                         KeyCase{"5 Comb 5 =", "1."}, KeyCase{"10 Comb 0 =", "1."},
                                         KeyCase{"0 Comb 0 =", "1."}, KeyCase{"3 Comb 5 =", "0."},
                                         KeyCase{"5 Comb 1 +/- =", "0.", {COMBINATION_DOMAIN}},
                                         KeyCase{"2 +/- Comb 3 =", "0.", {COMBINATION_DOMAIN}},
                                         KeyCase{"2.5 Comb 1 =", "0.", {COMBINATION_DOMAIN}},
                                         KeyCase{"4 Comb 2.5 =", "0.", {COMBINATION_DOMAIN}}));

// The precision setting does not shorten a root: at precision 5 the root of 2 has the same digits
// as without the setting. Like a factorial, a root drops the pending operation, so "5 + 16 sqrt 1
// =" shows just the 1.
INSTANTIATE_TEST_SUITE_P(SquareRoots, KeySequence,
                         testing::Values(KeyCase{"2 sqrt", ROOT_TWO},
                                         KeyCase{"precision=5 2 sqrt", ROOT_TWO},
                                         KeyCase{"16 sqrt", "4."}, KeyCase{".25 sqrt", ".5"},
                                         KeyCase{"0 sqrt", "0."}, KeyCase{"5 + 16 sqrt 1 =", "1."},
                                         KeyCase{"4 +/- sqrt", "-4.", {NEGATIVE_ROOT}}));

TEST(Refusal, DropsThePendingOperationAndTheCalculatorGoesOn) {
    // "5 / 0.0 *" meets the refusal at an operator key instead of "=". In "2 + 5 / 0 =" the sum 7
    // is already held as the dividend when the division is refused.
    for (const char* keys : {"5 / 0 =", "5 % 0 =", "0 ^ 1 +/- =", "2 ^ 0.5 =", "5 Comb 1 +/- =",
                             "5 / 0.0 *", "2 + 5 / 0 ="}) {
        auto session = RunKeys(keys);
        const calc::CCalculatorController& controller = session->Controller();
        EXPECT_EQ(controller.PendingOp(), calc::OP_NONE) << keys;
        // No digits on either side: the accumulator is emptied, not merely set to a zero that has
        // a digit.
        EXPECT_EQ(controller.Accumulator().IntDigitCount(), 0) << keys;
        EXPECT_EQ(controller.Accumulator().FracDigitCount(), 0) << keys;
        EXPECT_TRUE(controller.IsNewEntry()) << keys;
        EXPECT_FALSE(controller.IsDisplayNegative()) << keys;
        // A leftover operator or operand would change this sum, so 7 shows that the refusal left
        // nothing behind.
        session->Press("3");
        session->Press("+");
        session->Press("4");
        session->Press("=");
        session->FinishJob();
        EXPECT_EQ(session->View().DisplayText(), "7.") << keys;
    }
}

TEST(Refusal, OfAFactorialOrRootChangesNothingElse) {
    for (const char* keys : {"5 + 2.5 !", "5 + 2.5 +/- sqrt"}) {
        auto session = RunKeys(keys);
        EXPECT_EQ(session->Controller().PendingOp(), calc::OP_ADD) << keys;
        // The entry is still open with its point set, so further digits would continue 2.5 instead
        // of starting a new number.
        EXPECT_FALSE(session->Controller().IsNewEntry()) << keys;
        EXPECT_TRUE(session->Controller().IsPointEntered()) << keys;
        // The pending addition can still be finished: 5 + 2.5 gives 7.5 and 5 + -2.5 gives 2.5, so
        // neither display is "0.".
        session->Press("=");
        session->FinishJob();
        EXPECT_NE(session->View().DisplayText(), "0.") << keys;
    }
}

}  // namespace
