// The controller driven by key sequences: entry editing, left-to-right evaluation, the truncate
// family, constants and their display texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_op.h"
#include "calc/constants.h"
#include "calc/control_ids.h"
#include "run_keys.h"

namespace {

using calc_test::EventLines;
using calc_test::KeyCase;
using calc_test::KeySequence;
using calc_test::RunKeys;

// The events are compared even where a row lists none, so such a row also asserts that the keys
// raised no beep and no box.
TEST_P(KeySequence, ShowsDisplayAndEvents) {
    const KeyCase& c = GetParam();
    auto session = RunKeys(c.keys);
    EXPECT_EQ(session->View().DisplayText(), c.display) << c.keys;
    EXPECT_EQ(EventLines(session->View()), c.events) << c.keys;
}

// The display carries a point even for whole numbers, and a typed zero is kept after the point
// (12.50) but dropped in front ("0 0 7" gives 7.). A second point beeps and leaves the entry as it
// was.
INSTANTIATE_TEST_SUITE_P(Entry, KeySequence,
                         testing::Values(KeyCase{"", "0."}, KeyCase{"0", "0."},
                                         KeyCase{"0 0 7", "7."}, KeyCase{".", "0."},
                                         KeyCase{". 5", "0.5"}, KeyCase{"1 2 3", "123."},
                                         KeyCase{"1 . 5 .", "1.5", {"beep"}},
                                         KeyCase{"1 2 . 5 0", "12.50"}));

// Back works on the typed entry alone: on a new one, such as the 8. left by "5 + 3 =", it beeps
// and changes nothing. After "1 2 . 5 Back" the point is still in force, so a 3 gives 12.3; one
// more Back clears the point while the display stays 12., and the 3 then gives 123. The sign is
// not a digit to Back, so "5 +/- Back" leaves "-.".
INSTANTIATE_TEST_SUITE_P(
    Editing, KeySequence,
    testing::Values(KeyCase{"1 2 3 Back", "12."}, KeyCase{"1 2 3 Back Back", "1."},
                    KeyCase{"1 2 3 Back Back Back", "0."}, KeyCase{"1 2 . 5 Back", "12."},
                    // The point only loses its flag, then digits go again.
                    KeyCase{"1 2 . 5 Back Back", "12."}, KeyCase{"1 2 . 5 Back Back Back", "1."},
                    KeyCase{"1 . 5 Back Back", "0."}, KeyCase{"1 2 . 5 Back Back 3", "123."},
                    KeyCase{"1 2 . 5 Back 3", "12.3"}, KeyCase{"Back", "0.", {"beep"}},
                    KeyCase{"5 + 3 = Back", "8.", {"beep"}}, KeyCase{"1 2 +/-", "-12."},
                    KeyCase{"1 2 +/- +/-", "12."}, KeyCase{"5 +/- Back", "-."},
                    KeyCase{"1 2 +/- 3", "-123."}, KeyCase{"1 2 3 Erase", "0."},
                    KeyCase{"1 2 3 Erase 4", "4."}, KeyCase{"1 2 + 3 Reset 4 =", "4."}));

// There is no precedence: "5 + 3 * 2 =" is (5 + 3) * 2 = 16. An operator pressed right after
// another replaces it, while "=" without a typed operand takes the display as the right one, so "5
// + =" is 5 + 5. In "5 - 8 * +/- =" the sign key changes only the display: the left operand stays
// -3, the right one becomes 3, and the result is -9.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, KeySequence,
    testing::Values(KeyCase{"5 + 3 =", "8."}, KeyCase{"1 2 + 3 4 =", "46."},
                    KeyCase{"5 + 3 * 2 =", "16."}, KeyCase{"5 - 8 * 2 =", "-6."},
                    KeyCase{"5 + - 3 =", "2."}, KeyCase{"1 - .5 =", "0.5"},
                    KeyCase{"0.25 - 1 =", "-0.75"}, KeyCase{"5 - 5 =", "0."},
                    KeyCase{"0.0325 + 0.0175 =", "0.05"}, KeyCase{"5 - 8 *", "-3."},
                    KeyCase{"5 - 8 * +/-", "3."}, KeyCase{"5 - 8 * +/- =", "-9."},
                    KeyCase{"=", "0."}, KeyCase{"5 =", "5."}, KeyCase{"5 + 3 = =", "8."},
                    KeyCase{"5 + 3 = 7", "7."}, KeyCase{"5 + =", "10."},
                    KeyCase{"1.5 * 1.5 =", "2.25"}, KeyCase{"2 +/- * 3 =", "-6."},
                    KeyCase{"0.5 * 0.5 +/- =", "-0.25"},
                    KeyCase{"123456789012345678901234567890 * 987654321098765432109876543210 =",
                            "121932631137021795226185032733622923332237463801111263526900."}));

