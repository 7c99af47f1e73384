// The Win32 window's own while a job runs: the focus kept where keys arrive as key messages, and
// the display's running time. The busy state both windows share is in tests/window_contract/.

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

using Win32Busy = Win32WindowTest;

// The "!" button had the focus when it was disabled; the focus moved on, so that keys still
// arrive as key messages, not as system keys.
TEST_F(Win32Busy, DisabledFocusMovesToTheStatusLine) {
    Type("3000!");
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_STATUS_LINE));
}

TEST_F(Win32Busy, DisplayShowsTheRunningTimeWhileBusy) {
    Type("20000000!");
    ASSERT_TRUE(PumpUntil([this] { return dialog.Display().BusyText().has_value(); }, 5000));
    EXPECT_NE(dialog.Display().BusyText()->find(" s elapsed"), std::string::npos);
    Key(VK_ESCAPE);
    EXPECT_FALSE(dialog.Display().BusyText().has_value());
}

}  // namespace
}  // namespace winui
