// The Win32 window's system keys; the keys both windows share are in tests/window_contract/.

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

using Win32Keys = Win32WindowTest;

TEST_F(Win32Keys, AltF4ClosesTheIdleWindow) {
    Key(VK_F4, false, false, true);
    RunFor(100);
    EXPECT_TRUE(dialog.IsEnded());
}

}  // namespace
}  // namespace winui
