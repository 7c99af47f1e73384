#pragma once
// Moves the dialog's controls when its client area changes size: each registered control keeps
// its rectangle as the template placed it and one mode per edge (frontend/layout_rect.h); all of
// one resize's moves are made in one batch.

#include <windows.h>

#include <vector>

#include "frontend/layout_rect.h"

namespace winui {

class CWin32Layout {
public:
    // Remembers parent and its current client size as the initial size, and forgets every
    // control registered before.
    void Init(HWND parent);
    // Registers the parent's child control id with its current rectangle; ids the parent does
    // not have are ignored.
    void AddControl(int id, int leftMode, int rightMode, int topMode, int bottomMode);
    // Lays every registered control out for client size cx × cy and repaints the parent without
    // erasing it. Does nothing when cx or cy is 0 (minimised) or before Init.
    void Resize(int cx, int cy) const;

private:
    HWND m_hParent = nullptr;
    int m_nOrigWidth = 0;
    int m_nOrigHeight = 0;
    std::vector<frontend::LayoutEntry> m_entries;
};

}  // namespace winui
