#pragma once
// A fixture that creates the real Windows dialog and drives it through messages as the program's
// message loop would: keys are key messages for the focused window, run through the dialog's
// filter; clicks are mouse messages for the control. Warning boxes and beeps are recorded
// instead of shown; a box that a test did not take is a failure, not a hang.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "calc/control_ids.h"
#include "win32/calculator_dlg.h"
#include "win32/display_control.h"

namespace winui {

struct Warning {
    std::string text;
    std::string caption;
    bool operator==(const Warning&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Warning& warning) {
    return out << warning.caption << ": " << warning.text;
}

// A key with the modifiers held for it.
struct Stroke {
    int key;
    bool shift = false;
    bool ctrl = false;
};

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

class Win32WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        dialog.View().SetWarningHook([this](std::string_view text, std::string_view caption) {
            warnings.push_back({std::string(text), std::string(caption)});
        });
        dialog.View().SetBeepHook([this] { ++beeps; });
        SetForegroundWindow(dialog.Window());
        Pump();
    }

    void TearDown() override {
        EXPECT_TRUE(warnings.empty()) << "unexpected box " << warnings.front();
        // A job still running would finish into a window that is going.
        if (!dialog.IsEnded()) {
            dialog.Controller().OnReset();
        }
    }

    // The warnings since the last call.
    std::vector<Warning> TakeWarnings() { return std::exchange(warnings, {}); }
    int TakeBeeps() { return std::exchange(beeps, 0); }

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
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done() && std::chrono::steady_clock::now() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
        return done();
    }

    // Pumps everything for ms milliseconds.
    void PumpFor(int ms) {
        PumpUntil([] { return false; }, ms);
    }

    HWND Focused() const {
        HWND focus = GetFocus();
        return focus != nullptr ? focus : dialog.Window();
    }

    // A key press and release for the focused window. Only the key messages are handled at once
    // (the characters they make included): a job's result, which comes back as a posted message
    // of its own, waits for Pump.
    void Key(int virtualKey, bool shift = false, bool ctrl = false, bool alt = false) {
        const CModifiers modifiers(shift, ctrl);
        const auto scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
        const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
        const LPARAM altBit = alt ? (1 << 29) : 0;
        Deliver({Focused(), down, static_cast<WPARAM>(virtualKey), scan | altBit | 1, 0, {}});
        Deliver({Focused(),
                 up,
                 static_cast<WPARAM>(virtualKey),
                 scan | altBit | (LPARAM{3} << 30) | 1,
                 0,
                 {}});
        Pump(WM_KEYFIRST, WM_KEYLAST);
    }

    // Types text on a US layout: digits, ".", "=", "+", "-", "*", "/", "!", "%", "^", letters.
    void Type(std::string_view text) {
        for (const char ch : text) {
            switch (ch) {
                case '*':
                    Key('8', true);
                    break;
                case '!':
                    Key('1', true);
                    break;
                case '%':
                    Key('5', true);
                    break;
                case '^':
                    Key('6', true);
                    break;
                case '+':
                    Key(VK_OEM_PLUS, true);
                    break;
                case '=':
                    Key(VK_OEM_PLUS);
                    break;
                case '-':
                    Key(VK_OEM_MINUS);
                    break;
                case '.':
                    Key(VK_OEM_PERIOD);
                    break;
                case '/':
                    Key(VK_OEM_2);
                    break;
                default:
                    Key(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
                    break;
            }
        }
    }

    // A left click in the middle of window (a control by default).
    void ClickWindow(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
        Deliver({window, WM_LBUTTONDOWN, MK_LBUTTON, at, 0, {}});
        Deliver({window, WM_LBUTTONUP, 0, at, 0, {}});
        Pump(WM_KEYFIRST, WM_KEYLAST);
    }
    void Click(int id) { ClickWindow(dialog.Item(id)); }

    // The clipboard's CF_TEXT, or "(none)".
    std::string Clipboard() const {
        if (!OpenClipboard(dialog.Window())) {
            return "(not open)";
        }
        std::string text = "(none)";
        if (HANDLE block = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return text;
    }

    std::string Display() const { return dialog.Display().Text(); }
    std::string Text(int id) const { return dialog.View().ItemText(id); }
    std::string Title() const { return dialog.View().Title(); }
    bool Enabled(int id) const { return IsWindowEnabled(dialog.Item(id)) != FALSE; }

    // Pumps until the running job has finished and its result is shown.
    bool WaitForJob(int timeoutMs = 60000) {
        return PumpUntil([this] { return !dialog.Controller().IsJobRunning(); }, timeoutMs);
    }

    // The control's rectangle in the dialog's client coordinates.
    RECT Rect(int id) const {
        RECT rect{};
        GetWindowRect(dialog.Item(id), &rect);
        MapWindowPoints(nullptr, dialog.Window(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    CCalculatorDlg dialog{GetModuleHandleW(nullptr)};
    std::vector<Warning> warnings;
    int beeps = 0;
};

// Runs inspect once, on the interface thread, with the window of this thread that has the
// caption, as soon as one is there: from inside the modal loop of a message box or the About box,
// as a timer's callback.
void WhenWindowShows(std::wstring caption, std::function<void(HWND)> inspect);

// The top-level window of this thread with the caption, or nullptr.
HWND FindThreadWindow(std::wstring_view caption);

inline RECT Offset(RECT rect, int dx, int dy) {
    OffsetRect(&rect, dx, dy);
    return rect;
}

}  // namespace winui

// Rectangles compared and printed by the tests (beside RECT, so that lookup finds them).
inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