// A "0" on a new entry leaves the entry new but is a typed right operand all the same.
INSTANTIATE_TEST_SUITE_P(
    TypedZero, KeySequence,
    testing::Values(KeyCase{"5 - 0 * 3 =", "15."}, KeyCase{"5 + 0 0 * 2 =", "10."},
                    KeyCase{"5 / 0 + 1 =", "1.", {"Cannot Compute: Division by zero is undefined"}},
                    KeyCase{"5 + 0 =", "5."}, KeyCase{"0 + 3 =", "3."},
                    KeyCase{"5 + 0 Back", "0.", {"beep"}},
                    // The flag falls with the entry's next new start.
                    KeyCase{"5 + 0 * + 2 =", "7."}, KeyCase{"5 + 0 Erase * 2 =", "0."},
                    KeyCase{"5 + 0 . 5 * 2 =", "11."}));

// The negative rows tell the functions apart: Trunc and Ceil both take -2.7 to -2, and Floor takes
// -0.5 to -1. In "2.5 +/- Trunc 3" the minus of the result must not pass to the digit typed next.
INSTANTIATE_TEST_SUITE_P(
    IntegerFunctions, KeySequence,
    testing::Values(KeyCase{"2.7 Trunc", "2."}, KeyCase{"2.7 +/- Trunc", "-2."},
                    KeyCase{"0.5 Trunc", "0."}, KeyCase{"2.7 Ceil", "3."},
                    KeyCase{"2.7 +/- Ceil", "-2."}, KeyCase{"0.5 +/- Floor", "-1."},
                    KeyCase{"2.7 Floor", "2."}, KeyCase{"5 Ceil", "5."},
                    // A unary function ends the pending operation and starts a new entry.
                    KeyCase{"5 + 2.5 Trunc 1 =", "1."}, KeyCase{"2.5 +/- Trunc 3", "3."}));

// A constant is shown in full but counts as a new entry: a digit replaces it and Back refuses it
// with a beep, while the sign key still works on it in place.
INSTANTIATE_TEST_SUITE_P(Constants, KeySequence,
                         testing::Values(KeyCase{"Pi", std::string(calc::PI_TEXT)},
                                         KeyCase{"1/Pi", std::string(calc::INV_PI_TEXT)},
                                         KeyCase{"e", std::string(calc::E_TEXT)},
                                         KeyCase{"Pi 1", "1."},
                                         KeyCase{"e +/-", "-" + std::string(calc::E_TEXT)},
                                         KeyCase{"e Back", std::string(calc::E_TEXT), {"beep"}}));

// The three flags are independent of one another. A result or a constant can be a new entry and
// still have its point or sign flag set, since those describe the number shown, and a constant
// must clear the sign left by the entry it replaces ("2 +/- Pi").
TEST(KeyFlags, FollowTheEntry) {
    struct FlagCase {
        const char* keys;
        bool newEntry;
        bool pointEntered;
        bool negative;
    };
    // The type is named on the elements because a range-for over a braced list cannot deduce it
    // from bare inner braces.
    for (const FlagCase& c : {
             FlagCase{"", true, false, false},
             FlagCase{"0", true, false, false},
             FlagCase{".", false, true, false},
             FlagCase{"1 2 . 5 Back", false, true, false},
             FlagCase{"1 2 . 5 Back Back", false, false, false},
             FlagCase{"1 2 +/-", false, false, true},
             FlagCase{"5 - 8 =", true, false, true},
             FlagCase{"5 - 8 *", true, false, true},
             FlagCase{"Pi", true, true, false},
             FlagCase{"2 +/- Pi", true, true, false},
         }) {
        auto session = RunKeys(c.keys);
        const calc::CCalculatorController& controller = session->Controller();
        EXPECT_EQ(controller.IsNewEntry(), c.newEntry) << c.keys;
        EXPECT_EQ(controller.IsPointEntered(), c.pointEntered) << c.keys;
        EXPECT_EQ(controller.IsDisplayNegative(), c.negative) << c.keys;
    }
}

