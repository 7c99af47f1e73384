/*
 * Turns a test's keys, clicks and wheel notches into window messages for the dialog and reads the
 * outcome back from its controls, tooltips and clipboard. Menus and message boxes run their own
 * message loops, so thread timers are set before the step that opens them, and their callbacks act
 * from inside that loop. Those callbacks take no user data: they share one pending inspection and
 * two file-scope pointers, which allows one use of each at a time. Waiting pumps the queue, since
 * job results and timers arrive there.
 */
#include "tests/win32/win32_window.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "win32/wide_string.h"
#include "win32/win32_view.h"

namespace winui {

namespace {

struct Search {
    std::wstring_view caption;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match wins. A caption longer than 255
// characters can't match, as the buffer cuts the window's text.
BOOL CALLBACK MatchCaption(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    if (search.caption == text) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindThreadWindow(std::wstring_view caption) {
    Search search{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

struct Inspection {
    std::wstring caption;
    std::function<void(HWND)> inspect;
};

// A timer callback has no room for a user pointer, so the inspection waits here. There is one
// slot: register another only once the earlier one has begun to run.
Inspection& PendingInspection() {
    static Inspection pending;
    return pending;
}

void CALLBACK RunInspection(HWND, UINT, UINT_PTR timer, DWORD) {
    Inspection& pending = PendingInspection();
    HWND window = FindThreadWindow(pending.caption);
    if (window == nullptr) {
        return;  // not yet: the timer comes again
    }
    // Stopped before inspect runs, because inspect may pump messages and the timer would come
    // again.
    KillTimer(nullptr, timer);
    // The slot is emptied before the call, so inspect can itself register the next inspection
    // without destroying the function that is running.
    std::exchange(pending.inspect, {})(window);
}

}  // namespace

void WhenWindowShows(std::wstring caption, std::function<void(HWND)> inspect) {
    PendingInspection() = {std::move(caption), std::move(inspect)};
    SetTimer(nullptr, 0, 20, RunInspection);
}

bool Win32ContractWindow::Open() {
    if (!dialog.Create()) {
        return false;
    }
    // The hooks keep this, so the fixture must not move or go away while the dialog can still call
    // them.
    dialog.View().SetWarningHook([this](std::string_view text, std::string_view caption) {
        warnings.push_back({std::string(text), std::string(caption)});
    });
    dialog.View().SetBeepHook([this] { ++beeps; });
    SetForegroundWindow(dialog.Window());
    Pump();
    return true;
}

void Win32ContractWindow::Finish() {
    if (!dialog.IsEnded()) {
        dialog.Controller().OnReset();
    }
}

bool Win32ContractWindow::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < end) {
        // The 10 ms limit lets done() be asked again even when no new message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    // Asked once more, so a condition met by the last pump counts even if the time has run out.
    return done();
}

void Win32ContractWindow::Press(const Stroke& stroke) {
    // Lives to the end of the method, so the characters pumped at the end still see Shift and Ctrl
    // held.
    const CModifiers modifiers(stroke.shift, stroke.ctrl);
    const auto virtualKey = static_cast<WPARAM>(stroke.key);
    const auto scan = static_cast<LPARAM>(MapVirtualKeyW(stroke.key, MAPVK_VK_TO_VSC)) << 16;
    const UINT down = stroke.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = stroke.alt ? WM_SYSKEYUP : WM_KEYUP;
    // The keypad's Enter is the extended form of Enter.
    const LPARAM flags = (stroke.alt ? LPARAM{1} << 29 : 0) | (stroke.pad ? LPARAM{1} << 24 : 0);
    // The low word is the repeat count, bits 16 to 23 the scan code, bit 24 the extended key and
    // bit 29 Alt. With scan code 0x1C, Alt and the keypad's Enter give 0x211C0001 for the press
    // and 0xE11C0001 for the release.
    Deliver({Focused(), down, virtualKey, scan | flags | 1, 0, {}});
    // The focus is read again because the press may have moved it. Bits 30 and 31 say that the key
    // was down and is now released.
    Deliver({Focused(), up, virtualKey, scan | flags | (LPARAM{3} << 30) | 1, 0, {}});
    Pump(WM_KEYFIRST, WM_KEYLAST);
}

void Win32ContractWindow::ClickWindow(HWND window) {
    // The system gives a disabled window no mouse input; delivered by hand, a disabled button
    // would still report its click.
    if (!IsWindowEnabled(window)) {
        return;
    }
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    Deliver({window, WM_LBUTTONDOWN, MK_LBUTTON, at, 0, {}});
    Deliver({window, WM_LBUTTONUP, 0, at, 0, {}});
    // Limited to key messages, so that a job's posted result stays queued and a test can look at
    // the busy state.
    Pump(WM_KEYFIRST, WM_KEYLAST);
}

void Win32ContractWindow::RightClickDisplay() {
    // A right click opens the window's menu, closed here as soon as it shows.
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (FindWindowW(L"#32768", nullptr) != nullptr) {
            KillTimer(nullptr, timer);
            EndMenu();
        }
    });
    // The timer has to be running by now: the menu's loop may hold Deliver until the menu closes.
    HWND display = dialog.Item(calc::IDC_DISPLAY);
    Deliver({display, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), 0, {}});
    Deliver({display, WM_RBUTTONUP, 0, MAKELPARAM(5, 5), 0, {}});
}

namespace {

// The menus opened while one is being counted, closed at once.
int* g_pMenusOpened = nullptr;

void CALLBACK CloseOpenedMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_pMenusOpened == nullptr) {
        KillTimer(nullptr, timer);
    } else if (FindWindowW(L"#32768", nullptr) != nullptr) {
        ++*g_pMenusOpened;
        EndMenu();
    }
}

}  // namespace

