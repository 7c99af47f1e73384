// Sums and differences: carries, borrows, sign cases and the stored form of the results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

// The texts in b and result are exact decimals, and result uses the form Ordinary gives, with a 0
// before the point ("0.5"), so a plain string comparison is enough.
struct SumRow {
    const char* a;
    char op;
    const char* b;
    const char* result;
};

// GoogleTest finds this by argument-dependent lookup and names the failing case with it, for
// example "99 + 1"; without it the row would be printed as raw bytes.
void PrintTo(const SumRow& row, std::ostream* os) {
    *os << row.a << ' ' << row.op << ' ' << row.b;
}

class Additive : public testing::TestWithParam<SumRow> {};

TEST_P(Additive, GivesTheExactResult) {
    const SumRow& row = GetParam();
    const CBigNumber a(row.a);
    const CBigNumber b(row.b);
    // An op other than '+' is taken as a subtraction, so a new row must use '+' or '-'.
    const CBigNumber result = row.op == '+' ? a.Add(b) : a.Subtract(b);
    EXPECT_EQ(Ordinary(result), row.result);
    EXPECT_EQ(a.ToText(true), CBigNumber(row.a).ToText(true));  // operands unchanged
    // A zero result has one stored form: no sign and null buffers for both parts. 12.34 + -12.34
    // has to end there, not as a minus zero or as a buffer of zero pairs.
    if (result.IsZero()) {
        EXPECT_FALSE(result.IsNegative());
        EXPECT_EQ(result.IntBuffer(), nullptr);
        EXPECT_EQ(result.FracBuffer(), nullptr);
    }
}

// Digits are held in pairs, so the rows put carries and borrows at pair edges as well as inside a
// pair. In 1.0501 - 0.0502 the pairs are 01 - 02, which gives 99 and borrows, then 05 - 05 - 1,
// which gives 99 and borrows again, and the integer 1 drops to 0: 0.9999. In 0.0525 + 0.0075 the
// last pair becomes 00 and has to disappear, leaving 0.06.
INSTANTIATE_TEST_SUITE_P(
    Carries, Additive,
    testing::Values(SumRow{"99", '+', "1", "100"}, SumRow{"55", '+', "50", "105"},
                    SumRow{"9999", '+', "1", "10000"}, SumRow{"9950", '+', "50", "10000"},
                    SumRow{"0.5", '+', "0.5", "1"}, SumRow{"0.99", '+', "0.01", "1"},
                    SumRow{"123.45", '+', "0.55", "124"}, SumRow{"0.5", '+', "0.25", "0.75"},
                    SumRow{"0.0525", '+', "0.0075", "0.06"},
                    SumRow{"0.0625", '-', "0.0025", "0.06"}, SumRow{"1", '-', "0.001", "0.999"},
                    SumRow{"10000", '-', "0.0001", "9999.9999"},
                    SumRow{"1.0501", '-', "0.0502", "0.9999"}, SumRow{"1.5", '-', "1.2", "0.3"},
                    SumRow{"1.001", '-', "1", "0.001"},
                    SumRow{"99999999999999999999.99", '+', "0.01", "100000000000000000000"},
                    SumRow{"100000000000000000000", '-', "0.01", "99999999999999999999.99"}));

// Unequal signs turn a sum into a difference of magnitudes, whose sign is that of the larger one:
// -7.5 + 2.25 is -(7.5 - 2.25) = -5.25. Subtracting a negative number turns back into a sum, so 3
// - -5 is 8. Zero operands and equal operands are here because a sign could wrongly survive them.
INSTANTIATE_TEST_SUITE_P(
    Signs, Additive,
    testing::Values(SumRow{"1", '-', "1.5", "-0.5"}, SumRow{"0.1", '-', "0.1001", "-0.0001"},
                    SumRow{"6", '-', "6.84", "-0.84"}, SumRow{"1", '-', "1.001", "-0.001"},
                    SumRow{"-3", '-', "-5", "2"}, SumRow{"-5", '-', "-3", "-2"},
                    SumRow{"-3", '-', "5", "-8"}, SumRow{"3", '-', "-5", "8"},
                    SumRow{"-7.5", '+', "2.25", "-5.25"}, SumRow{"2.25", '-', "7.5", "-5.25"},
                    SumRow{"-2.5", '+', "-0.75", "-3.25"}, SumRow{"2.5", '+', "-0.75", "1.75"},
                    SumRow{"0", '-', "5", "-5"}, SumRow{"5", '-', "0", "5"},
                    SumRow{"0", '+', "-5", "-5"}, SumRow{"-5", '+', "0", "-5"},
                    SumRow{"12.34", '+', "-12.34", "0"}, SumRow{"-12.34", '-', "-12.34", "0"},
                    SumRow{"7", '-', "7", "0"}, SumRow{"0", '-', "0", "0"}));

