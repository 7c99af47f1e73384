// The window as a whole: start-up, tips, clicks, refusals, hidden buttons and closing.

#include "frontend/tooltips.h"
#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

// Only the end of the status line is compared, so the text before the date is left open. A pending
// operation of 0 means that no operator waits for its second operand.
TEST_P(LifeContract, StartsUpWithTitleStatusPrecisionAndZero) {
    EXPECT_EQ(window->Title(), "Quillaro v1.04a");
    EXPECT_TRUE(window->Text(calc::IDC_STATUS_LINE).ends_with("  -  Mar 15 2005"));
    EXPECT_EQ(window->Text(calc::IDC_PRECISION), "50");
    EXPECT_EQ(window->Display(), "0.");
    EXPECT_EQ(window->Text(calc::IDC_LAST_OP_VALUE), "");
    EXPECT_EQ(window->Text(calc::IDC_LAST_OP_LABEL), "Last operation:");
    EXPECT_EQ(window->Controller().PendingOp(), 0);
    EXPECT_TRUE(window->HasFocus(calc::IDC_STATUS_LINE));
}

TEST_P(LifeContract, EveryControlShowsTheTipOfTheTable) {
    // Walks the whole id range from the display to the precision label; ids without a control in
    // this window are skipped.
    for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
        if (window->HasControl(id)) {
            EXPECT_EQ(window->Tip(id), frontend::TooltipText(id)) << id;
        }
    }
}

TEST_P(LifeContract, ClicksComputeAndReportTheTime) {
    for (const int id : {calc::IDC_DIGIT5, calc::IDC_ADD, calc::IDC_DIGIT3, calc::IDC_EQUALS}) {
        window->Click(id);
    }
    // The equals click may leave a job running, so the result 5 + 3 = 8 is read only once it has
    // ended; a failed wait stops the case here.
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_EQ(window->Display(), "8.");
    EXPECT_TRUE(window->Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    EXPECT_EQ(window->Title(), "Quillaro v1.04a");
    // A clicked button keeps the focus, and keys still act as calculator keys.
    window->Click(calc::IDC_DIGIT7);
    EXPECT_TRUE(window->HasFocus(calc::IDC_DIGIT7));
    window->Type("2");
    // The 7 starts a new number after the result, and the typed 2 joins it although a button has
    // the focus: 72, not 82 or 872.
    EXPECT_EQ(window->Display(), "72.");
}

TEST_P(LifeContract, RefusalShowsItsBox) {
    window->Type("2^.5=");
    ASSERT_TRUE(window->WaitForJob());
    // The whole list is compared, so a second box would fail the case as well as a missing one.
    EXPECT_EQ(window->TakeWarnings(),
              (std::vector<Warning>{
                  {"Powers to rational exponents cannot be calculated", "Cannot Compute"}}));
    EXPECT_EQ(window->Display(), "0.");
}

TEST_P(LifeContract, HiddenButtonsStayHiddenAndBinomialDoesNothing) {
    EXPECT_FALSE(window->Visible(calc::IDC_BINOMIAL));
    EXPECT_FALSE(window->Visible(calc::IDC_CLOSE));
    window->Type("12");
    // Activates the button although it is hidden; the entry 12, the button's hidden state and the
    // open window must all survive it.
    window->Activate(calc::IDC_BINOMIAL);
    EXPECT_EQ(window->Display(), "12.");
    EXPECT_FALSE(window->Visible(calc::IDC_BINOMIAL));
    EXPECT_TRUE(window->IsOpen());
}

TEST_P(LifeContract, CloseEndsTheIdleWindow) {
    // No job has been started, so the window must be gone as soon as Close returns.
    window->Close();
    EXPECT_FALSE(window->IsOpen());
}

TEST_P(LifeContract, HiddenCloseButtonEndsTheWindow) {
    window->Activate(calc::IDC_CLOSE);
    EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace window_contract
