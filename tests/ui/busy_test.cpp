// The window while a job runs: the busy texts, the disabled keypad, and only Escape acting.

#include <QClipboard>

#include "calc/busy_state.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

class WindowBusy : public CalculatorWindowTest {
protected:
    // Starts a factorial. Nothing here runs the event loop, so the job is still current
    // however fast it is: its result comes back only through the event loop.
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
};

TEST_F(WindowBusy, ShowsTheBusyStateAndEscapeAborts) {
    StartFactorial();
    EXPECT_EQ(dialog.windowTitle(), "Quillaro v1.04a - Working [hit ESC to abort]");
    EXPECT_EQ(Text(calc::IDC_STATUS_LINE), "If this takes too long, hit ESC to abort.");
    EXPECT_EQ(Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ExpectKeypadEnabled(false);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(Display(), "0.");
    EXPECT_EQ(dialog.windowTitle(), "Quillaro v1.04a");
    EXPECT_TRUE(Text(calc::IDC_STATUS_LINE).ends_with("Mar 15 2005"));
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The focus is back on the key that began the job, not on the status line.
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_FACTORIAL));
    EXPECT_TRUE(dialog.isVisible());
    ExpectKeypadEnabled(true);

    // The abandoned job's result never arrives, and the keys work again.
    QTest::qWait(200);
    EXPECT_EQ(Display(), "0.");
    Type("5!");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "120.");
}

TEST_F(WindowBusy, OnlyEscapeActs) {
    StartFactorial();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_5, Qt::NoModifier},      {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_S, Qt::NoModifier},      {Qt::Key_P, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Escape, Qt::AltModifier},
    };
    QApplication::clipboard()->setText(QStringLiteral("77"));
    for (const auto& [key, modifiers] : keys) {
        Key(key, modifiers);
        EXPECT_TRUE(dialog.Controller().IsJobRunning()) << key;
        EXPECT_EQ(Display(), "3000.") << key;
    }
    // Mouse clicks on the disabled keypad do nothing either.
    Click(calc::IDC_RESET);
    EXPECT_TRUE(dialog.Controller().IsJobRunning());
    EXPECT_TRUE(dialog.isVisible());
    Key(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(WindowBusy, PiAboveItsBuiltInTextIsAJobThatEscapeAborts) {
    QTest::mouseClick(dialog.Item(calc::IDC_PRECISION), Qt::LeftButton);
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("1000000");
    Key(Qt::Key_Return);
    Click(calc::IDC_PI);
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(dialog.windowTitle(), "Quillaro v1.04a - Working [hit ESC to abort]");
    ExpectKeypadEnabled(false);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog.Controller().IsJobRunning());
    EXPECT_EQ(Display(), "0.");
    ExpectKeypadEnabled(true);

    Click(calc::IDC_PI);
    ASSERT_TRUE(WaitForJob());
    const std::string pi = Display();
    ASSERT_EQ(pi.size(), 1000002u);
    EXPECT_TRUE(pi.starts_with("3.14159265358979"));
    EXPECT_TRUE(pi.ends_with("5779458151"));  // decimals 999991 to 10^6
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
}

TEST_F(WindowBusy, FinishedJobRestoresTheWindow) {
    Type("12*3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "36.");
    EXPECT_EQ(dialog.windowTitle(), "Quillaro v1.04a");
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_EQUALS));
    ExpectKeypadEnabled(true);
}

// Where the focus was on no control that the busy state disables, it stays there.
TEST_F(WindowBusy, FocusStaysOnTheStatusLineWhereItWas) {
    dialog.Controller().Paste("3000");
    dialog.Controller().OnFactorial();
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_STATUS_LINE));
}

}  // namespace
}  // namespace ui
