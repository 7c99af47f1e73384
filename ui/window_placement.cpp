/*
 * Chooses side and width from the room left and right of the anchor, then clamps the top edge to
 * the screen.
 */
#include "ui/window_placement.h"

#include <algorithm>

namespace ui {

QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available, int minimumWidth,
                  int gap) {
    // QRect::right() is left + width - 1, hence the + 1: an anchor at 100, 300 wide, with gap 8
    // gives 408.
    const int right = anchor.right() + 1 + gap;
    if (available.isEmpty()) {
        return {QPoint(right, anchor.top()), size};
    }
    const int screenEnd = available.right() + 1;
    const int roomRight = screenEnd - right;
    const int roomLeft = anchor.left() - gap - available.left();
    const bool rightRoomier = roomRight >= roomLeft;
    int width = size.width();
    int x = 0;
    if (width <= roomRight) {
        x = right;
    } else if (width <= roomLeft) {
        x = anchor.left() - gap - width;
    } else if (std::max(roomRight, roomLeft) >= minimumWidth) {
        // With 250 free on the right, 180 on the left and a minimum of 200, a width of 400 shrinks
        // to 250.
        width = std::max(roomRight, roomLeft);
        x = rightRoomier ? right : available.left();
    } else {
        x = rightRoomier ? std::max(available.left(), screenEnd - width) : available.left();
    }
    // For a window taller than the screen, max keeps the bounds of clamp in order and the top edge
    // in view.
    const int lowest = std::max(available.top(), available.bottom() + 1 - size.height());
    const int y = std::clamp(anchor.top(), available.top(), lowest);
    return {x, y, width, size.height()};
}

}  // namespace ui
