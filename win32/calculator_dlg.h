#pragma once
// The main window on Windows: a modeless dialog made from the calculator's template, driven by
// the calculator controller.
//
// Every queued message for the dialog or one of its controls passes through PreTranslateMessage
// before the dialog manager sees it: the keyboard filter (frontend/keyboard_filter.h) turns keys
// into button presses or clipboard commands, keeps the display from taking the focus, and lets
// only Escape act while a job runs. The window cannot be made smaller than it was created; the
// display takes any extra room and the keypad stays centred. Closing while a job runs aborts the
// job and keeps the window open. The window menu and the context menu open the About box; the
// context menu (right click, also on the display; the context-menu key, Shift+F10) copies,
// pastes, saves and opens numbers (also Ctrl+S, Ctrl+O), saves the History, opens the History
// window (also Ctrl+H), sets the window always on top for the session and closes it; a file
// dropped on the window is opened. Page Up, Page Down,
// Ctrl+Home and Ctrl+End move through the display.
// While busy, the display shows the running time and, when the job can tell, its share done.

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "frontend/file_commands.h"
#include "frontend/filter_operations.h"
#include "frontend/keyboard_filter.h"
#include "frontend/menu_window.h"
#include "frontend/session_keeper.h"
#include "frontend/window_shortcuts.h"
#include "win32/win32_dispatcher.h"
#include "win32/win32_layout.h"
#include "win32/win32_view.h"

namespace winui {

class CDisplayControl;
class CHistoryWindow;

// The window menu's command that opens the About box (its low four bits are free for the
// system's use).
inline constexpr UINT IDM_ABOUT = 0x0010;
// The context menu's other entries: IDM_MENU_FIRST plus their place in frontend::CONTEXT_MENU.
inline constexpr UINT IDM_MENU_FIRST = 0x0100;
// The context menu's command id of an entry (frontend::CONTEXT_MENU).
constexpr UINT MenuCommandId(frontend::MenuCommand command) {
    for (std::size_t i = 0; i < frontend::CONTEXT_MENU.size(); ++i) {
        if (frontend::CONTEXT_MENU[i].command == command) {
            return IDM_MENU_FIRST + static_cast<UINT>(i);
        }
    }
    return 0;
}
inline constexpr UINT IDM_ALWAYS_ON_TOP = MenuCommandId(frontend::MenuCommand::AlwaysOnTop);

class CCalculatorDlg : public frontend::IShortcutWindow {
public:
    // instance holds the icon resource; sessionPath is where a kept session lives (a test's own
    // folder; the user's data folder for the program).
    explicit CCalculatorDlg(HINSTANCE instance, std::string sessionPath = files::SessionFilePath());
    // Destroys the window if it is still there.
    ~CCalculatorDlg() override;
    CCalculatorDlg(const CCalculatorDlg&) = delete;
    CCalculatorDlg& operator=(const CCalculatorDlg&) = delete;

    // Creates and shows the window; false when it cannot be created.
    bool Create();
    // Runs the thread's messages through PreTranslateMessage until the window has ended.
    void RunMessageLoop();
    // The filter for one queued message. Returns true when the message has been consumed (by
    // the filter or by the dialog manager); false when the caller is to translate and dispatch
    // it (messages for other windows, and every message while a job runs).
    bool PreTranslateMessage(MSG& message);

    // Copies the display to the clipboard; reports a failure in a warning box.
    void CopyToClipboard() override;
    // Hands the clipboard's text to the calculator, which takes or refuses it.
    void PasteFromClipboard() override;
    // Presses button id as the keyboard does: it takes the focus, shows a press and clicks.
    // A disabled or unknown button does nothing.
    void PressButton(int id);
    // Runs the About box modally.
    void ShowAbout() override;
    void SetAlwaysOnTop(bool onTop) override;
    bool IsAlwaysOnTop() const override;
    void Quit() override;
    // Keeps the session for the next start (frontend/session_keeper.h), or stops keeping it.
    void SetRememberSession(bool on) override;
    bool IsRememberingSession() const override { return m_session.IsOn(); }
    // Shows the History window, made on first use.
    void ShowHistory() override;
    void OpenContextMenuOverDisplay() override { OnContextMenu(-1); }
    frontend::CDisplayModel& DisplayModel() override;

