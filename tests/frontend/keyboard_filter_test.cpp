/*
 * Checks DecideKeyboardFilter, which turns one KeyMessage into a FilterDecision made of an action,
 * a control id and an operation. Most expectations are rows of a table, and each row runs as a
 * test of its own that builds the message from the row and compares the decision with the expected
 * one. Two more tests build their messages with KeyDown: one covers the ten digits on the main
 * keyboard and the keypad, the other sweeps the codes 0 to 255 with the four combinations of Shift
 * and Ctrl. The messages carry all the input, so the tests share no set-up and can run in any
 * order.
 */
#include "frontend/keyboard_filter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "calc/control_ids.h"

namespace frontend {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of FilterDecision; inside the unnamed namespace below it would not be found, and a failure would
// not show these fields. Action and operation appear as the numbers of their enumerators.
void PrintTo(const FilterDecision& d, std::ostream* out) {
    *out << "{action " << static_cast<int>(d.action) << ", control " << d.controlId
         << ", operation " << static_cast<int>(d.operation) << "}";
}

namespace {

using A = FilterAction;
using K = MessageKind;
using Op = FilterOperation;
using T = Target;

// The numbers run from 0 to 3, so BOTH equals SHIFT | CTRL, but the table test compares by
// equality and has to name BOTH for each of the two flags.
enum Mods { NONE, SHIFT, CTRL, BOTH };

// The rows are filled by position, so a field moved or added here changes what every row means.
struct Row {
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    K kind;
    // A virtual key code. Letters and main-keyboard digits have the code of their ASCII character,
    // so 'C' is the C key with or without Shift and 53 is the 5 key. The mouse rows put 0 here.
    int key;
    Mods mods;
    T target;
    // True while a job runs; the same key can then get another decision, as Escape does: Reset
    // with Deliver instead of a press of IDC_RESET.
    bool busy;
    FilterDecision expected;
};

// A press carries the control id and no operation.
constexpr FilterDecision Press(int id) {
    return {A::Press, id, Op::None};
}
// The counterpart of Press: the operation says what to do, and the control id stays 0.
constexpr FilterDecision Run(Op op) {
    return {A::Run, 0, op};
}
// Expected for messages that go on as usual, such as key-ups, the wheel over the display and
// editing keys in the precision field.
constexpr FilterDecision kPass{A::Pass, 0, Op::None};
// Expected for key-downs outside the precision field that mean nothing there; unlike kPass, the
// key must not reach a control.
constexpr FilterDecision kNeutral{A::Neutralise, 0, Op::None};
// Expected while busy for everything but the Escape key-down and clicks on the display.
constexpr FilterDecision kDeliver{A::Deliver, 0, Op::None};
// Expected for button releases on the display. The presses are swallowed too, but also ask for
// FocusStatusLine, so their rows spell the decision out.
constexpr FilterDecision kSwallow{A::Swallow, 0, Op::None};

constexpr bool kBusy = true;
constexpr bool kIdle = false;

// clang-format off
const Row kRows[] = {
    // The display never takes a click; other mouse messages and keys go on.
    {"DisplayLeftPress",      K::LeftButtonDown,  0, NONE, T::Display, kIdle, {A::Swallow, 0, Op::FocusStatusLine}},
    {"DisplayRightPress",     K::RightButtonDown, 0, NONE, T::Display, kIdle, {A::Swallow, 0, Op::FocusStatusLine}},
    {"DisplayLeftRelease",    K::LeftButtonUp,    0, NONE, T::Display, kIdle, kSwallow},
    {"DisplayRightRelease",   K::RightButtonUp,   0, NONE, T::Display, kIdle, kSwallow},
    {"DisplayPressWhileBusy", K::LeftButtonDown,  0, NONE, T::Display, kBusy, {A::Swallow, 0, Op::FocusStatusLine}},
    {"DisplayWheelPasses",    K::OtherMouse,      0, NONE, T::Display, kIdle, kPass},
    {"DisplayKeyIsAKey",      K::KeyDown,        53, NONE, T::Display, kIdle, Press(calc::IDC_DIGIT5)},
    {"ClickElsewherePasses",  K::LeftButtonDown,  0, NONE, T::Other,   kIdle, kPass},

    // While a job runs only Escape acts, and everything is delivered.
    {"BusyEscapeResets",      K::KeyDown,        27, NONE, T::Other,     kBusy, {A::Deliver, 0, Op::Reset}},
    {"BusyShiftEscapeResets", K::KeyDown,        27, SHIFT, T::Other,    kBusy, {A::Deliver, 0, Op::Reset}},
    {"BusyEscapeInPrecision", K::KeyDown,        27, NONE, T::Precision, kBusy, {A::Deliver, 0, Op::Reset}},
    {"BusyEscapeReleased",    K::KeyUp,          27, NONE, T::Other,     kBusy, kDeliver},
    {"BusyDigit",             K::KeyDown,        49, NONE, T::Other,     kBusy, kDeliver},
    {"BusyEnter",             K::KeyDown,        13, NONE, T::Other,     kBusy, kDeliver},
    {"BusyCopy",              K::KeyDown,       'C', CTRL, T::Other,     kBusy, kDeliver},
    {"BusyClickElsewhere",    K::LeftButtonDown,  0, NONE, T::Other,     kBusy, kDeliver},

    // Only key-downs are looked at.
    {"KeyUpPasses",           K::KeyUp,          49, NONE, T::Other, kIdle, kPass},
    {"CharPasses",            K::Char,           49, NONE, T::Other, kIdle, kPass},
    {"AltKeyPasses",          K::SysKeyDown,    'P', NONE, T::Other, kIdle, kPass},
    {"OtherMessagePasses",    K::Other,           0, NONE, T::Other, kIdle, kPass},

    // The precision field edits as usual, except for Enter and Escape.
    {"PrecisionEnter",        K::KeyDown,        13, NONE, T::Precision, kIdle, Press(calc::IDC_EQUALS)},
    {"PrecisionCtrlEnter",    K::KeyDown,        13, CTRL, T::Precision, kIdle, Press(calc::IDC_EQUALS)},
    {"PrecisionEscape",       K::KeyDown,        27, NONE, T::Precision, kIdle, Press(calc::IDC_RESET)},
    {"PrecisionDigit",        K::KeyDown,        55, NONE, T::Precision, kIdle, kPass},
    {"PrecisionBackspace",    K::KeyDown,         8, NONE, T::Precision, kIdle, kPass},
    {"PrecisionDelete",       K::KeyDown,        46, NONE, T::Precision, kIdle, kPass},
    {"PrecisionCtrlC",        K::KeyDown,       'C', CTRL, T::Precision, kIdle, kPass},
    {"PrecisionShiftInsert",  K::KeyDown,        45, SHIFT, T::Precision, kIdle, kPass},
    {"PrecisionTab",          K::KeyDown,         9, NONE, T::Precision, kIdle, kPass},
    {"PrecisionEqualsKey",    K::KeyDown,       187, NONE, T::Precision, kIdle, kPass},

    // Clipboard keys.
    {"CtrlC",                 K::KeyDown,       'C', CTRL,  T::Other, kIdle, Run(Op::Copy)},
    {"CtrlShiftC",            K::KeyDown,       'C', BOTH,  T::Other, kIdle, Run(Op::Copy)},
    {"CtrlV",                 K::KeyDown,       'V', CTRL,  T::Other, kIdle, Run(Op::Paste)},
    {"CtrlX",                 K::KeyDown,       'X', CTRL,  T::Other, kIdle, Run(Op::CopyThenErase)},
    {"ShiftInsert",           K::KeyDown,        45, SHIFT, T::Other, kIdle, Run(Op::Paste)},
    {"ShiftDelete",           K::KeyDown,        46, SHIFT, T::Other, kIdle, Run(Op::CopyThenErase)},
    {"CtrlInsertNothing",     K::KeyDown,        45, CTRL,  T::Other, kIdle, kNeutral},
    {"CtrlDeleteNothing",     K::KeyDown,        46, CTRL,  T::Other, kIdle, kNeutral},
    {"CtrlShiftDelete",       K::KeyDown,        46, BOTH,  T::Other, kIdle, kNeutral},
    {"PlainDeleteErases",     K::KeyDown,        46, NONE,  T::Other, kIdle, Run(Op::Erase)},
    {"PlainInsertNothing",    K::KeyDown,        45, NONE,  T::Other, kIdle, kNeutral},
    {"ShiftVNothing",         K::KeyDown,       'V', SHIFT, T::Other, kIdle, kNeutral},
    {"PlainXNothing",         K::KeyDown,       'X', NONE,  T::Other, kIdle, kNeutral},

    // Shifted symbols on the main keyboard; Ctrl acts like Shift there.
    {"ShiftEightMultiplies",  K::KeyDown,        56, SHIFT, T::Other, kIdle, Press(calc::IDC_MULTIPLY)},
    {"CtrlEightMultiplies",   K::KeyDown,        56, CTRL,  T::Other, kIdle, Press(calc::IDC_MULTIPLY)},
    {"ShiftOneFactorial",     K::KeyDown,        49, SHIFT, T::Other, kIdle, Press(calc::IDC_FACTORIAL)},
    {"CtrlOneFactorial",      K::KeyDown,        49, CTRL,  T::Other, kIdle, Press(calc::IDC_FACTORIAL)},
    {"ShiftFiveModulus",      K::KeyDown,        53, SHIFT, T::Other, kIdle, Press(calc::IDC_MODULUS)},
    {"CtrlFiveModulus",       K::KeyDown,        53, CTRL,  T::Other, kIdle, Press(calc::IDC_MODULUS)},
    {"ShiftSixPower",         K::KeyDown,        54, SHIFT, T::Other, kIdle, Press(calc::IDC_POWER)},
    {"CtrlSixPower",          K::KeyDown,        54, CTRL,  T::Other, kIdle, Press(calc::IDC_POWER)},
    {"EqualsEvaluates",       K::KeyDown,       187, NONE,  T::Other, kIdle, Press(calc::IDC_EQUALS)},
    {"ShiftEqualsAdds",       K::KeyDown,       187, SHIFT, T::Other, kIdle, Press(calc::IDC_ADD)},
    {"CtrlEqualsAdds",        K::KeyDown,       187, CTRL,  T::Other, kIdle, Press(calc::IDC_ADD)},
    {"ShiftTwoNothing",       K::KeyDown,        50, SHIFT, T::Other, kIdle, kNeutral},
    {"ShiftThreeNothing",     K::KeyDown,        51, SHIFT, T::Other, kIdle, kNeutral},
    {"ShiftFourNothing",      K::KeyDown,        52, SHIFT, T::Other, kIdle, kNeutral},
    {"ShiftSevenNothing",     K::KeyDown,        55, SHIFT, T::Other, kIdle, kNeutral},
    {"ShiftNineNothing",      K::KeyDown,        57, SHIFT, T::Other, kIdle, kNeutral},
    {"ShiftZeroNothing",      K::KeyDown,        48, SHIFT, T::Other, kIdle, kNeutral},
    {"CtrlTwoNothing",        K::KeyDown,        50, CTRL,  T::Other, kIdle, kNeutral},
    {"ShiftKeypadDigitNothing", K::KeyDown,     101, SHIFT, T::Other, kIdle, kNeutral},

    // Letters, with any modifiers, but Comb never with Ctrl.
    {"CComb",                 K::KeyDown,       'C', NONE,  T::Other, kIdle, Press(calc::IDC_COMBINATION)},
    {"ShiftCComb",            K::KeyDown,       'C', SHIFT, T::Other, kIdle, Press(calc::IDC_COMBINATION)},
    {"EConstant",             K::KeyDown,       'E', NONE,  T::Other, kIdle, Press(calc::IDC_E)},
    {"CtrlOInversePi",        K::KeyDown,       'O', CTRL,  T::Other, kIdle, Press(calc::IDC_INV_PI)},
    {"ShiftPPi",              K::KeyDown,       'P', SHIFT, T::Other, kIdle, Press(calc::IDC_PI)},
    {"QSquareRoot",           K::KeyDown,       'Q', NONE,  T::Other, kIdle, Press(calc::IDC_SQRT)},
    {"CtrlShiftSSign",        K::KeyDown,       'S', BOTH,  T::Other, kIdle, Press(calc::IDC_SIGN)},
    {"TTrunc",                K::KeyDown,       'T', NONE,  T::Other, kIdle, Press(calc::IDC_TRUNC)},
    {"ANothing",              K::KeyDown,       'A', NONE,  T::Other, kIdle, kNeutral},

    // Editing keys with any modifiers.
    {"Backspace",             K::KeyDown,         8, NONE,  T::Other, kIdle, Press(calc::IDC_BACK)},
    {"CtrlBackspace",         K::KeyDown,         8, CTRL,  T::Other, kIdle, Press(calc::IDC_BACK)},
    {"Enter",                 K::KeyDown,        13, NONE,  T::Other, kIdle, Press(calc::IDC_EQUALS)},
    {"ShiftEnter",            K::KeyDown,        13, SHIFT, T::Other, kIdle, Press(calc::IDC_EQUALS)},
    {"Escape",                K::KeyDown,        27, NONE,  T::Other, kIdle, Press(calc::IDC_RESET)},
    {"CtrlShiftEscape",       K::KeyDown,        27, BOTH,  T::Other, kIdle, Press(calc::IDC_RESET)},

    // Operators on the main keyboard and the keypad.
    {"MinusKey",              K::KeyDown,       189, NONE,  T::Other, kIdle, Press(calc::IDC_SUBTRACT)},
    {"ShiftMinusKey",         K::KeyDown,       189, SHIFT, T::Other, kIdle, Press(calc::IDC_SUBTRACT)},
    {"PointKey",              K::KeyDown,       190, NONE,  T::Other, kIdle, Press(calc::IDC_POINT)},
    {"SlashKey",              K::KeyDown,       191, CTRL,  T::Other, kIdle, Press(calc::IDC_DIVIDE)},
    {"KeypadMultiply",        K::KeyDown,       106, NONE,  T::Other, kIdle, Press(calc::IDC_MULTIPLY)},
    {"KeypadAdd",             K::KeyDown,       107, SHIFT, T::Other, kIdle, Press(calc::IDC_ADD)},
    {"KeypadSubtract",        K::KeyDown,       109, NONE,  T::Other, kIdle, Press(calc::IDC_SUBTRACT)},
    {"KeypadPoint",           K::KeyDown,       110, NONE,  T::Other, kIdle, Press(calc::IDC_POINT)},
    {"KeypadDivide",          K::KeyDown,       111, NONE,  T::Other, kIdle, Press(calc::IDC_DIVIDE)},

    // Keys without an entry do nothing at all outside the precision field.
    {"TabNothing",            K::KeyDown,         9, NONE,  T::Other, kIdle, kNeutral},
    {"SpaceNothing",          K::KeyDown,        32, NONE,  T::Other, kIdle, kNeutral},
    {"ArrowNothing",          K::KeyDown,        37, NONE,  T::Other, kIdle, kNeutral},
    {"HomeNothing",           K::KeyDown,        36, NONE,  T::Other, kIdle, kNeutral},
    {"PageDownNothing",       K::KeyDown,        34, NONE,  T::Other, kIdle, kNeutral},
    {"F1Nothing",             K::KeyDown,       112, NONE,  T::Other, kIdle, kNeutral},
    {"UnknownCodeNothing",    K::KeyDown,         0, NONE,  T::Other, kIdle, kNeutral},
    // Ceil and Floor have no key: nothing in the tables presses them (see the sweep below).
};
// clang-format on

class KeyboardFilterTable : public testing::TestWithParam<Row> {};

TEST_P(KeyboardFilterTable, Decides) {
    const Row& row = GetParam();
    // Filled by position: kind, key, Shift, Ctrl, target, busy. Shift and Ctrl are neighbouring
    // bools, so swapping them would still compile and would turn a Ctrl+C row into Shift+C.
    const KeyMessage message{row.kind,
                             row.key,
                             row.mods == SHIFT || row.mods == BOTH,
                             row.mods == CTRL || row.mods == BOTH,
                             row.target,
                             row.busy};
    EXPECT_EQ(DecideKeyboardFilter(message), row.expected);
}

// Without this the parameterised test has no rows to run. The function at the end names each test
// after its row, as in Rows/KeyboardFilterTable.Decides/CtrlC, where the default would be the
// row's index.
INSTANTIATE_TEST_SUITE_P(Rows, KeyboardFilterTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// Fixes the target to Other and the state to idle, so that the two tests below vary nothing but
// the key and its modifiers.
KeyMessage KeyDown(int key, bool shift, bool ctrl) {
    return {K::KeyDown, key, shift, ctrl, T::Other, false};
}

TEST(KeyboardFilter, DigitsOnBothKeyboardsPressTheirButtonOnlyWithoutModifiers) {
    for (int digit = 0; digit <= 9; ++digit) {
        // Relies on the ids of the digits 1 to 9 being consecutive, so 7 gives IDC_DIGIT1 + 6.
        // Zero is taken apart because its id need not lie just before that of 1.
        const int button = digit == 0 ? calc::IDC_DIGIT0 : calc::IDC_DIGIT1 + digit - 1;
        // The main keyboard's digits start at code 48 and the keypad's at 96, so 5 is tried as 53
        // and as 101.
        for (int key : {48 + digit, 96 + digit}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(DecideKeyboardFilter(KeyDown(key, false, false)), Press(button));
            // Shift alone, Ctrl alone, then both. The first element names its type because a bare
            // brace list gives the compiler nothing to deduce from; the others follow it.
            for (auto [shift, ctrl] : {std::pair{true, false}, {false, true}, {true, true}}) {
                // Compares the id alone, since the decision differs by key: Shift with 56 presses
                // IDC_MULTIPLY, while Shift with 50 is neutralised and has the id 0. Either will
                // do as long as the digit's own button is not pressed.
                EXPECT_NE(DecideKeyboardFilter(KeyDown(key, shift, ctrl)).controlId, button);
            }
        }
    }
}

// Every key code with every modifier, outside the precision field: no key presses Ceil or
// Floor, and no key-down reaches a control or the focus navigation.
TEST(KeyboardFilter, NoKeyPressesCeilOrFloorOrGetsThrough) {
    for (int key = 0; key < 256; ++key) {
        // Bit 0 stands for Shift and bit 1 for Ctrl, so the values 0 to 3 cover all four
        // combinations, 1024 decisions in all.
        for (int mods = 0; mods < 4; ++mods) {
            const FilterDecision d = DecideKeyboardFilter(KeyDown(key, mods & 1, mods & 2));
            // The key code is streamed into the message because the loops run inside a single
            // test, whose name cannot tell which key failed.
            EXPECT_NE(d.controlId, calc::IDC_CEIL) << key;
            EXPECT_NE(d.controlId, calc::IDC_FLOOR) << key;
            // Pass would hand the key to the focused control or the dialog's navigation, so a key
            // without a meaning has to come back as something else, such as Neutralise.
            EXPECT_NE(d.action, A::Pass) << key;
        }
    }
}

}  // namespace
}  // namespace frontend
