#include "ui/layout_manager.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <ostream>
#include <string>

namespace ui {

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
    EXPECT_EQ(CLayoutManager::ComputeRect(entry, c.cx, c.cy, kWidth, kHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutComputeRect, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A parent of the initial size with a display and a centred button, as the dialog registers them.
class LayoutManagerResize : public testing::Test {
protected:
    void SetUp() override {
        parent.resize(kWidth, kHeight);
        display->setGeometry(10, 8, 359, 164);
        button->setGeometry(186, 179, 27, 29);
    }

    void Register() {
        layout.Init(&parent);
        layout.AddControl(1000, display, F, W, F, W);
        layout.AddControl(1001, button, K, K, W, W);
    }

    QWidget parent;
    QWidget* display = new QWidget(&parent);
    QWidget* button = new QWidget(&parent);
    CLayoutManager layout;
};

TEST_F(LayoutManagerResize, MovesEveryControlAndComesBackExactly) {
    Register();
    layout.Resize(kWidth + 100, kHeight + 60);
    EXPECT_EQ(display->geometry(), QRect(10, 8, 459, 224));
    EXPECT_EQ(button->geometry(), QRect(236, 239, 27, 29));

    layout.Resize(kWidth + 37, kHeight + 11);
    layout.Resize(kWidth, kHeight);
    EXPECT_EQ(display->geometry(), QRect(10, 8, 359, 164));
    EXPECT_EQ(button->geometry(), QRect(186, 179, 27, 29));
}

TEST_F(LayoutManagerResize, MinimisedSizeMovesNothing) {
    Register();
    layout.Resize(kWidth + 100, kHeight + 60);
    layout.Resize(0, 0);
    layout.Resize(0, kHeight);
    layout.Resize(kWidth, 0);
    EXPECT_EQ(button->geometry(), QRect(236, 239, 27, 29));
}

TEST_F(LayoutManagerResize, BeforeInitNothingMoves) {
    layout.Resize(kWidth + 100, kHeight + 60);
    EXPECT_EQ(button->geometry(), QRect(186, 179, 27, 29));
}

TEST_F(LayoutManagerResize, SecondRegistrationReplacesAndDeletedControlsAreSkipped) {
    Register();
    layout.AddControl(1001, button, F, F, F, F);
    delete display;
    layout.Resize(kWidth + 100, kHeight + 60);
    EXPECT_EQ(button->geometry(), QRect(186, 179, 27, 29));
}

}  // namespace
}  // namespace ui
