// The window while a job runs: the busy texts, the disabled keypad, the wait cursor, and only
// Escape (or closing) acting.

#include "calc/busy_state.h"
#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

// Starts a factorial by its key. Its result comes back only through the event loop, which
// nothing here runs, so the job is still current however fast it is.
void StartFactorial(ContractWindow& window) {
    window.Type("3000!");
    ASSERT_TRUE(window.Controller().IsJobRunning());
}

void ExpectKeypadEnabled(ContractWindow& window, bool enabled) {
    for (const int id : calc::BUSY_CONTROLS) {
        EXPECT_EQ(window.Enabled(id), enabled) << id;
    }
}

TEST_P(BusyContract, ShowsTheBusyStateAndEscapeAborts) {
    StartFactorial(*window);
    EXPECT_EQ(window->Title(), "Quillaro v1.04a - Working [hit ESC to abort]");
    EXPECT_EQ(window->Text(calc::IDC_STATUS_LINE), "If this takes too long, hit ESC to abort.");
    EXPECT_EQ(window->Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    EXPECT_TRUE(window->WaitCursorShown());
    ExpectKeypadEnabled(*window, false);

    window->Press({calc::KEY_ESCAPE});
    EXPECT_FALSE(window->Controller().IsJobRunning());
    EXPECT_EQ(window->Display(), "0.");
    EXPECT_EQ(window->Title(), "Quillaro v1.04a");
    EXPECT_TRUE(window->Text(calc::IDC_STATUS_LINE).ends_with("Mar 15 2005"));
    EXPECT_TRUE(window->Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    EXPECT_FALSE(window->WaitCursorShown());
    // The focus is back on the key that began the job, not on the status line.
    EXPECT_TRUE(window->HasFocus(calc::IDC_FACTORIAL));
    EXPECT_TRUE(window->IsOpen());
    ExpectKeypadEnabled(*window, true);

    // The abandoned job's result never arrives, and the keys work again.
    window->RunFor(200);
    EXPECT_EQ(window->Display(), "0.");
    window->Type("5!");
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_EQ(window->Display(), "120.");
}

TEST_P(BusyContract, OnlyEscapeActs) {
    StartFactorial(*window);
    window->SetClipboard("77");
    const Stroke keys[] = {
        {calc::KEY_5},
        {calc::KEY_BACKSPACE},
        {calc::KEY_DELETE},
        {calc::KEY_ENTER},
        {'V', false, true},
        {'X', false, true},
        {'S'},
        {'P'},
        {KEY_TAB},
        {KEY_F1},
        {calc::KEY_ESCAPE, false, false, true},  // with Alt: a system key, no abort
    };
    for (const Stroke& stroke : keys) {
        window->Press(stroke);
        EXPECT_TRUE(window->Controller().IsJobRunning()) << stroke.key;
        EXPECT_EQ(window->Display(), "3000.") << stroke.key;
    }
    // Mouse clicks on the disabled keypad do nothing either.
    window->Click(calc::IDC_RESET);
    EXPECT_TRUE(window->Controller().IsJobRunning());
    EXPECT_TRUE(window->IsOpen());
    window->Press({calc::KEY_ESCAPE, true});
    EXPECT_FALSE(window->Controller().IsJobRunning());
    EXPECT_EQ(window->TakeBeeps(), 0);
}

TEST_P(BusyContract, PiAboveItsBuiltInTextIsAJobThatEscapeAborts) {
    window->Click(calc::IDC_PRECISION);
    window->Press({calc::KEY_END});
    window->Press({calc::KEY_BACKSPACE});
    window->Press({calc::KEY_BACKSPACE});
    window->Type("1000000");
    window->Press({calc::KEY_ENTER});
    window->Click(calc::IDC_PI);
    ASSERT_TRUE(window->Controller().IsJobRunning());
    EXPECT_EQ(window->Title(), "Quillaro v1.04a - Working [hit ESC to abort]");
    ExpectKeypadEnabled(*window, false);
    window->Press({calc::KEY_ESCAPE});
    EXPECT_FALSE(window->Controller().IsJobRunning());
    EXPECT_EQ(window->Display(), "0.");
    ExpectKeypadEnabled(*window, true);

    window->Click(calc::IDC_PI);
    ASSERT_TRUE(window->WaitForJob());
    const std::string pi = window->Display();
    ASSERT_EQ(pi.size(), 1000002u);
    EXPECT_TRUE(pi.starts_with("3.14159265358979"));
    EXPECT_TRUE(pi.ends_with("5779458151"));  // decimals 999991 to 10^6
    EXPECT_TRUE(window->Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
}

TEST_P(BusyContract, FinishedJobRestoresTheWindow) {
    window->Type("12*3");
    window->Press({calc::KEY_ENTER});
    EXPECT_EQ(window->Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_EQ(window->Display(), "36.");
    EXPECT_EQ(window->Title(), "Quillaro v1.04a");
    EXPECT_TRUE(window->Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    // Enter pressed "=", which has the focus again.
    EXPECT_TRUE(window->HasFocus(calc::IDC_EQUALS));
    ExpectKeypadEnabled(*window, true);
}

// Where the focus was on no control that the busy state disables, it stays there.
TEST_P(BusyContract, FocusStaysOnTheStatusLineWhereItWas) {
    window->Controller().Paste("3000");
    window->Controller().OnFactorial();
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_TRUE(window->HasFocus(calc::IDC_STATUS_LINE));
}

TEST_P(BusyContract, ClosingWhileBusyAbortsAndASecondCloseEnds) {
    window->Type("3000");
    window->Click(calc::IDC_FACTORIAL);
    ASSERT_TRUE(window->Controller().IsJobRunning());
    window->Close();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->Controller().IsJobRunning());
    EXPECT_EQ(window->Display(), "0.");
    window->Close();
    EXPECT_FALSE(window->IsOpen());
}

TEST_P(BusyContract, MillionFactorialShowsItsFirstDigits) {
    window->Type("1000000!");
    ASSERT_TRUE(window->WaitForJob(120000));
    EXPECT_EQ(window->Display().size(), 5565709u + 1);
    EXPECT_TRUE(window->Display().starts_with("8263931688"));
    EXPECT_EQ(window->FirstVisibleLine(), 0);
}

}  // namespace
}  // namespace window_contract
