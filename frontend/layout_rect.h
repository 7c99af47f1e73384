#pragma once
// Where a control goes when its window's client area changes size: the geometry alone, without
// any toolkit. Each control keeps its rectangle as first laid out and one mode per edge; the new
// rectangle is always computed from those, so repeated resizing never accumulates rounding.

namespace frontend {

// Edge modes. Any other value acts like LAYOUT_FIXED.
enum LayoutMode : int {
    LAYOUT_FIXED = 1,      // the edge keeps its coordinate
    LAYOUT_FOLLOW = 2,     // the edge moves by the whole change of the client size
    LAYOUT_KEEP_SIZE = 4,  // right/bottom: initial size from the new left/top; left/top: moves by
                           // half the change when the opposite edge keeps size too (centring),
                           // stays at the initial size back from a LAYOUT_SCALE far edge
    LAYOUT_SCALE = 8,      // the coordinate scales with the client size
};

struct LayoutRect {
    int left;
    int top;
    int right;   // exclusive
    int bottom;  // exclusive

    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct LayoutEntry {
    unsigned int id;
    LayoutRect rect;  // initial, in the parent's client coordinates
    int leftMode;
    int rightMode;
    int topMode;
    int bottomMode;
};

// The rectangle of one control for client size cx × cy, the initial client size being
// origWidth × origHeight (both non-zero). Centring halves an odd change toward zero.
LayoutRect ComputeLayoutRect(const LayoutEntry& entry, int cx, int cy, int origWidth,
                             int origHeight);

}  // namespace frontend
