// Exact products, and the two point helpers multiplication and division share.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

// Checks that products keep all their digits, whichever operand comes first and whether or not the
// right one may be consumed. Results are compared as text through Ordinary. The last two tests
// take the point helpers by themselves: DigitsAsInteger turns a number into an unsigned integer
// and counts its fraction digits, and PlaceDecimalPoint puts point and sign back. Taken together,
// 0.05 * 0.05 is 5 * 5 = 25 with four places, 0.0025.
struct ProductRow {
    const char* a;
    const char* b;
    const char* product;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the row in a failure, so
// it has to stay in the namespace of ProductRow.
void PrintTo(const ProductRow& row, std::ostream* os) {
    *os << row.a << " * " << row.b;
}

class Product : public testing::TestWithParam<ProductRow> {};

TEST_P(Product, IsExactInBothOrders) {
    const ProductRow& row = GetParam();
    const CBigNumber a(row.a);
    const CBigNumber b(row.b);
    EXPECT_EQ(Ordinary(a.Multiply(b)), row.product);
    EXPECT_EQ(Ordinary(b.Multiply(a)), row.product);
    // The form that frees its operand's digits on the way.
    EXPECT_EQ(Ordinary(a.Multiply(CBigNumber(b))), row.product);
    const CBigNumber product = a.Multiply(b);
    // A zero product carries no minus sign even if one operand is negative, as in 0 * -5.
    if (product.IsZero()) {
        EXPECT_FALSE(product.IsNegative());
    }
}

// Besides plain carries such as 99 * 99, the rows cover operands of unequal length, signs, and
// zeros that must vanish: 125 * 4 = 500 with three places is 0.500 and has to read 0.5.
INSTANTIATE_TEST_SUITE_P(
    Multiply, Product,
    testing::Values(ProductRow{"99", "99", "9801"}, ProductRow{"9999", "9999", "99980001"},
                    ProductRow{"12.5", "0.04", "0.5"}, ProductRow{"0.5", "0.5", "0.25"},
                    ProductRow{"123.456", "0.001", "0.123456"}, ProductRow{"-1", "7", "-7"},
                    ProductRow{"0", "-5", "0"}, ProductRow{"0", "12.5", "0"},
                    ProductRow{"1", "-3.25", "-3.25"}, ProductRow{"-1", "-1", "1"},
                    ProductRow{"999999", "999999", "999998000001"},
                    ProductRow{"99999", "999999", "99998900001"},
                    ProductRow{"9999999", "99999999", "999999890000001"},
                    ProductRow{"0.1", "10", "1"}, ProductRow{"0.05", "0.05", "0.0025"},
                    ProductRow{"100", "100", "10000"}, ProductRow{"-3", "5", "-15"},
                    ProductRow{"-3", "-5", "15"}, ProductRow{"3", "-0.5", "-1.5"},
                    ProductRow{"123456789012345678901234567890", "987654321098765432109876543210",
                               "121932631137021795226185032733622923332237463801111263526900"},
                    ProductRow{"-0.000000000000000000003", "0.000000000000000000007",
                               "-0.000000000000000000000000000000000000000021"}));

TEST(Multiply, SquaringItself) {
    // Both operands are the same object here. The second half uses its own y, since the consuming
    // form may leave it without digits.
    const CBigNumber x("-1.5");
    EXPECT_EQ(Ordinary(x.Multiply(x)), "2.25");
    CBigNumber y("-1.5");
    EXPECT_EQ(Ordinary(y.Multiply(std::move(y))), "2.25");  // not freed before it is read
}

TEST(Multiply, OneKeepsEveryDigit) {
    const std::string digits = "1." + std::string(1000, '3');
    // Multiplying by -1 may change nothing but the sign; a product cut to some working precision
    // would lose threes here.
    EXPECT_EQ(Ordinary(CBigNumber(digits.c_str()).Multiply(CBigNumber("-1"))), "-" + digits);
}

TEST(PointHelpers, PlaceDecimalPoint) {
    struct Row {
        const char* integer;
        std::int64_t places;
        bool negative;
        const char* result;
    };
    // Positive places move the point left and fill up with zeros, so 123 with 5 places is 0.00123;
    // negative places append zeros, so -2 gives 12300. Zeros at the end of a fraction are dropped:
    // 1200 with 3 places is 1.2.
    const Row rows[] = {{"123", 1, false, "12.3"},
                        {"123", 3, false, "0.123"},
                        {"123", 5, false, "0.00123"},
                        {"123", -2, false, "12300"},
                        {"123", 0, true, "-123"},
                        {"1200", 3, false, "1.2"},
                        {"100", 2, false, "1"},
                        {"5", 1, true, "-0.5"},
                        {"1", -31, false, "10000000000000000000000000000000"}};
    for (const Row& row : rows) {
        CBigNumber number(row.integer);
        // A marker value: placing the point must leave the number's precision as it was.
        number.m_nPrecision = 8;
        PlaceDecimalPoint(number, row.places, row.negative);
        EXPECT_EQ(Ordinary(number), row.result) << row.integer << " places " << row.places;
        EXPECT_EQ(number.m_nPrecision, 8);
    }
    CBigNumber zero;
    // The helper sets the sign it is given even on zero, so a caller that wants an unsigned zero
    // has to pass false.
    PlaceDecimalPoint(zero, 4, true);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_TRUE(zero.IsNegative());
}

TEST(PointHelpers, DigitsAsIntegerCountsTheFractionDigits) {
    // Starts at 1 to show that the count is added and not assigned: 0.05 adds two, -12.5 adds one
    // and 700 adds none, so total goes 3, 4, 4. The sign of -12.5 is dropped.
    std::int64_t total = 1;
    EXPECT_EQ(DigitsAsInteger(CBigNumber("0.05"), total).ToText(true), "5");
    EXPECT_EQ(total, 3);
    EXPECT_EQ(DigitsAsInteger(CBigNumber("-12.5"), total).ToText(true), "125");
    EXPECT_EQ(total, 4);
    EXPECT_EQ(DigitsAsInteger(CBigNumber("700"), total).ToText(true), "700");
    EXPECT_EQ(total, 4);
}

}  // namespace
