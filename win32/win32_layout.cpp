/*
 * Lays controls out from a snapshot, not from where they are now. Init takes the parent and its
 * size and must come before AddControl, which records each control's rectangle and has to run
 * while the parent still has that size. Resize only reads this state, so rounding does not build
 * up over many resizes.
 */
#include "win32/win32_layout.h"

namespace winui {

void CWin32Layout::Init(HWND parent) {
    RECT client{};
    GetClientRect(parent, &client);
    m_hParent = parent;
    m_nOrigWidth = client.right;
    m_nOrigHeight = client.bottom;
    m_entries.clear();
}

void CWin32Layout::AddControl(int id, int leftMode, int rightMode, int topMode, int bottomMode) {
    HWND control = GetDlgItem(m_hParent, id);
    if (control == nullptr) {
        return;
    }
    RECT rect{};
    GetWindowRect(control, &rect);
    // From screen to client coordinates; the 2 points are the rectangle's corners.
    MapWindowPoints(nullptr, m_hParent, reinterpret_cast<POINT*>(&rect), 2);
    m_entries.push_back({static_cast<unsigned int>(id),
                         {rect.left, rect.top, rect.right, rect.bottom},
                         leftMode,
                         rightMode,
                         topMode,
                         bottomMode});
}

void CWin32Layout::Resize(int cx, int cy) const {
    if (cx == 0 || cy == 0 || m_hParent == nullptr || m_nOrigWidth == 0 || m_nOrigHeight == 0) {
        return;
    }
    HDWP batch = BeginDeferWindowPos(static_cast<int>(m_entries.size()));
    for (const frontend::LayoutEntry& entry : m_entries) {
        const frontend::LayoutRect r =
            frontend::ComputeLayoutRect(entry, cx, cy, m_nOrigWidth, m_nOrigHeight);
        HWND control = GetDlgItem(m_hParent, static_cast<int>(entry.id));
        if (batch != nullptr && control != nullptr) {
            // Each call may return a different handle, so the latest is kept; null means the batch
            // failed and must be neither extended nor ended.
            batch = DeferWindowPos(batch, control, nullptr, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (batch != nullptr) {
        EndDeferWindowPos(batch);
    }
    InvalidateRect(m_hParent, nullptr, FALSE);
}

}  // namespace winui
