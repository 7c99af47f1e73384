#pragma once
// Where a window goes when it opens beside another one.

#include <QRect>
#include <QSize>

namespace ui {

// The frame of a window of frame size `size` opened beside `anchor` (a frame; both in screen
// coordinates) within the screen's `available` area, `gap` pixels away and level with its top:
// right of it, else left of it. Where neither side has room for the whole width, it goes to the
// roomier side, made as narrow as that side, but no narrower than `minimumWidth`; short of that,
// it goes to the roomier side as far out as the screen allows, covering the anchor as little as
// it can. It is kept on the screen where it fits; an empty `available` places it to the right.
QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available, int minimumWidth,
                  int gap = 8);

}  // namespace ui
