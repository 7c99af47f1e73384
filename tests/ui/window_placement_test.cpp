// Placing a window beside another on the screen.

#include <gtest/gtest.h>

#include "ui/window_placement.h"

namespace ui {
namespace {

// A row of the table below. Rectangles read x, y, width, height, and the whole result is compared,
// so a row checks a narrowed width as well as the position.
struct PlacementCase {
    const char* name;
    QRect anchor;
    QSize size;
    QRect available;
    QRect expected;
};

TEST(PlaceBeside, RightElseLeftElseNarrowerElseTheRoomierSideOnTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize history(640, 320);
    const int minimumWidth = 300;
    // The gap to the anchor is 8: in the first row 100 + 445 + 8 = 553. In the centred row the
    // right side leaves 1280 - 862 = 418, less than 640 but at least the minimum of 300, so the
    // width shrinks to 418. Where neither side has 300, the full width stays and overlaps the
    // anchor from the screen's edge, as in 1280 - 640 = 640.
    const PlacementCase cases[] = {
        {"room on the right", {100, 200, 445, 400}, history, screen, {553, 200, 640, 320}},
        {"room on the left only", {700, 200, 445, 400}, history, screen, {52, 200, 640, 320}},
        {"centred: narrower, right", {409, 309, 445, 400}, history, screen, {862, 309, 418, 320}},
        {"narrower, left", {600, 200, 445, 400}, history, screen, {0, 200, 592, 320}},
        {"too narrow a side: right", {150, 200, 900, 400}, history, screen, {640, 200, 640, 320}},
        {"too narrow a side: left", {250, 200, 900, 400}, history, screen, {0, 200, 640, 320}},
        {"wider than the screen", {0, 200, 1280, 400}, {2000, 320}, screen, {0, 200, 2000, 320}},
        {"kept above the bottom", {100, 900, 445, 400}, history, screen, {553, 704, 640, 320}},
        {"kept below the top", {100, -50, 445, 400}, history, screen, {553, 0, 640, 320}},
        {"screen with an offset",
         {1400, 100, 445, 400},
         history,
         {1280, 0, 1920, 1080},
         {1853, 100, 640, 320}},
        {"no screen known", {100, 200, 445, 400}, history, {}, {553, 200, 640, 320}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(PlaceBeside(c.anchor, c.size, c.available, minimumWidth), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace ui
