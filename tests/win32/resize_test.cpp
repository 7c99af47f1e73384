// Resizing the dialog: the display takes the room, the keypad keeps its size, stays centred and
// keeps its distance to the bottom; never smaller than created.

#include <map>

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

// Keeps the window's and the controls' rectangles as they were at creation; the tests compute what
// they expect from these, not from the previous step.
class Win32Resize : public Win32WindowTest {
protected:
    void SetUp() override {
        Win32WindowTest::SetUp();
        GetWindowRect(dialog.Window(), &initial);
        // Relies on the display having the lowest control id and the precision label the highest.
        // Ids in between that have no control are left out of the map.
        for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
            if (dialog.Item(id) != nullptr) {
                rects[id] = Rect(id);
            }
        }
    }

    // The change counts from the size at creation, not from the current one: ResizeBy(101, 7)
    // after ResizeBy(100, 60) makes the window one wider and 53 lower, and ResizeBy(0, 0) restores
    // it.
    void ResizeBy(int dx, int dy) {
        SetWindowPos(dialog.Window(), nullptr, 0, 0, Width() + dx, Height() + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }

    int Width() const { return initial.right - initial.left; }
    int Height() const { return initial.bottom - initial.top; }
    SIZE Size() const {
        RECT now{};
        GetWindowRect(dialog.Window(), &now);
        return {now.right - now.left, now.bottom - now.top};
    }

    RECT initial{};
    std::map<int, RECT> rects;
};

TEST_F(Win32Resize, DisplayGrowsAndKeypadMovesHalfTheWidthAndTheWholeHeight) {
    // The odd 101 checks the rounding, as the keypad moves 101 / 2 = 50. The closing 0 x 0 shows
    // that no rounding error is left after going back.
    for (const auto& [dx, dy] : {std::pair{100, 60}, std::pair{101, 7}, std::pair{0, 0}}) {
        SCOPED_TRACE(testing::Message() << dx << " x " << dy);
        ResizeBy(dx, dy);
        RECT display = rects.at(calc::IDC_DISPLAY);
        display.right += dx;
        display.bottom += dy;
        EXPECT_EQ(Rect(calc::IDC_DISPLAY), display);
        for (const auto& [id, rect] : rects) {
            if (id == calc::IDC_DISPLAY) {
                continue;
            }
            // These two controls are expected to stay where they were created, whatever the size.
            const bool registered = id != calc::IDC_BINOMIAL && id != calc::IDC_CLOSE;
            EXPECT_EQ(Rect(id), registered ? Offset(rect, dx / 2, dy) : rect) << id;
        }
    }
}

TEST_F(Win32Resize, NeverSmallerThanCreated) {
    ResizeBy(-50, -40);
    EXPECT_EQ(Size().cx, Width());
    EXPECT_EQ(Size().cy, Height());
    EXPECT_EQ(Rect(calc::IDC_DISPLAY), rects.at(calc::IDC_DISPLAY));
}

TEST_F(Win32Resize, MaximisedDisplayTakesTheScreenAndMinimisingMovesNothing) {
    ShowWindow(dialog.Window(), SW_MAXIMIZE);
    Pump();
    // The screen's size is not known beforehand, so the growth is measured from the maximised
    // window.
    const int dx = Size().cx - Width();
    const int dy = Size().cy - Height();
    // Without growth the checks below would hold even if nothing were laid out.
    ASSERT_GT(dx, 0);
    RECT display = rects.at(calc::IDC_DISPLAY);
    EXPECT_EQ(Rect(calc::IDC_DISPLAY).right - display.right, dx);
    EXPECT_EQ(Rect(calc::IDC_EQUALS), Offset(rects.at(calc::IDC_EQUALS), dx / 2, dy));
    ShowWindow(dialog.Window(), SW_RESTORE);
    Pump();
    EXPECT_EQ(Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS));
    // A minimised window has no useful client size; a layout made for it would displace the
    // keypad, so the old positions must hold both now and after restoring.
    ShowWindow(dialog.Window(), SW_MINIMIZE);
    Pump();
    EXPECT_EQ(Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS));
    ShowWindow(dialog.Window(), SW_RESTORE);
    Pump();
    EXPECT_EQ(Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS));
    EXPECT_EQ(Rect(calc::IDC_DISPLAY), display);
}

TEST_F(Win32Resize, MovedToAScreenOfTwiceTheDotsPerInch) {
    // Wine sends no such message; the system's own scaling of the dialog is not seen here.
    const int lineHeight = dialog.Display().LineHeight();
    // The suggested rectangle is the created one, not doubled, so that the growth below can be
    // counted from the created size.
    RECT suggested = initial;
    SendMessageW(dialog.Window(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(dialog.MinimumTrackSize().cx, 2 * Width());
    EXPECT_EQ(dialog.MinimumTrackSize().cy, 2 * Height());
    // Two pixels of slack, since font heights are rounded at each scale.
    EXPECT_GE(dialog.Display().LineHeight(), 2 * lineHeight - 2);
    // The layout starts again from where the controls are now.
    const RECT display = Rect(calc::IDC_DISPLAY);
    const RECT equals = Rect(calc::IDC_EQUALS);
    // With a created width of 400 this asks for 840, above the new minimum of 800; the display
    // then grows by 440 and the keypad moves by 220.
    ResizeBy(Width() + 40, Height() + 20);  // twice the size and more, as the new minimum allows
    const int grown = Rect(calc::IDC_DISPLAY).right - display.right;
    EXPECT_EQ(grown, Width() + 40);
    EXPECT_EQ(Rect(calc::IDC_EQUALS).left - equals.left, grown / 2);
    EXPECT_EQ(Rect(calc::IDC_EQUALS).bottom - equals.bottom, Height() + 20);
}

}  // namespace
}  // namespace winui
