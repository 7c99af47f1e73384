/*
 * Carries out the view's calls on the dialog's controls, looked up by id each time, with texts
 * converted between UTF-8 and UTF-16. What changes here between calls is the note of a lost focus:
 * EnableItem writes it when it disables the focused control, and RestoreFocusAfterBusy uses it up,
 * so the controls must be enabled again before that runs.
 */
#include "win32/win32_view.h"

#include <utility>

#include "calc/control_ids.h"
#include "win32/display_control.h"
#include "win32/wide_string.h"

namespace winui {

std::string WindowText(HWND window) {
    // The reported length leaves out the terminating zero, which needs room too; the call returns
    // the count without it, so for "123" a buffer of 4 shrinks to 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

CWin32View::CWin32View(HWND dialog, CDisplayControl& display)
    : CWindowView(
          display.Model(),
          // The window under the pointer sets its own cursor again at the next move;
          // meanwhile the dialog keeps the wait cursor (IsWaitCursorShown).
          [](bool shown) { SetCursor(LoadCursorW(nullptr, shown ? IDC_WAIT : IDC_ARROW)); }),
      m_hDialog(dialog) {}

std::string CWin32View::ItemText(int id) const {
    HWND item = GetDlgItem(m_hDialog, id);
    return item == nullptr ? std::string() : WindowText(item);
}

void CWin32View::SetItemText(int id, std::string_view text) {
    if (HWND item = GetDlgItem(m_hDialog, id)) {
        SetWindowTextW(item, Widen(text).c_str());
    }
}

void CWin32View::EnableItem(int id, bool enabled) {
    HWND item = GetDlgItem(m_hDialog, id);
    if (item == nullptr) {
        return;
    }
    if (!enabled && GetFocus() == item) {
        m_nFocusGivenUp = id;
        FocusItem(calc::IDC_STATUS_LINE);
    }
    EnableWindow(item, enabled ? TRUE : FALSE);
}

void CWin32View::RestoreFocusAfterBusy() {
    // Taking the id also clears it, so a later call cannot go back to a control from an earlier
    // job.
    HWND item = GetDlgItem(m_hDialog, std::exchange(m_nFocusGivenUp, 0));
    if (item != nullptr && IsWindowEnabled(item)) {
        SetFocus(item);
    } else {
        FocusItem(calc::IDC_STATUS_LINE);
    }
}

void CWin32View::FocusItem(int id) {
    if (HWND item = GetDlgItem(m_hDialog, id)) {
        SetFocus(item);
    }
}

std::string CWin32View::Title() const {
    return WindowText(m_hDialog);
}

void CWin32View::SetTitle(std::string_view title) {
    SetWindowTextW(m_hDialog, Widen(title).c_str());
}

void CWin32View::SystemBeep() {
    MessageBeep(MB_OK);
}

void CWin32View::SystemWarning(std::string_view text, std::string_view caption) {
    // The box runs its own message loop until it is closed, so the dialog's handlers can run
    // before this returns.
    MessageBoxW(m_hDialog, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace winui
