#include "ui/layout_manager.h"

#include <QWidget>

namespace ui {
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

LayoutRect CLayoutManager::ComputeRect(const LayoutEntry& entry, int cx, int cy, int origWidth,
                                       int origHeight) {
    const LayoutRect& r = entry.rect;
    const Span x = ComputeSpan({r.left, r.right}, entry.leftMode, entry.rightMode, cx - origWidth,
                               static_cast<double>(cx) / origWidth);
    const Span y = ComputeSpan({r.top, r.bottom}, entry.topMode, entry.bottomMode, cy - origHeight,
                               static_cast<double>(cy) / origHeight);
    return {x.start, y.start, x.end, y.end};
}

void CLayoutManager::Init(QWidget* parent) {
    m_pParent = parent;
    m_nOrigWidth = parent->width();
    m_nOrigHeight = parent->height();
}

void CLayoutManager::AddControl(unsigned int id, QWidget* control, int leftMode, int rightMode,
                                int topMode, int bottomMode) {
    const QRect g = control->geometry();
    const LayoutEntry entry{id,       {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()},
                            leftMode, rightMode,
                            topMode,  bottomMode};
    m_entries.insert_or_assign(id, Registered{entry, control});
}

void CLayoutManager::Resize(int cx, int cy) const {
    if (cx == 0 || cy == 0 || !m_pParent || m_nOrigWidth == 0 || m_nOrigHeight == 0) {
        return;
    }
    for (const auto& [id, registered] : m_entries) {
        if (!registered.control) {
            continue;
        }
        const LayoutRect r = ComputeRect(registered.entry, cx, cy, m_nOrigWidth, m_nOrigHeight);
        registered.control->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    m_pParent->update();
}

}  // namespace ui
