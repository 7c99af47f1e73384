/*
 * Checks the arithmetic that wraps a long text into lines, scrolls it and selects in it, on plain
 * numbers without a window. Tables give the edge cases, mostly clamping at both ends.
 */
#include "frontend/display_lines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace frontend {

// GoogleTest finds this through the argument's namespace, so it stands outside the unnamed one.
void PrintTo(const TextSelection& s, std::ostream* out) {
    *out << "[" << s.start << ", " << s.end << ")";
}

namespace {

TEST(DisplayLines, WrapsByWholeCellsAndNeverToNothing) {
    EXPECT_EQ(CharsPerLine(355, 8.4), 42);  // a partial cell does not count
    EXPECT_EQ(CharsPerLine(336, 8.4), 40);
    EXPECT_EQ(CharsPerLine(5, 8.4), 1);
    EXPECT_EQ(CharsPerLine(-4, 8.4), 1);

    EXPECT_EQ(WrappedLineCount(0, 42), 1);
    EXPECT_EQ(WrappedLineCount(42, 42), 1);
    EXPECT_EQ(WrappedLineCount(43, 42), 2);
    // 10^12 / 7 is 142857142857.1, rounded up; the count needs 64 bits.
    EXPECT_EQ(WrappedLineCount(1'000'000'000'000, 7), 142'857'142'858);

    EXPECT_EQ(FittingLineCount(148, 17), 8);
    EXPECT_EQ(FittingLineCount(3, 17), 1);
}

TEST(DisplayLines, CaretScrollingMovesTheLeast) {
    struct Row {
        std::int64_t caret, first;
        std::int64_t expected;
    };
    // 10 characters a line, 100 lines, 8 of them visible.
    const Row rows[] = {
        {0, 0, 0},     {79, 0, 0},    {80, 0, 1},    {995, 0, 92}, {5, 50, 0},
        {505, 50, 50}, {585, 50, 51}, {1000, 0, 92},  // the caret after the text: last line
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FirstLineShowingCaret(r.caret, 10, 100, r.first, 8), r.expected)
            << "caret " << r.caret << ", first " << r.first;
    }
}

TEST(DisplayLines, RewrapKeepsTheFirstVisibleCharacterOnTheFirstLine) {
    EXPECT_EQ(FirstLineAfterRewrap(10, 40, 20), 20);
    EXPECT_EQ(FirstLineAfterRewrap(10, 40, 30), 13);  // character 400 is on line 13 of 30
    // A former width of 0 gives no character to keep, so the view starts at the top.
    EXPECT_EQ(FirstLineAfterRewrap(10, 0, 30), 0);
}

TEST(DisplayLines, SelectRangeClampsAndOrdersAsAnEditControl) {
    struct Row {
        std::int64_t start, end;
        TextSelection expected;
    };
    // A start of -1 collapses to the current end, 4, whatever the end argument; an end of -1 means
    // the end of the text.
    const TextSelection current{2, 4};
    const Row rows[] = {
        {1, 3, {1, 3}},   {3, 1, {1, 3}},   {5, 5, {5, 5}},   {0, -1, {0, 10}},
        {7, 99, {7, 10}}, {99, 2, {2, 10}}, {-1, -1, {4, 4}}, {-1, 6, {4, 4}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SelectRange(current, r.start, r.end, 10), r.expected)
            << "select " << r.start << ", " << r.end;
    }
}

}  // namespace
}  // namespace frontend
