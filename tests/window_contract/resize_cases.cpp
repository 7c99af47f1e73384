// Resizing the window: the display takes the room, the keypad keeps its size, stays centred and
// keeps its distance to the bottom; never smaller than created.

#include <map>

#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

// Every control's rectangle, by id.
std::map<int, Box> Rects(ContractWindow& window) {
    std::map<int, Box> rects;
    for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
        // Ids without a control get no entry, so looking one up with at() throws instead of giving
        // an empty rectangle.
        if (window.HasControl(id)) {
            rects[id] = window.Rect(id);
        }
    }
    return rects;
}

TEST_P(ResizeContract, DisplayGrowsAndKeypadMovesHalfTheWidthAndTheWholeHeight) {
    // Size and rectangles are taken once, before any resizing, so each step is measured against
    // the window as created and not against the step before.
    const Extent initial = window->Size();
    const std::map<int, Box> rects = Rects(*window);
    // 100 x 60 moves the keypad by 50 and 60. The odd 101 still moves it by 50, as the integer
    // division drops the half. 0 x 0 comes last to show that everything returns to its first
    // place.
    for (const auto& [dx, dy] : {std::pair{100, 60}, std::pair{101, 7}, std::pair{0, 0}}) {
        SCOPED_TRACE(testing::Message() << dx << " x " << dy);
        window->ResizeTo({initial.width + dx, initial.height + dy});
        Box display = rects.at(calc::IDC_DISPLAY);
        display.right += dx;
        display.bottom += dy;
        EXPECT_EQ(window->Rect(calc::IDC_DISPLAY), display);
        for (const auto& [id, rect] : rects) {
            if (id == calc::IDC_DISPLAY) {
                continue;
            }
            // The two buttons that stay hidden take no part in the layout, so their rectangles
            // must not change at any size.
            const bool registered = id != calc::IDC_BINOMIAL && id != calc::IDC_CLOSE;
            EXPECT_EQ(window->Rect(id), registered ? rect.Moved(dx / 2, dy) : rect) << id;
        }
    }
}

TEST_P(ResizeContract, NeverSmallerThanCreated) {
    const Extent initial = window->Size();
    const Box display = window->Rect(calc::IDC_DISPLAY);
    // Both sides are asked to shrink; the window must keep its full initial size, and the display
    // with it.
    window->ResizeTo({initial.width - 50, initial.height - 40});
    EXPECT_EQ(window->Size(), initial);
    EXPECT_EQ(window->Rect(calc::IDC_DISPLAY), display);
}

TEST_P(ResizeContract, MaximisedDisplayTakesTheScreen) {
    const Extent initial = window->Size();
    const std::map<int, Box> rects = Rects(*window);
    window->Maximize();
    // The growth is measured, since the screen's size is not known beforehand. Without any gain in
    // width the checks below would prove little, hence the assertion.
    const int dx = window->Size().width - initial.width;
    const int dy = window->Size().height - initial.height;
    ASSERT_GT(dx, 0);
    Box display = rects.at(calc::IDC_DISPLAY);
    display.right += dx;
    display.bottom += dy;
    EXPECT_EQ(window->Rect(calc::IDC_DISPLAY), display);
    EXPECT_EQ(window->Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS).Moved(dx / 2, dy));
    window->Restore();
    EXPECT_EQ(window->Size(), initial);
    EXPECT_EQ(window->Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS));
    EXPECT_EQ(window->Rect(calc::IDC_DISPLAY), rects.at(calc::IDC_DISPLAY));
}

}  // namespace
}  // namespace window_contract