    // The file commands: each asks for a file in the system's dialog, then saves or opens it as
    // a job (frontend/file_commands.h). Nothing happens while a job runs or when none is chosen.
    void SaveNumberAs() override;
    void OpenNumber() override;
    void SaveHistoryAs() override;
    // Asks for a file: suggested is a name to save under; an empty result means none was chosen.
    using FileChooser =
        std::function<std::wstring(frontend::FileRequest request, const std::wstring& suggested)>;
    // For tests: replaces the system's file dialog.
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The History window, or nullptr before its first use.
    CHistoryWindow* History() const { return m_pHistory.get(); }

    // The window has been closed (or never created).
    bool IsEnded() const { return m_hWnd == nullptr; }
    HWND Window() const { return m_hWnd; }
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    HWND Tooltips() const { return m_hTooltips; }
    // For tests; valid while the window exists.
    CDisplayControl& Display() const { return *m_pDisplay; }
    CWin32View& View() const { return *m_pView; }
    calc::CCalculatorController& Controller() const { return *m_pController; }
    SIZE MinimumTrackSize() const { return {m_nMinTrackWidth, m_nMinTrackHeight}; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND window);
    void OnCommand(int id, int code, HWND control);
    // The close button, the window menu's Close and Alt+F4: abort a running job instead.
    void OnCancel();
    // At the pointer's screen position, or (-1 from the keyboard) over the display.
    void OnContextMenu(LPARAM position);
    std::wstring ChooseFile(frontend::FileRequest request, const std::wstring& suggested);
    bool CanRunCommand() const;
    files::SessionState Session() const;
    void ApplyWindowSession(const files::SessionState& state);
    // A file dropped from the shell is opened as Open Number opens it.
    void OnDropFiles(HDROP drop);
    void BusyChanged(bool busy);
    void ShowBusyReadout();
    void OnDestroy();
    void SetIcons();
    // Moves the "Last operation:" value a gap away from its caption's text.
    void SpaceLastOperation();
    void RegisterLayout();
    // For m_nDpi; replaces the font it had.
    void CreateDisplayFont();
    // Moved to a screen of other dots per inch: the minimum size scales at once, the display's
    // font and the layout's rectangles after the system has scaled the dialog.
    void OnDpiChanged(UINT dpi);
    void OnRescaled();
    // Lets a size below the minimum pass (a window manager's), then grows back to the minimum.
    INT_PTR OnWindowPosChanging(const WINDOWPOS& position);
    void Regrow();
    frontend::Target TargetOf(HWND window) const;
    // Sets the dialog procedure's result of a handled message.
    INT_PTR Result(LRESULT result);

    HINSTANCE m_hInstance;
    HWND m_hWnd = nullptr;
    HWND m_hTooltips = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    HFONT m_fontDisplay = nullptr;
    std::wstring m_displayFace;  // chosen on first use
    std::vector<WORD> m_template;
    CWin32Dispatcher m_dispatcher;
    CWin32Layout m_layout;
    int m_nMinTrackWidth = 0;
    int m_nMinTrackHeight = 0;
    FileChooser m_chooseFile;
    frontend::CSessionKeeper m_session;
    UINT m_nDpi = 96;  // the window's dots per inch, which the display's font is made for
    CDisplayControl* m_pDisplay = nullptr;  // owned by its window
    std::unique_ptr<CWin32View> m_pView;
    // Last, so that it goes first: its job runner stops the worker before the view goes.
    std::unique_ptr<calc::CCalculatorController> m_pController;
    // Shows the controller's history, so it goes before the controller.
    std::unique_ptr<CHistoryWindow> m_pHistory;
};

}  // namespace winui