TEST(KeyState, OperatorTakesTheDisplayAsLeftOperand) {
    // The constant left the entry new, so the second "+" replaces the first and takes pi.
    auto session = RunKeys("5 + Pi +");
    EXPECT_EQ(session->Controller().PendingOp(), calc::OP_ADD);
    // Twelve characters are "3." and ten decimals, enough to tell pi from 5 + pi, which would
    // begin with 8.
    EXPECT_EQ(session->Controller().Accumulator().ToText(true).substr(0, 12), "3.1415926535");
    session->Press("1");
    session->Press("=");
    // An evaluation may run as a job, so it is brought to its end before the display is read.
    session->FinishJob();
    EXPECT_EQ(session->View().DisplayText().substr(0, 12), "4.1415926535");
}

TEST(KeyState, ChainKeepsTheResultAsLeftOperand) {
    auto session = RunKeys("5 - 8 *");
    EXPECT_EQ(session->Controller().PendingOp(), calc::OP_MULTIPLY);
    // The engine's text has no trailing point, unlike the display's "-3." for the same value.
    EXPECT_EQ(session->Controller().Accumulator().ToText(true), "-3");
    session->Press("=");
    session->FinishJob();
    EXPECT_EQ(session->Controller().PendingOp(), calc::OP_NONE);
    // After "=" the result lives in the display alone; the left operand is cleared along with the
    // pending operation.
    EXPECT_TRUE(session->Controller().Accumulator().IsZero());
}

// The field is read leniently: leading spaces are skipped, reading stops at the first character
// that is no digit ("  12x" is 12), an empty field is 0, and values beyond 32 bits are clamped to
// the nearest limit. The lowest one is written as -2147483647 - 1 because 2147483648 by itself
// does not fit an int.
TEST(Precision, FieldSetsTheAccumulatorsPrecision) {
    struct PrecisionCase {
        const char* field;
        int precision;
    };
    for (const PrecisionCase& c :
         {PrecisionCase{"7", 7}, PrecisionCase{"", 0}, PrecisionCase{"  12x", 12},
          PrecisionCase{"-3", -3}, PrecisionCase{"99999999999999999999", 2147483647},
          PrecisionCase{"-99999999999999999999", -2147483647 - 1}}) {
        auto session = RunKeys("");
        // The text has to be in place before the controller is told of the edit, since that call
        // takes the precision from the field.
        session->View().SetItemText(calc::IDC_PRECISION, c.field);
        session->Controller().OnPrecisionEdited();
        EXPECT_EQ(session->Controller().Accumulator().m_nPrecision, c.precision) << c.field;
        // The field shows the precision in force.
        EXPECT_EQ(session->View().ItemText(calc::IDC_PRECISION), std::to_string(c.precision));
    }
}

// The precision is held in the accumulator, the same object that evaluation and Reset clear, so
// clearing its value must leave the precision alone.
TEST(Precision, SurvivesResetAndEvaluation) {
    auto session = RunKeys("precision=7 5 + 3 = Reset");
    EXPECT_EQ(session->Controller().Accumulator().m_nPrecision, 7);
}

// The ids go to one session with a half-typed entry, so a stray digit, reset or beep from one of
// them would show in the checks at the end.
TEST(Commands, UnknownIdsAndTheWindowsOwnButtonsDoNothing) {
    auto session = RunKeys("1 2");
    for (const int id :
         std::initializer_list<int>{0, calc::IDC_DISPLAY, calc::IDC_BINOMIAL, calc::IDC_CLOSE,
                                    calc::IDC_PRECISION, 1034, 99999}) {
        session->Controller().OnCommand(id);
    }
    EXPECT_EQ(session->View().DisplayText(), "12.");
    EXPECT_TRUE(EventLines(session->View()).empty());
}

}  // namespace
