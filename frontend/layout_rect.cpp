/*
 * Places a resized control by applying one rule per axis: left and right with the change in width,
 * top and bottom with the change in height. The near edge is settled first because a far edge that
 * keeps the size is measured from it; a scaled far edge may then move the near one again.
 */
#include "frontend/layout_rect.h"

namespace frontend {
namespace {

struct Span {
    int start;
    int end;
};

// One axis: the near edge (left or top) and the far edge (right or bottom).
Span ComputeSpan(Span initial, int nearMode, int farMode, int delta, double ratio) {
    const int size = initial.end - initial.start;
    Span result = initial;
    switch (nearMode) {
        case LAYOUT_FOLLOW:
            result.start = initial.start + delta;
            break;
        case LAYOUT_KEEP_SIZE:
            // With edges 10 and 30 and a delta of 15, the start moves by 7 to 17, and the far
            // switch puts the end at 37.
            if (farMode == LAYOUT_KEEP_SIZE) {
                result.start = initial.start + delta / 2;
            }
            break;
        case LAYOUT_SCALE:
            result.start = static_cast<int>(initial.start * ratio);
            break;
        default:
            break;
    }
    switch (farMode) {
        case LAYOUT_FOLLOW:
            result.end = initial.end + delta;
            break;
        case LAYOUT_KEEP_SIZE:
            result.end = result.start + size;
            break;
        case LAYOUT_SCALE:
            result.end = static_cast<int>(initial.end * ratio);
            // The near switch left the start alone, as it needs the scaled end: edges 10 and 30 at
            // ratio 1.5 give an end of 45 and a start of 25.
            if (nearMode == LAYOUT_KEEP_SIZE) {
                result.start = result.end - size;
            }
            break;
        default:
            break;
    }
    return result;
}

}  // namespace

LayoutRect ComputeLayoutRect(const LayoutEntry& entry, int cx, int cy, int origWidth,
                             int origHeight) {
    const LayoutRect& r = entry.rect;
    const Span x = ComputeSpan({r.left, r.right}, entry.leftMode, entry.rightMode, cx - origWidth,
                               static_cast<double>(cx) / origWidth);
    const Span y = ComputeSpan({r.top, r.bottom}, entry.topMode, entry.bottomMode, cy - origHeight,
                               static_cast<double>(cy) / origHeight);
    return {x.start, y.start, x.end, y.end};
}

}  // namespace frontend
