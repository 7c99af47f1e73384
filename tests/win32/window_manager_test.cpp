// The window's stacking and size, which a window manager may change behind its back: run both
// with Wine drawing the frames and under a window manager (win32_window_managed).

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

class Win32Frame : public Win32WindowTest {
protected:
    // Opens the context menu from the keyboard and chooses "Always on Top" by its mnemonic;
    // returns whether the entry was checked when the menu showed.
    bool ToggleAlwaysOnTopFromTheMenu() {
        static bool chosen;
        static bool checked;
        chosen = false;
        SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
            if (HWND menu = FindWindowW(L"#32768", nullptr)) {
                KillTimer(nullptr, timer);
                auto* items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
                checked = (GetMenuState(items, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND) & MF_CHECKED) != 0;
                chosen = true;
                PostMessageW(menu, WM_CHAR, 't', 0);
            }
        });
        Key(VK_F10, true);
        EXPECT_TRUE(PumpUntil([] { return chosen; }, 5000));
        RunFor(300);
        return checked;
    }
};

TEST_F(Win32Frame, AlwaysOnTopFromTheMenuTogglesAndTheCheckMarkFollows) {
    EXPECT_FALSE(ToggleAlwaysOnTopFromTheMenu());
    EXPECT_TRUE(dialog.IsAlwaysOnTop());
    EXPECT_TRUE(ToggleAlwaysOnTopFromTheMenu());
    EXPECT_FALSE(dialog.IsAlwaysOnTop());
    EXPECT_FALSE(ToggleAlwaysOnTopFromTheMenu());
    EXPECT_TRUE(dialog.IsAlwaysOnTop());
    EXPECT_EQ(Display(), "0.");
}

}  // namespace
}  // namespace winui