int Win32ContractWindow::MenusOpenedBy(const Stroke& stroke) {
    int opened = 0;
    g_pMenusOpened = &opened;
    SetTimer(nullptr, 0, 20, CloseOpenedMenu);
    Press(stroke);
    RunFor(200);
    // Cleared before opened goes out of scope; the next tick sees the null pointer and ends the
    // timer.
    g_pMenusOpened = nullptr;
    return opened;
}

void Win32ContractWindow::Wheel(int notches, bool ctrl) {
    RECT frame{};
    GetWindowRect(dialog.Item(calc::IDC_DISPLAY), &frame);
    // Wheel messages carry screen coordinates, unlike the button messages above.
    const LPARAM at = MAKELPARAM(frame.left + 5, frame.top + 5);
    const int delta = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    // One message for each notch: -3 sends three of -120, and 0 sends none.
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        SendMessageW(dialog.Window(), WM_MOUSEWHEEL, MAKEWPARAM(ctrl ? MK_CONTROL : 0, delta), at);
    }
}

namespace {

// The menu entry being chosen, and whether it was checked when its menu showed.
struct MenuChoice {
    std::wstring entry;
    bool shown = false;
    std::optional<bool> checked;
};
MenuChoice* g_pMenuChoice = nullptr;

void CALLBACK ChooseMenuEntry(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (g_pMenuChoice == nullptr || menu == nullptr) {
        if (g_pMenuChoice == nullptr) {
            KillTimer(nullptr, timer);
        }
        return;
    }
    KillTimer(nullptr, timer);
    MenuChoice& choice = *g_pMenuChoice;
    choice.shown = true;
    auto* items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    for (int item = 0; item < GetMenuItemCount(items); ++item) {
        wchar_t text[128] = L"";
        GetMenuStringW(items, static_cast<UINT>(item), text, 128, MF_BYPOSITION);
        // The part after a tab is the shortcut text and is left out. The raw text keeps its
        // ampersand, so the wanted entry must contain it too.
        if (std::wstring_view(text).substr(0, std::wstring_view(text).find(L'\t')) ==
            choice.entry) {
            choice.checked =
                (GetMenuState(items, static_cast<UINT>(item), MF_BYPOSITION) & MF_CHECKED) != 0;
        }
    }
    const std::size_t mark = choice.entry.find(L'&');
    // An unset checked means that no item matched. Without a match or an access key the menu is
    // closed, so its loop can't hang the test.
    if (!choice.checked || mark == std::wstring::npos || mark + 1 >= choice.entry.size()) {
        EndMenu();
        return;
    }
    // For "Always on &Top" the mark is at 10 and the character sent is 't'. It is posted so that
    // the menu's own loop handles it after this callback returns.
    PostMessageW(menu, WM_CHAR, towlower(choice.entry[mark + 1]), 0);
}

}  // namespace

std::optional<bool> Win32ContractWindow::ChooseFromMenu(const Stroke& stroke,
                                                        std::string_view entry) {
    return ChooseFromMenuOpenedBy([&] { Press(stroke); }, entry);
}

