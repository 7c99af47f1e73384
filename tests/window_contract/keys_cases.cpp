// Keys through the window's filter: they press the buttons the key tables name, on whatever
// control has the focus; the precision field edits; clicks on the display place no caret.

#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

// Presses keys and checks which button they reach, through the display, the focus and the
// controller. A table of stroke sequences covers the plain key meanings, each row starting from a
// reset controller and waiting for any job after every stroke. The remaining cases follow the
// focus: a key gives it to the button it presses, a click on the display gives it to the status
// line, and the precision field edits with the keys it gets until Enter, Escape or Tab leaves it.
struct KeyCase {
    const char* name;
    std::vector<Stroke> keys;
    const char* display;
};

// Stands for the second member of a Stroke in the table's brace lists.
constexpr bool kShift = true;

TEST_P(KeysContract, KeysPressTheirButtons) {
    using namespace calc;
    const Stroke ctrl8{KEY_8, false, true};
    const Stroke ctrlEquals{KEY_EQUALS, false, true};
    const Stroke padEnter{KEY_ENTER, false, false, false, true};
    // Some results take a chain of steps. In the Comb row, 5 C 2 gives 10 when the second C is
    // pressed, and 10 C 3 then gives 120. In the row of ctrl digits, Ctrl+1 acts as "!", so 5
    // becomes 120 with no Enter.
    const KeyCase cases[] = {
        {"shift 8 is *", {{KEY_1}, {'2'}, {KEY_8, kShift}, {'3'}, {KEY_ENTER}}, "36."},
        {"ctrl 8 is * too", {{KEY_6}, ctrl8, {'7'}, {KEY_EQUALS}}, "42."},
        {"= evaluates, shift = adds", {{'2'}, {KEY_EQUALS, kShift}, {'3'}, {KEY_EQUALS}}, "5."},
        {"ctrl = adds", {{'2'}, ctrlEquals, {'3'}, padEnter}, "5."},
        {"keypad digits and operators",
         {{KEY_PAD_9},
          {KEY_PAD_SUBTRACT},
          {KEY_PAD_0 + 4},
          {KEY_PAD_POINT},
          {KEY_PAD_0 + 5},
          padEnter},
         "4.5"},
        {"shifted digits without a button do nothing",
         {{'7'},
          {'2', kShift},
          {'3', kShift},
          {'4', kShift},
          {'7', kShift},
          {'9', kShift},
          {KEY_0, kShift}},
         "7."},
        {"ctrl digits act like their shifted forms", {{KEY_5}, {KEY_1, false, true}}, "120."},
        {"backspace, sign and navigation keys",
         {{'1'},
          {'2'},
          {'3'},
          {KEY_BACKSPACE},
          {'S'},
          {KEY_TAB},
          {KEY_SPACE},
          {KEY_LEFT},
          {KEY_HOME},
          {KEY_F1}},
         "-12."},
        {"delete erases, ctrl delete and ctrl insert do nothing",
         {{'4'}, {KEY_DELETE, false, true}, {KEY_INSERT, false, true}, {KEY_DELETE}, {'6'}},
         "6."},
        {"c and shift c press Comb",
         {{'5'}, {'C'}, {'2'}, {'C', kShift}, {'3'}, {KEY_ENTER}},
         "120."},
        {"t truncates", {{'2'}, {KEY_POINT}, {'7'}, {'T'}}, "2."},
        {"escape resets", {{'8'}, {KEY_PAD_ADD}, {KEY_ESCAPE}, {KEY_EQUALS}}, "0."},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the number and pending operation of the row before, as all rows share one window.
        window->Controller().OnReset();
        for (const Stroke& stroke : c.keys) {
            window->Press(stroke);
            // A result arrives only when the event loop runs, so without this wait the next stroke
            // could meet a job still running.
            ASSERT_TRUE(window->WaitForJob());
        }
        EXPECT_EQ(window->Display(), c.display);
        // Nothing moves the focus away from the buttons and the status line, nor loses it.
        EXPECT_FALSE(window->HasFocus(calc::IDC_PRECISION));
        EXPECT_TRUE(window->HasAnyFocus());
    }
    // Nothing takes the beeps inside the loop, so this covers the strokes of all the rows.
    EXPECT_EQ(window->TakeBeeps(), 0);
    EXPECT_TRUE(window->IsOpen());
}

TEST_P(KeysContract, PressedButtonTakesTheFocusAndShowsThePress) {
    window->Type("9");
    EXPECT_TRUE(window->HasFocus(calc::IDC_DIGIT9));
    EXPECT_TRUE(window->ShownPressed(calc::IDC_DIGIT9));
    // The press shows only for a while, so its end is waited for in the event loop, for at most 5
    // seconds.
    EXPECT_TRUE(
        window->WaitUntil([this] { return !window->ShownPressed(calc::IDC_DIGIT9); }, 5000));
}

