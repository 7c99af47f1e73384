// Text to number: the stored form, zero texts, rejected texts, whitespace and signs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

// The rows show two digits to a slot. Integer pairs run from the point outwards, so 123 is 23 and
// then 201, where a lone top digit d is stored as 200 + d. Fraction pairs run left to right, and
// the last one has 100 added and is filled up with a zero: .456 is 45 and then 60 + 100 = 160.
struct StoredFormRow {
    const char* text;
    bool negative;
    std::vector<int> intSlots;  // spare slot included; empty = no buffer
    int intLen;
    std::vector<int> fracSlots;
    int fracLen;
    const char* signedText;
};

void PrintTo(const StoredFormRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

class StoredForm : public testing::TestWithParam<StoredFormRow> {};

TEST_P(StoredForm, MatchesTheTable) {
    const StoredFormRow& row = GetParam();
    const CBigNumber x(row.text);
    EXPECT_EQ(x.IsNegative(), row.negative);
    // The whole allocation is compared, not just the used slots. IntLen leaves out the spare slot
    // that IntSize includes, so 7 has length 1 and size 2, while a fraction has no spare and both
    // counts agree.
    EXPECT_EQ(Slots(x.IntBuffer(), x.IntSize()), row.intSlots);
    EXPECT_EQ(x.IntLen(), row.intLen);
    EXPECT_EQ(x.IntSize(), row.intSlots.size());
    EXPECT_EQ(Slots(x.FracBuffer(), x.FracSize()), row.fracSlots);
    EXPECT_EQ(x.FracLen(), row.fracLen);
    EXPECT_EQ(x.FracSize(), row.fracSlots.size());
    EXPECT_EQ(x.ToText(true), row.signedText);
    EXPECT_EQ(x.m_nPrecision, CBigNumber::DEFAULT_PRECISION);
}

INSTANTIATE_TEST_SUITE_P(
    Parse, StoredForm,
    testing::Values(StoredFormRow{"7", false, {207, 255}, 1, {}, 0, "7"},
                    StoredFormRow{"12", false, {12, 255}, 1, {}, 0, "12"},
                    StoredFormRow{"123", false, {23, 201, 255}, 2, {}, 0, "123"},
                    StoredFormRow{"100", false, {0, 201, 255}, 2, {}, 0, "100"},
                    StoredFormRow{"1000", false, {0, 10, 255}, 2, {}, 0, "1000"},
                    StoredFormRow{"0.5", false, {}, 0, {150}, 1, ".5"},
                    StoredFormRow{"0.05", false, {}, 0, {105}, 1, ".05"},
                    StoredFormRow{"1.25", false, {201, 255}, 1, {125}, 1, "1.25"},
                    StoredFormRow{"-123.456", true, {23, 201, 255}, 2, {45, 160}, 2, "-123.456"},
                    StoredFormRow{"0012.5000", false, {12, 255}, 1, {150}, 1, "12.5"},
                    StoredFormRow{"-0.000", false, {}, 0, {}, 0, "0"}));

// Texts that are zero, and texts that are rejected, all give the plain zero.
TEST(Parse, ZeroAndRejectedTextsGiveThePlainZero) {
    // Rejection raises no error, so the number alone cannot tell "abc" from "000"; a caller that
    // must know has to use the result of CleanNumberText. A second sign, a sign between digits, a
    // second point and an exponent letter each reject the whole text, not just its tail.
    const char* texts[] = {"",    "0.",    "-0.", ".",     "-",    "000",  "0.000",
                           "   ", "- 0 0", "-5-", "--5",   "+-5",  "12-3", "1.2.3",
                           "1e5", "abc",   ".-5", ". - 5", "+.-5", "5 -5"};
    for (const char* text : texts) {
        const CBigNumber x(text);
        EXPECT_TRUE(x.IsZero()) << '"' << text << '"';
        EXPECT_FALSE(x.IsNegative()) << '"' << text << '"';
        // A zero part owns no buffer at all, so code reading the slots must be ready for null.
        EXPECT_EQ(x.IntBuffer(), nullptr) << '"' << text << '"';
        EXPECT_EQ(x.FracBuffer(), nullptr) << '"' << text << '"';
        EXPECT_EQ(x.ToText(true), "0") << '"' << text << '"';
    }
    // The cast selects the text constructor, which takes null as zero.
    EXPECT_TRUE(CBigNumber(static_cast<const char*>(nullptr)).IsZero());
}

TEST(Parse, SignsAndWhitespace) {
    struct Row {
        const char* text;
        const char* value;
    };
    // One sign may stand before or after the number, and whitespace is dropped wherever it stands,
    // even between digits. The expected values are in ToText's form, without a zero before the
    // point.
    const Row rows[] = {{"5-", "-5"},
                        {"+5", "5"},
                        {"5+", "5"},
                        {"-.5", "-.5"},
                        {".5-", "-.5"},
                        {"5.-", "-5"},
                        {"1 2", "12"},
                        {"1 . 5", "1.5"},
                        {" \t-1\n2\r\v\f", "-12"},
                        {"12.", "12"},
                        {"12.00", "12"},
                        {"-007", "-7"},
                        {"00.0500", ".05"},
                        {"+0.000001", ".000001"}};
    for (const Row& row : rows) {
        EXPECT_EQ(CBigNumber(row.text).ToText(true), row.value) << '"' << row.text << '"';
    }
}

TEST(Parse, SetFromTextKeepsThePrecisionAndReplacesTheValue) {
    CBigNumber x("-1.5");
    x.m_nPrecision = 7;
    x.SetFromText("42");
    EXPECT_EQ(x.ToText(true), "42");
    EXPECT_EQ(x.m_nPrecision, 7);
    // Rejected text replaces the old value with zero instead of keeping it, but the precision
    // stays.
    x.SetFromText("junk");
    EXPECT_TRUE(x.IsZero());
    EXPECT_EQ(x.m_nPrecision, 7);
}

TEST(Parse, CleanNumberTextCleansInPlace) {
    struct Row {
        const char* text;
        bool accepted;
        const char* cleaned;
        std::int64_t pointIndex;
        bool negative;
    };
    const Row rows[] = {{"-0012.500", true, "12.5", 2, true}, {"0.5", true, ".5", 0, false},
                        {"12.00", true, "12", -1, false},     {" 3 4 5 +", true, "345", -1, false},
                        {"-.25", true, ".25", 0, true},       {".-5", false, nullptr, 0, false},
                        {"1-2", false, nullptr, 0, false}};
    for (const Row& row : rows) {
        std::string text = row.text;
        // The starting -9 and 99 are there to be overwritten: a positive or rejected text must
        // clear the old sign, and an accepted one must set the index. The index refers to the
        // cleaned text, so "-0012.500" gives 2 in "12.5", and it is -1 when no fraction digits
        // remain, as for "12.00". After a rejection, only the sign is checked.
        CBigNumber number("-9");
        std::int64_t pointIndex = 99;
        EXPECT_EQ(CBigNumber::CleanNumberText(text, number, pointIndex), row.accepted) << row.text;
        EXPECT_EQ(number.IsNegative(), row.negative) << row.text;
        if (row.accepted) {
            EXPECT_EQ(text, row.cleaned) << row.text;
            EXPECT_EQ(pointIndex, row.pointIndex) << row.text;
        }
    }
}

TEST(Parse, SplitAtPointCountsTheNonEmptyParts) {
    std::string intDigits;
    std::string fracDigits;
    EXPECT_EQ(CBigNumber::SplitAtPoint("12.5", 2, intDigits, fracDigits), 2);
    EXPECT_EQ(intDigits, "12");
    EXPECT_EQ(fracDigits, "5");
    // The strings still hold the parts from the call before, so this also shows that an empty part
    // clears its output.
    EXPECT_EQ(CBigNumber::SplitAtPoint(".5", 0, intDigits, fracDigits), 1);
    EXPECT_EQ(intDigits, "");
    EXPECT_EQ(CBigNumber::SplitAtPoint("345", -1, intDigits, fracDigits), 1);
    EXPECT_EQ(intDigits, "345");
    EXPECT_EQ(fracDigits, "");
    EXPECT_EQ(CBigNumber::SplitAtPoint("", -1, intDigits, fracDigits), 0);
}

TEST(Parse, OtherConstructors) {
    EXPECT_EQ(CBigNumber("12", "50", true).ToText(true), "-12.5");
    EXPECT_EQ(CBigNumber("", "05", false).ToText(true), ".05");
    // A null integer part makes the whole number zero, dropping the fraction and the sign, whereas
    // an empty integer part keeps the fraction.
    EXPECT_TRUE(CBigNumber(nullptr, "5", true).IsZero());
    EXPECT_FALSE(CBigNumber(nullptr, "5", true).IsNegative());
    // The smallest 32-bit value has no positive counterpart, so its digits cannot be had by
    // negating it in 32 bits.
    EXPECT_EQ(CBigNumber(std::int32_t{-2147483647 - 1}).ToText(true), "-2147483648");
    EXPECT_EQ(CBigNumber(std::int32_t{0}).IntBuffer(), nullptr);
    EXPECT_EQ(CBigNumber(std::string_view("9.9")).ToText(true), "9.9");
}

// A long text parses in one linear pass and comes back unchanged.
TEST(Parse, LongTextRoundTrips) {
    // The digits cycle through 1 to 9 and 1 to 7 without a zero, so nothing is trimmed and the
    // text must match exactly. Both counts are odd, which leaves a half-filled pair at each end.
    std::string text = "-";
    for (int i = 0; i < 200001; ++i) {
        text += static_cast<char>('1' + i % 9);
    }
    text += '.';
    for (int i = 0; i < 100001; ++i) {
        text += static_cast<char>('1' + i % 7);
    }
    EXPECT_EQ(CBigNumber(text).ToText(true), text);
}

}  // namespace
