#include "ui/window_placement.h"

#include <algorithm>

namespace ui {

QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& available, int gap) {
    const int right = anchor.right() + 1 + gap;
    const int left = anchor.left() - gap - size.width();
    if (available.isEmpty()) {
        return {QPoint(right, anchor.top()), size};
    }
    const int screenEnd = available.right() + 1;
    int x = 0;
    if (right + size.width() <= screenEnd) {
        x = right;
    } else if (left >= available.left()) {
        x = left;
    } else if (screenEnd - anchor.right() >= anchor.left() - available.left()) {
        x = std::max(available.left(), screenEnd - size.width());
    } else {
        x = available.left();
    }
    const int lowest = std::max(available.top(), available.bottom() + 1 - size.height());
    const int y = std::clamp(anchor.top(), available.top(), lowest);
    return {QPoint(x, y), size};
}

}  // namespace ui
