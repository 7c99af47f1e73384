/*
 * Resizes a bare parent widget's layout by hand and checks where its two children land. The
 * fixture places a display and a button and registers them only when a test calls Register, so a
 * test can also run without Init. No window is shown: Resize is given the new size directly, and
 * the results are read from the widgets' geometry.
 */
#include "ui/layout_manager.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace ui {
namespace {

constexpr int kWidth = 381;
constexpr int kHeight = 367;
constexpr int F = frontend::LAYOUT_FIXED, W = frontend::LAYOUT_FOLLOW,
              K = frontend::LAYOUT_KEEP_SIZE;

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
    // Half of the extra width and the whole extra height move the button: 186 + 50 = 236 and 179 +
    // 60 = 239.
    EXPECT_EQ(button->geometry(), QRect(236, 239, 27, 29));

    // An odd growth of 37 does not halve evenly, so a rounding error carried from one resize to
    // the next would show here.
    layout.Resize(kWidth + 37, kHeight + 11);
    layout.Resize(kWidth, kHeight);
    EXPECT_EQ(display->geometry(), QRect(10, 8, 359, 164));
    EXPECT_EQ(button->geometry(), QRect(186, 179, 27, 29));
}

TEST_F(LayoutManagerResize, MinimisedSizeMovesNothing) {
    Register();
    layout.Resize(kWidth + 100, kHeight + 60);
    // A zero in either dimension counts as minimised, and the button stays where the last real
    // size put it.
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
    // Deleting a child also takes it off its parent, so the parent will not delete it again; the
    // layout still has its registration.
    delete display;
    layout.Resize(kWidth + 100, kHeight + 60);
    EXPECT_EQ(button->geometry(), QRect(186, 179, 27, 29));
}

}  // namespace
}  // namespace ui
