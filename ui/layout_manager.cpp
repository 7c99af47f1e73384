/*
 * Rescales a parent's child widgets from the geometry they had when registered, not from where the
 * last resize put them, so rounding does not build up over many resizes. Init comes first to fix
 * the reference size; AddControl then takes each widget's rectangle and Resize works from both.
 */
#include "ui/layout_manager.h"

#include <QWidget>

namespace ui {
void CLayoutManager::Init(QWidget* parent) {
    m_pParent = parent;
    m_nOrigWidth = parent->width();
    m_nOrigHeight = parent->height();
}

void CLayoutManager::AddControl(unsigned int id, QWidget* control, int leftMode, int rightMode,
                                int topMode, int bottomMode) {
    const QRect g = control->geometry();
    // Right and bottom are x + width and y + height, not QRect::right(), which is one less: x 10
    // and width 50 give 60, and Resize gets 50 back as right - left.
    const frontend::LayoutEntry entry{
        id,       {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()},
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
        const frontend::LayoutRect r =
            frontend::ComputeLayoutRect(registered.entry, cx, cy, m_nOrigWidth, m_nOrigHeight);
        registered.control->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    m_pParent->update();
}

}  // namespace ui