TEST_P(KeysContract, MenuKeyAndShiftF10OpenOneContextMenuPressingNoButton) {
    window->Type("5");
    for (const Stroke& key : {Stroke{calc::KEY_APPS}, Stroke{calc::KEY_F10, true}}) {
        EXPECT_EQ(window->MenusOpenedBy(key), 1) << key.key;
    }
    EXPECT_EQ(window->Display(), "5.");
    EXPECT_TRUE(window->HasFocus(calc::IDC_DIGIT5));  // the button pressed last
    EXPECT_EQ(window->TakeBeeps(), 0);
    // The menus did not end the entry: 1 extends the 5 to "51.".
    window->Type("1");
    EXPECT_EQ(window->Display(), "51.");
}

// Chosen from the context menu, whose check mark follows it, and the keys act as before.
TEST_P(KeysContract, AlwaysOnTopIsACheckableEntryOfTheContextMenu) {
    EXPECT_FALSE(window->IsAlwaysOnTop());
    for (const bool on : {true, false, true}) {
        // The mark is read before the choice changes it, hence !on: the first round finds it
        // unchecked and turns it on. An entry that did not show gives an empty optional, which
        // equals neither value and fails too.
        EXPECT_EQ(window->ChooseFromMenu({calc::KEY_APPS}, "Always on &Top"), !on);
        EXPECT_EQ(window->IsAlwaysOnTop(), on);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_TRUE(window->HasFocus(calc::IDC_STATUS_LINE));
    }
    window->Type("7");
    EXPECT_EQ(window->Display(), "7.");
}

TEST_P(KeysContract, ClickOnTheDisplayPlacesNoCaretAndKeysStillAct) {
    window->Type("5");
    // This click does press a button, making 51, so the 2 typed after the display clicks gives
    // "512.".
    window->Click(calc::IDC_DIGIT1);
    window->ClickDisplay();
    EXPECT_TRUE(window->HasFocus(calc::IDC_STATUS_LINE));
    window->RightClickDisplay();
    window->Type("2");
    EXPECT_EQ(window->Display(), "512.");
    EXPECT_EQ(window->SelectionStart(), window->SelectionEnd());
}

TEST_P(KeysContract, PrecisionFieldEditsAndEnterTakesTheNewPrecision) {
    // Leaves the division pending with "3." shown, for Enter in the field to evaluate later.
    window->Type("1/3");
    window->Click(calc::IDC_PRECISION);
    ASSERT_TRUE(window->HasFocus(calc::IDC_PRECISION));
    window->Press({calc::KEY_END});
    // The field starts at "50", so two backspaces empty it and the 7 stands alone.
    window->Press({calc::KEY_BACKSPACE});
    window->Press({calc::KEY_BACKSPACE});
    window->Type("7x");  // the field takes digits only
    EXPECT_EQ(window->Text(calc::IDC_PRECISION), "7");
    // Still the divisor: the 7 went into the field and not to the digit button.
    EXPECT_EQ(window->Display(), "3.");
    window->Press({calc::KEY_ENTER});
    ASSERT_TRUE(window->WaitForJob());
    // Seven decimals, so the new precision was taken before the division ran.
    EXPECT_EQ(window->Display(), "0.3333333");
    // Enter in the field pressed "=", which took the focus and has it again after the job.
    EXPECT_TRUE(window->HasFocus(calc::IDC_EQUALS));
}

TEST_P(KeysContract, EscapeInThePrecisionFieldResetsAndKeepsTheField) {
    // The pending "+" gives Escape something to clear, which PendingOp shows below.
    window->Type("4+");
    window->Click(calc::IDC_PRECISION);
    window->Press({calc::KEY_END});
    window->Type("0");
    window->Press({calc::KEY_ESCAPE});
    EXPECT_TRUE(window->HasFocus(calc::IDC_RESET));
    // The typed 0 made "50" into "500"; the reset keeps that text and the controller takes it as
    // its precision.
    EXPECT_EQ(window->Text(calc::IDC_PRECISION), "500");
    EXPECT_EQ(window->Controller().Accumulator().m_nPrecision, 500);
    EXPECT_EQ(window->Controller().PendingOp(), 0);
    EXPECT_TRUE(window->IsOpen());
}

TEST_P(KeysContract, TabLeavesThePrecisionFieldForTheStatusLine) {
    window->Click(calc::IDC_PRECISION);
    window->Press({calc::KEY_END});
    window->Type("1");
    window->Press({KEY_TAB});
    EXPECT_TRUE(window->HasFocus(calc::IDC_STATUS_LINE));
    // Leaving the field is enough to take its value, with no Enter: "50" and the typed 1 make 501.
    EXPECT_EQ(window->Controller().Accumulator().m_nPrecision, 501);
}

}  // namespace
}  // namespace window_contract
