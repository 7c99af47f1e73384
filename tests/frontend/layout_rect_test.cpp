/*
 * Checks ComputeLayoutRect, which places a control's rectangle after its window changes size. Each
 * case gives the initial rectangle, one mode for each edge and the new size, and runs as a test of
 * its own against the expected rectangle; the initial window size is the same throughout.
 */
#include "frontend/layout_rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace frontend {

// Stands outside the unnamed namespace so that GoogleTest finds it through LayoutRect's namespace.
void PrintTo(const LayoutRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr int kWidth = 381;
constexpr int kHeight = 367;
constexpr LayoutRect kDisplay{10, 8, 369, 172};
constexpr LayoutRect kButton{186, 179, 213, 208};

struct Case {
    const char* name;
    LayoutRect initial;
    int leftMode, rightMode, topMode, bottomMode;
    int cx, cy;
    LayoutRect expected;
};

// K takes its edge from the opposite one: if S moves the right edge from 50 to 100, the left
// becomes 100 - 40 = 60. With K on both edges the rectangle moves by half the growth, rounded
// toward zero: 101 gives 50 and -101 gives -50.
constexpr int F = LAYOUT_FIXED, W = LAYOUT_FOLLOW, K = LAYOUT_KEEP_SIZE, S = LAYOUT_SCALE;

// clang-format off
const Case kCases[] = {
    // The dialog's two kinds of registration.
    {"DisplayTakesTheGrowth", kDisplay, F, W, F, W, kWidth + 100, kHeight + 60, {10, 8, 469, 232}},
    {"ButtonStaysCentred",    kButton,  K, K, W, W, kWidth + 100, kHeight + 60, {236, 239, 263, 268}},
    {"OddGrowthMovesByHalfDown", kButton, K, K, W, W, kWidth + 101, kHeight, {236, 179, 263, 208}},
    {"OddShrinkMovesTowardZero", kButton, K, K, W, W, kWidth - 101, kHeight, {136, 179, 163, 208}},
    {"DisplayAtInitialSize",  kDisplay, F, W, F, W, kWidth, kHeight, kDisplay},
    {"ButtonAtInitialSize",   kButton,  K, K, W, W, kWidth, kHeight, kButton},

    // The other combinations of the modes.
    {"FixedStays",            kButton,  F, F, F, F, 900, 700, kButton},
    {"UnknownModesActFixed",  kButton,  0, 3, 16, -1, 900, 700, kButton},
    {"FollowMovesWhole",      kButton,  W, W, W, W, kWidth + 20, kHeight - 30, {206, 149, 233, 178}},
    {"FollowThenKeepSize",    kButton,  W, K, W, K, kWidth + 20, kHeight - 30, {206, 149, 233, 178}},
    {"KeepSizeAloneStays",    kButton,  K, F, F, K, kWidth + 20, kHeight - 30, {186, 179, 213, 208}},
    {"ScaleBothEdges",        {10, 20, 50, 60}, S, S, S, S, 2 * kWidth, kHeight / 2 + 1, {20, 10, 100, 30}},
    {"ScaleTruncates",        {10, 10, 20, 20}, S, S, F, F, kWidth + kWidth / 3, kHeight, {13, 10, 26, 20}},
    {"KeepSizeBackFromScale", {10, 20, 50, 60}, K, S, K, S, 2 * kWidth, 2 * kHeight, {60, 80, 100, 120}},
    {"ScaleThenKeepSize",     {10, 20, 50, 60}, S, K, S, K, 2 * kWidth, 2 * kHeight, {20, 40, 60, 80}},
};
// clang-format on

class LayoutComputeRect : public testing::TestWithParam<Case> {};

TEST_P(LayoutComputeRect, Computes) {
    const Case& c = GetParam();
    const LayoutEntry entry{1000, c.initial, c.leftMode, c.rightMode, c.topMode, c.bottomMode};
    // The new size comes first, then the initial one; swapped, growth would count as shrinking.
    EXPECT_EQ(ComputeLayoutRect(entry, c.cx, c.cy, kWidth, kHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutComputeRect, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace frontend
