// The dialog while a job runs: the busy texts, the disabled keypad, the wait cursor, the focus
// kept on a window that can take keys, and only Escape (or closing) acting.

#include "calc/busy_state.h"
#include "tests/win32/win32_window.h"

namespace winui {
namespace {

class Win32Busy : public Win32WindowTest {
protected:
    // Starts a factorial by its key. Its result comes back only through a posted message, which
    // nothing here handles before a Pump, so the job is still current however fast it is.
    void StartFactorial() {
        Type("3000");
        Type("!");
        ASSERT_TRUE(dialog.Controller().IsJobRunning());
    }

    void ExpectKeypadEnabled(bool enabled) {
        for (const int id : calc::BUSY_CONTROLS) {
            EXPECT_EQ(Enabled(id), enabled) << id;
        }
    }

    bool WaitCursorShown() {
        SendMessageW(dialog.Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Window()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
    }
};

TEST_F(Win32Busy, ShowsTheBusyStateAndEscapeAborts) {
    StartFactorial();
    EXPECT_EQ(Title(), "Quillaro v1.04a - Working [hit ESC to abort]");
    EXPECT_EQ(Text(calc::IDC_STATUS_LINE), "If this takes too long, hit ESC to abort.");
    EXPECT_EQ(Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    EXPECT_TRUE(WaitCursorShown());
    ExpectKeypadEnabled(false);
    // The "!" button had the focus when it was disabled; the focus moved on, so that keys still
    // arrive as key messages, not as system keys.
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_STATUS_LINE));

    Key(VK_ESCAPE);
    EXPECT_FALSE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(Display(), "0.");
    EXPECT_EQ(Title(), "Quillaro v1.04a");
    EXPECT_TRUE(Text(calc::IDC_STATUS_LINE).ends_with("Mar 15 2005"));
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    EXPECT_FALSE(WaitCursorShown());
    // ... and back to "!" with the keypad.
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_FACTORIAL));
    EXPECT_FALSE(dialog.IsEnded());
    ExpectKeypadEnabled(true);

    // The abandoned job's result never arrives, and the keys work again.
    PumpFor(200);
    EXPECT_EQ(Display(), "0.");
    Type("5!");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "120.");
}

TEST_F(Win32Busy, DisplayShowsTheRunningTimeWhileBusy) {
    Type("20000000!");
    ASSERT_TRUE(PumpUntil([this] { return dialog.Display().BusyText().has_value(); }, 5000));
    EXPECT_NE(dialog.Display().BusyText()->find(" s elapsed"), std::string::npos);
    Key(VK_ESCAPE);
    EXPECT_FALSE(dialog.Display().BusyText().has_value());
}

TEST_F(Win32Busy, OnlyEscapeActs) {
    StartFactorial();
    const Stroke keys[] = {
        {'5'}, {VK_BACK}, {VK_DELETE}, {VK_RETURN}, {'V', false, true}, {'X', false, true},
        {'S'}, {'P'},     {VK_TAB},    {VK_F1},
    };
    for (const Stroke& stroke : keys) {
        Key(stroke.key, stroke.shift, stroke.ctrl);
        EXPECT_TRUE(dialog.Controller().IsJobRunning()) << stroke.key;
        EXPECT_EQ(Display(), "3000.") << stroke.key;
    }
    // Escape with Alt is a system key: it does not abort.
    Key(VK_ESCAPE, false, false, true);
    EXPECT_TRUE(dialog.Controller().IsJobRunning());
    Key(VK_ESCAPE, true);
    EXPECT_FALSE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(Win32Busy, ClosingWhileBusyAbortsAndASecondCloseEnds) {
    StartFactorial();
    SendMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_FALSE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(Display(), "0.");
    SendMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(dialog.IsEnded());
}

TEST_F(Win32Busy, FinishedJobRestoresTheWindow) {
    Type("12*3");
    Key(VK_RETURN);
    EXPECT_EQ(Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "36.");
    EXPECT_EQ(Title(), "Quillaro v1.04a");
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    // Enter pressed "=", which has the focus again.
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_EQUALS));
    ExpectKeypadEnabled(true);
}

TEST_F(Win32Busy, MillionFactorialShowsItsFirstDigits) {
    Type("1000000!");
    ASSERT_TRUE(WaitForJob(120000));
    EXPECT_EQ(Display().size(), 5565709u + 1);
    EXPECT_TRUE(Display().starts_with("8263931688"));
    EXPECT_EQ(dialog.Display().FirstVisibleLine(), 0);
}

}  // namespace
}  // namespace winui
