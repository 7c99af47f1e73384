// The Win32 window's own while a job runs: the focus kept where keys arrive as key messages. The
// busy state both windows share is in tests/window_contract/.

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

}  // namespace
}  // namespace winui
