// Number to text and digit strings, digit counts, Normalize, copying and assignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/big_number.h"
#include "engine/number_text.h"

namespace {

// Each number is printed with and without its sign, and its counts are read back. A whole part of
// 0 has no digits, so 0.5 prints as ".5" with counts 0 and 1, while 1000.01 counts 4 and 2.
TEST(TextOutput, ToTextAndCounts) {
    struct Row {
        const char* text;
        const char* withSign;
        const char* withoutSign;
        std::int64_t intDigits;
        std::int64_t fracDigits;
        // Includes the sign and the point: -123.456 gives 1 + 3 + 1 + 3 = 8. Zero is the
        // exception, with length 0 although its text is "0".
        std::int64_t textLength;
    };
    const Row rows[] = {{"0.5", ".5", ".5", 0, 1, 2},
                        {"-0.05", "-.05", ".05", 0, 2, 4},
                        {"0", "0", "0", 0, 0, 0},
                        {"-7", "-7", "7", 1, 0, 2},
                        {"123", "123", "123", 3, 0, 3},
                        {"12", "12", "12", 2, 0, 2},
                        {"-123.456", "-123.456", "123.456", 3, 3, 8},
                        {"1000.01", "1000.01", "1000.01", 4, 2, 7}};
    for (const Row& row : rows) {
        const CBigNumber x(row.text);
        EXPECT_EQ(x.ToText(true), row.withSign) << row.text;
        EXPECT_EQ(x.ToText(false), row.withoutSign) << row.text;
        EXPECT_EQ(x.IntDigitCount(), row.intDigits) << row.text;
        EXPECT_EQ(x.FracDigitCount(), row.fracDigits) << row.text;
        EXPECT_EQ(x.TextLength(), row.textLength) << row.text;
    }
}

// A default-constructed number appends "0" straight after the "-1.5", which is why the result
// reads "x=-1.50".
TEST(TextOutput, AppendTextAddsToWhatIsThere) {
    std::string out = "x=";
    CBigNumber("-1.5").AppendText(out, true);
    CBigNumber().AppendText(out, true);
    EXPECT_EQ(out, "x=-1.50");
}

// The capacity covers the sign and the digits but not the terminating null, so a buffer needs
// capacity + 1 characters. With its sign, -123 at capacity 2 gives "-1"; at capacity 0 just the
// null is written. A number without integer digits, such as -0.5, writes no sign for its integer
// part either.
TEST(TextOutput, DigitWritersStopAtTheCapacity) {
    struct Row {
        const char* text;
        bool integerPart;
        std::int64_t capacity;
        bool withSign;
        const char* written;
    };
    const Row rows[] = {{"123", true, 2, false, "12"},       {"123", true, 5, false, "123"},
                        {"-123", true, 2, true, "-1"},       {"-123", true, 9, true, "-123"},
                        {"123", true, 0, false, ""},         {"0.5", true, 9, true, ""},
                        {"-0.5", true, 9, true, ""},         {"1.2345", false, 3, false, "234"},
                        {"1.2345", false, 9, false, "2345"}, {"-1.05", false, 9, true, "-05"},
                        {"7", false, 9, false, ""}};
    for (const Row& row : rows) {
        const CBigNumber x(row.text);
        char out[16];
        // The filler makes a missing terminator visible: the string comparison would run on into
        // the x's.
        std::fill(std::begin(out), std::end(out), 'x');
        const std::int64_t count = row.integerPart
                                       ? x.WriteIntDigits(out, row.capacity, row.withSign)
                                       : x.WriteFracDigits(out, row.capacity, row.withSign);
        EXPECT_STREQ(out, row.written) << row.text << " capacity " << row.capacity;
        EXPECT_EQ(count, static_cast<std::int64_t>(std::string(row.written).size())) << row.text;
    }
}

TEST(TextOutput, BothWritersGiveTheDigitsWithoutThePoint) {
    const CBigNumber x("-123.456");
    // TextLength is 8 here, for the sign, six digits and the point; the extra character is for the
    // null.
    std::vector<char> out(static_cast<std::size_t>(x.TextLength()) + 1);
    const std::int64_t n = x.WriteIntDigits(out.data(), x.TextLength(), false);
    // Starts at the null that ended "123" and overwrites it, so the two parts join into one
    // string.
    x.WriteFracDigits(out.data() + n, x.TextLength() - n, false);
    EXPECT_STREQ(out.data(), "123456");
}

// Integer pairs are stored lowest first, fraction pairs from the point on. A lone leading digit
// gets 200 added and the last fraction pair 100: "000100" packs as 00, then 01 as 201, and "0600"
// as 06, stored as 106.
TEST(Normalize, TrimsZeroPairsAndSetsTheFlags) {
    struct Row {
        const char* intDigits;
        const char* fracDigits;
        std::vector<int> intSlots;
        std::vector<int> fracSlots;
        const char* text;
    };
    const Row rows[] = {{"000100", "", {0, 201, 55, 255}, {}, "100"},
                        {"", "0600", {}, {106, 55}, ".06"},
                        {"", "5000", {}, {150, 55}, ".5"},
                        {"0099", "0120", {99, 55, 255}, {1, 120}, "99.012"},
                        {"05", "", {205, 255}, {}, "5"}};
    for (const Row& row : rows) {
        CBigNumber x;
        x.PackDigits(row.intDigits, row.fracDigits);
        // IntSize also takes in the slots behind the number, so the rows pin what they hold: 55
        // for each trimmed zero pair and 255 in the last integer slot.
        EXPECT_EQ(Slots(x.IntBuffer(), x.IntSize()), row.intSlots) << row.intDigits;
        EXPECT_EQ(Slots(x.FracBuffer(), x.FracSize()), row.fracSlots) << row.fracDigits;
        EXPECT_EQ(x.ToText(true), row.text);
    }
}

// A number whose lengths are 0 while its buffers exist prints "" (or "-"); a copy of it is the
// plain zero.
TEST(Lifecycle, CopyOfAnEmptiedNumberIsThePlainZero) {
    CBigNumber x("-5");
    // Packing leaves the sign of -5 in place, hence the bare "-" below.
    x.PackDigits("00", "00");
    EXPECT_NE(x.IntBuffer(), nullptr);
    EXPECT_EQ(x.ToText(false), "");
    EXPECT_EQ(x.ToText(true), "-");
    const CBigNumber copy(x);
    EXPECT_EQ(copy.IntBuffer(), nullptr);
    EXPECT_EQ(copy.FracBuffer(), nullptr);
    EXPECT_EQ(copy.ToText(true), "0");
}

// Copying and moving carry the precision along with the value, Assign keeps the target's own, and
// Clear resets value and sign but not the precision.
TEST(Lifecycle, CopyAssignClear) {
    CBigNumber source("-12.5");
    source.m_nPrecision = 9;
    const CBigNumber copy(source);
    EXPECT_EQ(copy.ToText(true), "-12.5");
    EXPECT_EQ(copy.m_nPrecision, 9);
    EXPECT_EQ(Slots(copy.IntBuffer(), copy.IntSize()), Slots(source.IntBuffer(), source.IntSize()));
    EXPECT_NE(copy.IntBuffer(), source.IntBuffer());

    CBigNumber target("3");
    target.m_nPrecision = 4;
    // The temporary has the source's precision of 9, yet the target stays at 4.
    target.Assign(CBigNumber(source));
    EXPECT_EQ(target.ToText(true), "-12.5");
    EXPECT_EQ(target.m_nPrecision, 4);

    CBigNumber moved(std::move(target));
    EXPECT_EQ(moved.ToText(true), "-12.5");
    EXPECT_EQ(moved.m_nPrecision, 4);

    moved.Clear();
    EXPECT_TRUE(moved.IsZero());
    EXPECT_FALSE(moved.IsNegative());
    EXPECT_EQ(moved.IntBuffer(), nullptr);
    EXPECT_EQ(moved.m_nPrecision, 4);
    // Clearing the moved number must not reach back to the source, which would happen if a buffer
    // were shared along the chain of copies.
    EXPECT_EQ(source.ToText(true), "-12.5");
}

}  // namespace
