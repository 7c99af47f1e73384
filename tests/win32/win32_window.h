#pragma once
// A fixture that creates the real Windows dialog and drives it through messages as the program's
// message loop would: keys are key messages for the focused window, run through the dialog's
// filter; clicks are mouse messages for the control. Warning boxes and beeps are recorded
// instead of shown; a box that a test did not take is a failure, not a hang.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/control_ids.h"
#include "files/session_file.h"
#include "tests/window_contract/contract_window.h"
#include "win32/calculator_dlg.h"
#include "win32/display_control.h"
#include "win32/history_window.h"
#include "win32/win32_view.h"

namespace winui {

using window_contract::Stroke;
using window_contract::Warning;

// Holds Shift and Ctrl down in the thread's key state, as the filter reads them, while it lives.
class CModifiers {
public:
    CModifiers(bool shift, bool ctrl) { Set(shift, ctrl); }
    ~CModifiers() { Set(false, false); }

private:
    static void Set(bool shift, bool ctrl) {
        BYTE state[256];
        GetKeyboardState(state);
        for (const int key : {VK_SHIFT, VK_LSHIFT}) {
            state[key] = shift ? 0x80 : 0;
        }
        for (const int key : {VK_CONTROL, VK_LCONTROL}) {
            state[key] = ctrl ? 0x80 : 0;
        }
        SetKeyboardState(state);
    }
};

// The Win32 window as the window contract drives it, and the messages of the window's own
// tests.
class Win32ContractWindow : public window_contract::ContractWindow {
public:
    Win32ContractWindow() : Win32ContractWindow(files::SessionFilePath()) {}
    // A window that keeps its session under dataFolder.
    explicit Win32ContractWindow(const std::filesystem::path& dataFolder)
        : Win32ContractWindow((dataFolder / "Quillaro" / "session").string()) {}

    bool Open() override;
    void Finish() override;
    calc::CCalculatorController& Controller() override { return dialog.Controller(); }

    // One queued message, as the program's loop handles it.
    void Deliver(MSG message) {
        if (!dialog.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Handles the thread's queued messages of kinds first to last; all of them by default.
    void Pump(UINT first = 0, UINT last = 0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
            Deliver(message);
        }
    }

    // Pumps until done() holds or timeoutMs pass; returns done().
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 60000);
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs) override {
        return PumpUntil(done, timeoutMs);
    }

    HWND Focused() const {
        HWND focus = GetFocus();
        return focus != nullptr ? focus : dialog.Window();
    }

    // A key press and release for the focused window. Only the key messages are handled at once
    // (the characters they make included): a job's result, which comes back as a posted message
    // of its own, waits for Pump.
    void Press(const Stroke& stroke) override;
    void Key(int virtualKey, bool shift = false, bool ctrl = false, bool alt = false) {
        Press({virtualKey, shift, ctrl, alt});
    }

    // A left click in the middle of window (a control by default).
    void ClickWindow(HWND window);
    void Click(int id) override { ClickWindow(dialog.Item(id)); }
    void Activate(int id) override { SendMessageW(dialog.Item(id), BM_CLICK, 0, 0); }
    void ClickDisplay() override { ClickWindow(dialog.Item(calc::IDC_DISPLAY)); }
    void RightClickDisplay() override;
    int MenusOpenedBy(const Stroke& stroke) override;
    // Choose the entry by its access key once the menu shows.
    std::optional<bool> ChooseFromMenu(const Stroke& stroke, std::string_view entry) override;
    std::optional<bool> ChooseFromDisplayMenu(std::string_view entry) override;
    std::optional<bool> ChooseFromMenuOpenedBy(const std::function<void()>& open,
                                               std::string_view entry);
    void Close() override { SendMessageW(dialog.Window(), WM_CLOSE, 0, 0); }
    void BringToFront() override {
        SetForegroundWindow(dialog.Window());
        SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    }

