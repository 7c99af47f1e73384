#pragma once
// Moves the main window's controls when its client area changes size.
//
// Each registered control keeps its rectangle as first laid out and one mode per edge; every
// Resize recomputes all rectangles from those (frontend/layout_rect.h).

#include <QPointer>
#include <map>

#include "frontend/layout_rect.h"

class QWidget;

namespace ui {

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

private:
    struct Registered {
        frontend::LayoutEntry entry;
        QPointer<QWidget> control;
    };

    QPointer<QWidget> m_pParent;
    int m_nOrigWidth = 0;
    int m_nOrigHeight = 0;
    std::map<unsigned int, Registered> m_entries;
};

}  // namespace ui
