#pragma once
// The calculator's view on the real window: the display widget, the labels, the precision field,
// the buttons and the window title, addressed by control id.
//
// Warnings are modal boxes owned by the window. Tests replace them (and the beep) by hooks so
// that a box nobody expected is recorded instead of blocking the test (frontend/window_view.h).

#include <QPointer>
#include <map>

#include "frontend/window_view.h"

class QWidget;

namespace ui {

class CDisplayWidget;

class CQtView : public frontend::CWindowView {
public:
    // window owns the title and the boxes; display is IDC_DISPLAY.
    CQtView(QWidget& window, CDisplayWidget& display);

    // Makes widget the item id. Items are labels, line edits or buttons; ids never added read
    // as empty and ignore every call.
    void AddItem(int id, QWidget* widget);
    QWidget* Item(int id) const;

    std::string ItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void EnableItem(int id, bool enabled) override;
    void FocusItem(int id) override;

    std::string Title() const override;
    void SetTitle(std::string_view title) override;

    // To the control that lost the focus by being disabled, when it is enabled again; else as
    // the default.
    void RestoreFocusAfterBusy() override;

private:
    void SystemBeep() override;
    void SystemWarning(std::string_view text, std::string_view caption) override;

    QWidget& m_window;
    std::map<int, QPointer<QWidget>> m_items;
    // The control that had the focus when it was disabled, to have it back after the busy
    // period (the one that began the job, say), so that the focus never lands elsewhere.
    QPointer<QWidget> m_pFocusTaken;
};

}  // namespace ui
