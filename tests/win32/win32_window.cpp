/*
 * Finds windows of the current thread by caption and runs a test's callback on one once it
 * appears, then starts the test program. WhenWindowShows stores the callback in a single slot and
 * sets a timer; each tick looks for the caption until it is found. The slot holds one request, so
 * a later one replaces it.
 */
#include "tests/win32/win32_window.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace winui {

namespace {

struct Search {
    std::wstring_view caption;
    HWND found;
};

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
    // Stopped first, because inspect may pump messages and would otherwise meet the next tick. The
    // slot is emptied before the call too, so inspect can itself ask for another window.
    KillTimer(nullptr, timer);
    std::exchange(pending.inspect, {})(window);
}

}  // namespace

void WhenWindowShows(std::wstring caption, std::function<void(HWND)> inspect) {
    PendingInspection() = {std::move(caption), std::move(inspect)};
    // A timer without a window is served by whichever loop dispatches messages on this thread, a
    // message box's own included.
    SetTimer(nullptr, 0, 20, RunInspection);
}

}  // namespace winui

// The program's own start: common controls first, as the program does.
int main(int argc, char** argv) {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
