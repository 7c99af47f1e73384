#pragma once
// The calculator's view on the real Windows dialog: the display control, the labels, the
// precision field, the buttons and the window title, addressed by control id.
//
// Warnings are message boxes owned by the dialog, with a warning icon and OK only. Tests replace
// them (and the beep) by hooks, so that a box nobody expected is recorded instead of blocking.

#include <windows.h>

#include <functional>

#include "calc/view.h"

namespace winui {

class CDisplayControl;

class CWin32View : public calc::IView {
public:
    using WarningHook = std::function<void(std::string_view text, std::string_view caption)>;
    using BeepHook = std::function<void()>;
    using BusyHook = std::function<void(bool busy)>;

    // dialog holds the controls by id; display is its IDC_DISPLAY.
    CWin32View(HWND dialog, CDisplayControl& display) : m_hDialog(dialog), m_display(display) {}
    ~CWin32View() override;

    std::string DisplayText() const override;
    char DisplayCharAt(std::int64_t index) const override;
    std::int64_t DisplayTextLength() const override;
    calc::SharedText ShareDisplayText() const override;
    void SetDisplayText(std::string text) override;
    void SetDisplayText(std::shared_ptr<std::string> text) override;
    void SelectDisplay(std::int64_t start, std::int64_t end) override;
    void ScrollDisplayCaret() override;
    void ReplaceDisplaySelection(std::string_view text) override;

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

    void Beep() override;
    void ShowWarning(std::string_view text, std::string_view caption) override;
    // Balanced: the wait cursor shows until every Begin has had its End.
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool IsWaitCursorShown() const { return m_nWaitCursor > 0; }
    // Passed on to the hook: the window shows the running time while busy.
    void BusyChanged(bool busy) override;

    // An empty hook restores the real box or beep.
    void SetWarningHook(WarningHook hook) { m_warningHook = std::move(hook); }
    void SetBeepHook(BeepHook hook) { m_beepHook = std::move(hook); }
    void SetBusyHook(BusyHook hook) { m_busyHook = std::move(hook); }

private:
    HWND m_hDialog;
    CDisplayControl& m_display;
    WarningHook m_warningHook;
    BeepHook m_beepHook;
    BusyHook m_busyHook;
    int m_nWaitCursor = 0;
    int m_nFocusGivenUp = 0;  // the control whose disabling moved the focus, or 0
};

// The text of any window, in UTF-8.
std::string WindowText(HWND window);

}  // namespace winui
