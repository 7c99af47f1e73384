// Placing a window beside another on the screen.

#include <gtest/gtest.h>

#include "ui/window_placement.h"

namespace ui {
namespace {

struct PlacementCase {
    const char* name;
    QRect anchor;
    QSize size;
    QRect available;
    QPoint expected;
};

TEST(PlaceBeside, RightElseLeftElseTheRoomierSideOnTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize history(640, 320);
    const PlacementCase cases[] = {
        {"room on the right", {100, 200, 445, 400}, history, screen, {553, 200}},
        {"room on the left only", {700, 200, 445, 400}, history, screen, {52, 200}},
        {"no room: right side roomier", {100, 200, 445, 400}, {1000, 320}, screen, {280, 200}},
        {"no room: left side roomier", {800, 200, 445, 400}, {1000, 320}, screen, {0, 200}},
        {"wider than the screen", {100, 200, 445, 400}, {2000, 320}, screen, {0, 200}},
        {"kept above the screen's bottom", {100, 900, 445, 400}, history, screen, {553, 704}},
        {"kept below the screen's top", {100, -50, 445, 400}, history, screen, {553, 0}},
        {"screen with an offset",
         {1400, 100, 445, 400},
         history,
         {1280, 0, 1920, 1080},
         {1853, 100}},
        {"no screen known", {100, 200, 445, 400}, history, {}, {553, 200}},
    };
    for (const PlacementCase& c : cases) {
        const QRect placed = PlaceBeside(c.anchor, c.size, c.available);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.name;
        EXPECT_EQ(placed.size(), c.size) << c.name;
    }
}

}  // namespace
}  // namespace ui
