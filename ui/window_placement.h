#pragma once
// Where a window goes when it opens beside another one.

#include <QRect>
#include <QSize>

namespace ui {

// The frame of a window of frame size `size` opened beside `anchor` (a frame; both in screen
// coordinates) within the screen's `available` area: right of it, else left of it, `gap`
// pixels away and level with its top. Where neither side has room, it goes to the side with
// more room, as far out as the screen allows, and covers the anchor as little as it can. It is
// kept on the screen where it fits; an empty `available` places it to the right.
QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available, int gap = 8);

}  // namespace ui
