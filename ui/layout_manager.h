#pragma once
// Moves the main window's controls when its client area changes size.
//
// Each registered control keeps its rectangle as first laid out and one mode per edge; every
// Resize recomputes all rectangles from those, so repeated resizing never accumulates rounding.
// ComputeRect is the geometry alone, without Qt.

#include <QPointer>
#include <map>

class QWidget;

namespace ui {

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

class CLayoutManager {
public:
    // Remembers parent and its current client size as the initial size.
    void Init(QWidget* parent);

    // Registers control (a child of the parent) under id with its current geometry; a second
    // registration of an id replaces the first.
    void AddControl(unsigned int id, QWidget* control, int leftMode, int rightMode, int topMode,
                    int bottomMode);

    // Lays every registered control out for client size cx × cy and repaints the parent.
    // Does nothing when cx or cy is 0 (minimised), before Init, or with no initial size.
    // Controls deleted since their registration are skipped.
    void Resize(int cx, int cy) const;

    // The rectangle of one control for client size cx × cy, the initial client size being
    // origWidth × origHeight (both non-zero). Centring halves an odd change toward zero.
    static LayoutRect ComputeRect(const LayoutEntry& entry, int cx, int cy, int origWidth,
                                  int origHeight);

private:
    struct Registered {
        LayoutEntry entry;
        QPointer<QWidget> control;
    };

    QPointer<QWidget> m_pParent;
    int m_nOrigWidth = 0;
    int m_nOrigHeight = 0;
    std::map<unsigned int, Registered> m_entries;
};

}  // namespace ui
