// The Win32 dialog's own sizes: minimised and restored, and moved to a screen of another density.
// Resizing as both windows do it is in tests/window_contract/.

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

using Win32Resize = Win32WindowTest;

TEST_F(Win32Resize, MinimisingMovesNothing) {
    const window_contract::Box display = Rect(calc::IDC_DISPLAY);
    const window_contract::Box equals = Rect(calc::IDC_EQUALS);
    Show(SW_MINIMIZE);
    EXPECT_EQ(Rect(calc::IDC_EQUALS), equals);
    Show(SW_RESTORE);
    EXPECT_EQ(Rect(calc::IDC_EQUALS), equals);
    EXPECT_EQ(Rect(calc::IDC_DISPLAY), display);
}

TEST_F(Win32Resize, MovedToAScreenOfTwiceTheDotsPerInch) {
    // Wine sends no such message; the system's own scaling of the dialog is not seen here.
    const window_contract::Extent initial = Size();
    const int lineHeight = dialog.Display().LineHeight();
    RECT suggested{};
    GetWindowRect(dialog.Window(), &suggested);
    SendMessageW(dialog.Window(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(dialog.MinimumTrackSize().cx, 2 * initial.width);
    EXPECT_EQ(dialog.MinimumTrackSize().cy, 2 * initial.height);
    EXPECT_GE(dialog.Display().LineHeight(), 2 * lineHeight - 2);
    // The layout starts again from where the controls are now.
    const window_contract::Box display = Rect(calc::IDC_DISPLAY);
    const window_contract::Box equals = Rect(calc::IDC_EQUALS);
    // Twice the size and more, as the new minimum allows.
    ResizeTo({2 * initial.width + 40, 2 * initial.height + 20});
    const int grown = Rect(calc::IDC_DISPLAY).right - display.right;
    EXPECT_EQ(grown, initial.width + 40);
    EXPECT_EQ(Rect(calc::IDC_EQUALS).left - equals.left, grown / 2);
    EXPECT_EQ(Rect(calc::IDC_EQUALS).bottom - equals.bottom, initial.height + 20);
}

}  // namespace
}  // namespace winui
