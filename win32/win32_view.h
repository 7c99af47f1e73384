#pragma once
// The calculator's view on the real Windows dialog: the display control, the labels, the
// precision field, the buttons and the window title, addressed by control id.
//
// Warnings are message boxes owned by the dialog, with a warning icon and OK only. Tests replace
// them (and the beep) by hooks, so that a box nobody expected is recorded instead of blocking
// (frontend/window_view.h).

#include <windows.h>

#include "frontend/window_view.h"

namespace winui {

class CDisplayControl;

class CWin32View : public frontend::CWindowView {
public:
    // dialog holds the controls by id; display is its IDC_DISPLAY.
    CWin32View(HWND dialog, CDisplayControl& display);

    // Ids the dialog does not have read as empty and ignore every call.
    std::string ItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    // A focused control that is disabled would leave no window with the focus, and keys would
    // then arrive as system keys that the filter passes: the focus goes to the status line first.
    void EnableItem(int id, bool enabled) override;
    // Back to the control whose disabling moved the focus, when there was one: after a job, a
    // screen reader names the key that started it, not the status line.
    void RestoreFocusAfterBusy() override;
    void FocusItem(int id) override;

    std::string Title() const override;
    void SetTitle(std::string_view title) override;

private:
    void SystemBeep() override;
    void SystemWarning(std::string_view text, std::string_view caption) override;

    HWND m_hDialog;
    int m_nFocusGivenUp = 0;  // the control whose disabling moved the focus, or 0
};

// The text of any window, in UTF-8.
std::string WindowText(HWND window);

}  // namespace winui
