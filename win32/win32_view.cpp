#include "win32/win32_view.h"

#include <utility>

#include "calc/control_ids.h"
#include "win32/display_control.h"
#include "win32/wide_string.h"

namespace winui {

std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

CWin32View::~CWin32View() {
    // A view that goes while busy must not leave the wait cursor behind.
    if (m_nWaitCursor > 0) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
}

std::string CWin32View::DisplayText() const {
    return m_display.Text();
}

char CWin32View::DisplayCharAt(std::int64_t index) const {
    return m_display.Text()[static_cast<std::size_t>(index)];
}

calc::SharedText CWin32View::ShareDisplayText() const {
    std::shared_ptr<const std::string> text = m_display.ShareText();
    const std::string_view view(*text);
    return {std::move(text), view};
}

std::int64_t CWin32View::DisplayTextLength() const {
    return static_cast<std::int64_t>(m_display.Text().size());
}

void CWin32View::SetDisplayText(std::string text) {
    m_display.SetText(std::move(text));
}

void CWin32View::SetDisplayText(std::shared_ptr<std::string> text) {
    m_display.SetText(std::move(text));
}

void CWin32View::SelectDisplay(std::int64_t start, std::int64_t end) {
    m_display.Select(start, end);
}

void CWin32View::ScrollDisplayCaret() {
    m_display.ScrollCaret();
}

void CWin32View::ReplaceDisplaySelection(std::string_view text) {
    m_display.ReplaceSelection(text);
}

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

void CWin32View::Beep() {
    if (m_beepHook) {
        m_beepHook();
    } else {
        MessageBeep(MB_OK);
    }
}

void CWin32View::ShowWarning(std::string_view text, std::string_view caption) {
    if (m_warningHook) {
        m_warningHook(text, caption);
        return;
    }
    MessageBoxW(m_hDialog, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONWARNING);
}

void CWin32View::BusyChanged(bool busy) {
    if (m_busyHook) {
        m_busyHook(busy);
    }
}

void CWin32View::BeginWaitCursor() {
    ++m_nWaitCursor;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void CWin32View::EndWaitCursor() {
    if (m_nWaitCursor == 0) {
        return;
    }
    if (--m_nWaitCursor == 0) {
        // The window under the pointer sets its own cursor again at the next move.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
}

}  // namespace winui