    bool IsOpen() override { return !dialog.IsEnded(); }
    std::string Title() override { return dialog.View().Title(); }
    bool HasControl(int id) override { return dialog.Item(id) != nullptr; }
    std::string Text(int id) override { return dialog.View().ItemText(id); }
    bool Enabled(int id) override { return IsWindowEnabled(dialog.Item(id)) != FALSE; }
    bool Visible(int id) override { return IsWindowVisible(dialog.Item(id)) != FALSE; }
    bool HasFocus(int id) override { return GetFocus() == dialog.Item(id); }
    bool HasAnyFocus() override { return GetFocus() != nullptr; }
    bool ShownPressed(int id) override {
        return (SendMessageW(dialog.Item(id), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    }
    bool WaitCursorShown() override;
    // The text the tooltip window asks the dialog for.
    std::string Tip(int id) override;

    const frontend::CDisplayModel& DisplayModel() override { return dialog.Display().Model(); }
    // The display's window text, which the system's accessibility proxy reads.
    std::string DisplayReading() override { return WindowText(dialog.Item(calc::IDC_DISPLAY)); }
    // Wheel messages go to the dialog, as the system sends them to the focused window's.
    void Wheel(int notches, bool ctrl) override;

    // The clipboard's CF_TEXT, or "(none)".
    std::string Clipboard() override;
    // Puts text and its zero on the clipboard as CF_TEXT; nullptr empties the clipboard.
    void SetClipboard(const char* text, std::size_t length);
    void SetClipboard(std::string_view text) override { SetClipboard(text.data(), text.size()); }
    void ClearClipboard() override { SetClipboard(nullptr, 0); }

    window_contract::Extent Size() override;
    // The control's rectangle in the dialog's client coordinates.
    RECT ControlRect(int id) const;
    window_contract::Box Rect(int id) override;
    void ResizeTo(window_contract::Extent size) override;
    void Maximize() override { Show(SW_MAXIMIZE); }
    void Restore() override { Show(SW_RESTORE); }
    void Show(int how) {
        ShowWindow(dialog.Window(), how);
        Pump();
    }

    bool HistoryExists() override { return dialog.History() != nullptr; }
    void ShowHistory() override { dialog.ShowHistory(); }
    bool HistoryVisible() override { return dialog.History()->IsVisible(); }
    int HistoryRowCount() override;
    std::vector<std::string> HistoryRow(int row) override {
        return dialog.History()->RowTexts(row);
    }
    bool HistoryDroppedLineShown() override;
    std::string HistoryPreviewLine() override;
    void HistoryCopyResult() override { HistoryButton(CHistoryWindow::IDC_COPY_RESULT); }
    void HistoryCopyEntry() override { HistoryButton(CHistoryWindow::IDC_COPY_ENTRY); }
    void HistoryPressPutBack() override { HistoryButton(CHistoryWindow::IDC_PUT_BACK); }
    void HistoryPutBack() override { dialog.History()->PutBack(); }
    bool HistoryPutBackEnabled() override { return HistoryEnabled(CHistoryWindow::IDC_PUT_BACK); }
    void HistorySave() override { HistoryButton(CHistoryWindow::IDC_SAVE_RESULT); }
    bool HistorySaveEnabled() override { return HistoryEnabled(CHistoryWindow::IDC_SAVE_RESULT); }
    void HistoryUpdateButtons() override { dialog.History()->UpdateButtons(); }
    void HistoryButton(int id) { SendMessageW(dialog.History()->Item(id), BM_CLICK, 0, 0); }
    bool HistoryEnabled(int id) { return IsWindowEnabled(dialog.History()->Item(id)) != FALSE; }

    void ChooseFilesAt(const std::filesystem::path& file) override;
    void SaveHistory() override { dialog.SaveHistoryAs(); }

    std::filesystem::path SessionFile() override { return m_sessionFile; }
    bool IsRememberingSession() override { return dialog.IsRememberingSession(); }
    void SetRememberSession(bool on) override { dialog.SetRememberSession(on); }
    bool IsAlwaysOnTop() override { return dialog.IsAlwaysOnTop(); }
    void SetAlwaysOnTop(bool on) override { dialog.SetAlwaysOnTop(on); }
    int FontPixels() override { return dialog.Display().FontPixels(); }
    void Zoom(int steps) override { dialog.Display().Zoom(steps); }

private:
    explicit Win32ContractWindow(std::string sessionFile)
        : m_sessionFile(sessionFile), dialog(GetModuleHandleW(nullptr), std::move(sessionFile)) {}

    std::filesystem::path m_sessionFile;

public:
    CCalculatorDlg dialog;
};

class Win32WindowTest : public testing::Test, public Win32ContractWindow {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { EndCase(); }
};

// Runs inspect once, on the interface thread, with the window of this thread that has the
// caption, as soon as one is there: from inside the modal loop of a message box or the About box,
// as a timer's callback.
void WhenWindowShows(std::wstring caption, std::function<void(HWND)> inspect);

// The top-level window of this thread with the caption, or nullptr.
HWND FindThreadWindow(std::wstring_view caption);

}  // namespace winui

// Rectangles compared and printed by the tests (beside RECT, so that lookup finds them).
inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
