// Equality and order, negative numbers included.
#include <gtest/gtest.h>

#include "engine/big_number.h"

namespace {

// The rows are checked in both directions, so a pair need not be listed again with its operands
// swapped.
struct OrderRow {
    const char* a;
    const char* b;
    int order;  // sign of a - b
};

void PrintTo(const OrderRow& row, std::ostream* os) {
    *os << row.a << " vs " << row.b;
}

class Order : public testing::TestWithParam<OrderRow> {};

// Exactly one of less, greater and equal must hold for a row. Asking b about a with the signs
// exchanged catches a comparison that is right only when the smaller operand comes first.
TEST_P(Order, PredicatesAgreeWithTheValues) {
    const OrderRow& row = GetParam();
    const CBigNumber a(row.a);
    const CBigNumber b(row.b);
    EXPECT_EQ(a.IsLessThan(b), row.order < 0);
    EXPECT_EQ(a.IsGreaterThan(b), row.order > 0);
    EXPECT_EQ(a.Equals(b), row.order == 0);
    EXPECT_EQ(b.IsLessThan(a), row.order > 0);
    EXPECT_EQ(b.IsGreaterThan(a), row.order < 0);
}

INSTANTIATE_TEST_SUITE_P(
    Compare, Order,
    testing::Values(OrderRow{"1", "1.5", -1}, OrderRow{"0.1", "0.1001", -1},
                    OrderRow{"-1", "0", -1}, OrderRow{"0", "0", 0}, OrderRow{"5", "0", 1},
                    OrderRow{"0.5", "0.50", 0}, OrderRow{"-2", "2", -1}, OrderRow{"99", "100", -1},
                    OrderRow{"0.09", "0.1", -1}, OrderRow{"12.34", "12.35", -1},
                    // Two negative numbers: the larger magnitude is the smaller number.
                    OrderRow{"-5", "-3", -1}, OrderRow{"-1.5", "-1", -1},
                    OrderRow{"-0.1001", "-0.1", -1}, OrderRow{"-100", "-99", -1},
                    OrderRow{"-7.25", "-7.25", 0}, OrderRow{"-0.5", "0.5", -1}));

TEST(Compare, ASignedZeroIsZero) {
    // Truncate drops the .5 but keeps the sign, which is a way to reach a zero marked negative.
    // The assertion is fatal because without that mark the checks below would test an ordinary
    // zero.
    const CBigNumber signedZero = CBigNumber("-0.5").Truncate();
    ASSERT_TRUE(signedZero.IsNegative());
    const CBigNumber zero;
    EXPECT_TRUE(signedZero.Equals(zero));
    EXPECT_FALSE(signedZero.IsLessThan(zero));
    EXPECT_FALSE(zero.IsGreaterThan(signedZero));
    // Against non-zero numbers the marked zero must sit between -5 and 5, so the sign flag alone
    // cannot decide the order.
    EXPECT_TRUE(signedZero.IsGreaterThan(CBigNumber("-5")));
    EXPECT_TRUE(signedZero.IsLessThan(CBigNumber("5")));
}

TEST(Compare, PartEqualityIgnoresSignsAndTheOtherPart) {
    EXPECT_TRUE(CBigNumber("-7.25").IntPartEquals(CBigNumber("7.5")));
    // The lowest digits agree and the higher one differs, so comparing just the first slot would
    // not be enough.
    EXPECT_FALSE(CBigNumber("7.25").IntPartEquals(CBigNumber("17.25")));
    EXPECT_TRUE(CBigNumber("3.25").FracPartEquals(CBigNumber("-9.25")));
    EXPECT_FALSE(CBigNumber("3.25").FracPartEquals(CBigNumber("3.2")));
    // A missing part equals a missing part: neither number has integer digits here, and neither
    // has a fraction in the next check.
    EXPECT_TRUE(CBigNumber("0.5").IntPartEquals(CBigNumber("0.7")));
    EXPECT_TRUE(CBigNumber("4").FracPartEquals(CBigNumber("5")));
}

}  // namespace