std::optional<bool> Win32ContractWindow::ChooseFromDisplayMenu(std::string_view entry) {
    return ChooseFromMenuOpenedBy(
        [this] {
            HWND display = dialog.Item(calc::IDC_DISPLAY);
            Deliver({display, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), 0, {}});
            Deliver({display, WM_RBUTTONUP, 0, MAKELPARAM(5, 5), 0, {}});
        },
        entry);
}

// Returns the check mark as it was before the choice, or nullopt if no menu showed or the entry
// wasn't in it. The timer starts before open(), which may not return until the menu has closed.
std::optional<bool> Win32ContractWindow::ChooseFromMenuOpenedBy(const std::function<void()>& open,
                                                                std::string_view entry) {
    MenuChoice choice;
    choice.entry = Widen(entry);
    g_pMenuChoice = &choice;
    SetTimer(nullptr, 0, 20, ChooseMenuEntry);
    open();
    EXPECT_TRUE(PumpUntil([&] { return choice.shown; }, 5000));
    RunFor(300);
    g_pMenuChoice = nullptr;
    return choice.checked;
}

bool Win32ContractWindow::WaitCursorShown() {
    // A window picks its cursor when it gets this message, so it is asked first. System cursors
    // are shared, which makes comparing the handles enough.
    SendMessageW(dialog.Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Window()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
}

std::string Win32ContractWindow::Tip(int id) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog.Window();
    tool.uId = reinterpret_cast<UINT_PTR>(dialog.Item(id));
    wchar_t text[80] = L"";
    tool.lpszText = text;
    if (!SendMessageW(dialog.Tooltips(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return {};
    }
    // The first call replaced the pointer with the marker for text on request, so the buffer is
    // put back before the text is fetched.
    tool.lpszText = text;
    SendMessageW(dialog.Tooltips(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return Narrow(text);
}

std::string Win32ContractWindow::Clipboard() {
    if (!OpenClipboard(dialog.Window())) {
        return "(not open)";
    }
    std::string text = "(none)";
    // The clipboard keeps ownership of the block: it is copied while the clipboard is open, then
    // unlocked but not freed.
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

void Win32ContractWindow::SetClipboard(const char* text, std::size_t length) {
    ASSERT_TRUE(OpenClipboard(dialog.Window()));
    // Also makes the dialog's window the owner, which placing data requires. For nullptr the work
    // ends here.
    EmptyClipboard();
    if (text != nullptr) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
        auto* data = static_cast<char*>(GlobalLock(block));
        std::memcpy(data, text, length);
        data[length] = '\0';
        GlobalUnlock(block);
        // The system owns the block from here on, so it must not be freed.
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

window_contract::Extent Win32ContractWindow::Size() {
    RECT now{};
    GetWindowRect(dialog.Window(), &now);
    return {now.right - now.left, now.bottom - now.top};
}

RECT Win32ContractWindow::ControlRect(int id) const {
    RECT rect{};
    GetWindowRect(dialog.Item(id), &rect);
    // Maps the rectangle as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, dialog.Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

window_contract::Box Win32ContractWindow::Rect(int id) {
    const RECT rect = ControlRect(id);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32ContractWindow::ResizeTo(window_contract::Extent size) {
    SetWindowPos(dialog.Window(), nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

// The history window must exist already, here and in the two methods below; HistoryExists tells.
int Win32ContractWindow::HistoryRowCount() {
    return static_cast<int>(
        ListView_GetItemCount(dialog.History()->Item(CHistoryWindow::IDC_LIST)));
}

bool Win32ContractWindow::HistoryDroppedLineShown() {
    return IsWindowVisible(dialog.History()->Item(CHistoryWindow::IDC_DROPPED)) != FALSE;
}

std::string Win32ContractWindow::HistoryPreviewLine() {
    return WindowText(dialog.History()->Item(CHistoryWindow::IDC_PREVIEW));
}

void Win32ContractWindow::ChooseFilesAt(const std::filesystem::path& file) {
    // The path is captured by value because the chooser runs after this call returns. Each kind of
    // request gets the same file.
    dialog.SetFileChooser(
        [this, name = file.wstring()](frontend::FileRequest, const std::wstring& suggested) {
            suggestedFile = Narrow(suggested);
            return name;
        });
}

}  // namespace winui

// The program's own start: common controls first, as the program does.
int main(int argc, char** argv) {
    // Registers the tooltip and list view classes, which must exist before a dialog creates such
    // windows.
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