// The slots the worked examples list.
TEST(Additive, StoredFormOfTheWorkedExamples) {
    // The integer part is stored lowest pair first. 99 + 1 leaves 00 in slot 0 and carries into a
    // new slot, and that last slot reads 201, which is 200 plus the leading 1.
    const CBigNumber hundred = CBigNumber("99").Add(CBigNumber("1"));
    EXPECT_EQ(hundred.IntLen(), 2);
    EXPECT_EQ(Slots(hundred.IntBuffer(), 2), (std::vector<int>{0, 201}));

    // The pairs 50 and 25 add up to 75, and being the last of the fraction it is stored as 100 +
    // 75 = 175. With nothing before the point the integer buffer is null.
    const CBigNumber threeQuarters = CBigNumber("0.5").Add(CBigNumber("0.25"));
    EXPECT_EQ(Slots(threeQuarters.FracBuffer(), threeQuarters.FracLen()), std::vector<int>{175});
    EXPECT_EQ(threeQuarters.IntBuffer(), nullptr);

    // 0525 + 0075 is 0600. The trailing 00 pair is dropped and the end mark moves to the pair
    // before it, so one slot is left: 100 + 6 = 106.
    const CBigNumber sixHundredths = CBigNumber("0.0525").Add(CBigNumber("0.0075"));
    EXPECT_EQ(Slots(sixHundredths.FracBuffer(), sixHundredths.FracLen()), std::vector<int>{106});

    // 50 + 50 carries out of the fraction altogether. The fraction buffer must then be null, and
    // the carry creates an integer part where neither operand had one.
    const CBigNumber one = CBigNumber("0.5").Add(CBigNumber("0.5"));
    EXPECT_EQ(one.FracBuffer(), nullptr);
    EXPECT_EQ(Slots(one.IntBuffer(), one.IntLen()), std::vector<int>{201});

    // The fraction runs from the point outwards: 0.999 is the pairs 99 and 90, and the last one is
    // marked, 100 + 90 = 190. The borrow uses up the integer 1, so that part goes back to null.
    const CBigNumber nines = CBigNumber("1").Subtract(CBigNumber("0.001"));
    EXPECT_EQ(nines.IntBuffer(), nullptr);
    EXPECT_EQ(Slots(nines.FracBuffer(), nines.FracLen()), (std::vector<int>{99, 190}));

    const CBigNumber two = CBigNumber("-3").Subtract(CBigNumber("-5"));
    EXPECT_EQ(Slots(two.IntBuffer(), two.IntLen()), std::vector<int>{202});
    EXPECT_FALSE(two.IsNegative());
}

TEST(Additive, SignOperationsCopyWithTheirPrecision) {
    CBigNumber x("-2.5");
    // The precision is set on x alone, so Abs has to carry it over to the copy for the check below
    // to hold.
    x.m_nPrecision = 3;
    EXPECT_EQ(x.Abs().ToText(true), "2.5");
    EXPECT_EQ(x.Negate().ToText(true), "2.5");
    EXPECT_EQ(x.Negate().Negate().ToText(true), "-2.5");
    EXPECT_EQ(x.Abs().m_nPrecision, 3);
    // Negate flips the sign without looking at the value, so IsNegative does not prove that a
    // number is below zero. Code that needs that must test IsZero too; ToText writes such a zero
    // as plain "0".
    EXPECT_TRUE(CBigNumber().Negate().IsNegative());  // a zero with the sign set
    EXPECT_EQ(CBigNumber().Negate().ToText(true), "0");
}

// A sum of two long numbers whose carry runs through every pair.
TEST(Additive, CarryRunsThroughLongNumbers) {
    // The odd count puts a lone 9 in the top integer pair and the pair 90 at the end of the
    // fraction. The number added is one unit in the last place, so the carry starts at that
    // half-filled pair and turns the top 9 into 10.
    const std::string nines(100001, '9');
    const CBigNumber sum =
        CBigNumber(nines + "." + nines).Add(CBigNumber("0." + std::string(100000, '0') + "1"));
    EXPECT_EQ(sum.ToText(true), "1" + std::string(100001, '0'));
    // The way back makes a borrow run through the same length, and it has to rebuild the whole
    // fraction that the sum had dropped.
    const CBigNumber back = sum.Subtract(CBigNumber("0." + std::string(100000, '0') + "1"));
    EXPECT_EQ(back.ToText(true), nines + "." + nines);
}

}  // namespace
