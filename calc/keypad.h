#pragma once
// The keypad: one row per control that the calculator's buttons and the precision field are.
// Every table keyed by a keypad control (the busy order, the captions, the keys, the tips, the
// dialog template's places) comes from here or is checked against it when it compiles.

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "calc/calc_op.h"
#include "calc/control_ids.h"
#include "calc/virtual_key_codes.h"

namespace calc {

// What pressing the button does; CCalculatorController::OnCommand carries it out.
enum class KeypadAction {
    None,      // the precision field: it is edited, not pressed
    Digit,     // argument: the character typed, '0'..'9' or '.'
    Operator,  // argument: the CalcOp that waits for its right operand
    Sign,
    Back,
    Erase,
    Reset,
    Pi,
    InvPi,
    E,
    Factorial,
    Trunc,
    Ceil,
    Floor,
    Sqrt,
    Equals,
};

// A key that presses the button: with any Shift and Ctrl, or only with neither held.
struct KeypadKey {
    int code = 0;  // 0: no key
    bool plainOnly = false;
};

// A place in the dialog template, in dialog units.
struct KeypadPlace {
    int x;
    int y;
    int width;
    int height;
};

struct KeypadControl {
    int id;
    std::string_view caption;  // empty for the precision field
    KeypadAction action;
    int argument;
    bool named;  // the history names the operation by this caption
    bool busyDisables;
    std::array<KeypadKey, 2> keys;
    std::string_view tooltip;  // "[keyboard equivalent: ...]" names keys[0] as the user types it
    KeypadPlace place;
};

constexpr KeypadKey AnyKey(int code) {
    return {code, false};
}
constexpr KeypadKey PlainKey(int code) {
    return {code, true};
}
inline constexpr KeypadKey NO_KEY{};

namespace keypad_detail {
using enum KeypadAction;

// In the order the busy state disables and enables them again.
inline constexpr KeypadControl ROWS[] = {
    // clang-format off
    {IDC_BACK,        "Back",  Back,      0, false, true, {AnyKey(KEY_BACKSPACE), NO_KEY},
     "Deletes last digit [keyboard equivalent: backspace]", {7, 117, 40, 14}},
    {IDC_ERASE,       "Erase", Erase,     0, false, true, {PlainKey(KEY_DELETE), NO_KEY},
     "Clears window contents [keyboard equivalent: delete]", {7, 134, 40, 14}},
    {IDC_RESET,       "Reset", Reset,     0, false, true, {AnyKey(KEY_ESCAPE), NO_KEY},
     "Resets all calculations [keyboard equivalent: escape]", {7, 151, 40, 14}},
    {IDC_PI,          "Pi",    Pi,        0, false, true, {AnyKey('P'), NO_KEY},
     "Pi to 10000 digits [keyboard equivalent: P]", {7, 171, 25, 14}},
    {IDC_INV_PI,      "1/Pi",  InvPi,     0, false, true, {AnyKey('O'), NO_KEY},
     "1/Pi to 10000 digits [keyboard equivalent: O]", {7, 188, 25, 14}},
    {IDC_E,           "e",     E,         0, false, true, {AnyKey('E'), NO_KEY},
     "e to 12775 digits [keyboard equivalent: E]", {7, 205, 25, 14}},
    {IDC_TRUNC,       "Trunc", Trunc,     0, true,  true, {AnyKey('T'), NO_KEY},
     "Truncates decimal digits [keyboard equivalent: T]", {56, 117, 25, 14}},
    {IDC_CEIL,        "Ceil",  Ceil,      0, true,  true, {NO_KEY, NO_KEY},
     "Calculates ceiling", {56, 134, 25, 14}},
    {IDC_FLOOR,       "Floor", Floor,     0, true,  true, {NO_KEY, NO_KEY},
     "Calculates floor", {56, 151, 25, 14}},
    {IDC_POWER,       "^",     Operator,  OP_POWER, true, true, {AnyKey(KEY_6), NO_KEY},
     "Power [keyboard equivalent: ^]", {89, 117, 25, 14}},
    {IDC_FACTORIAL,   "!",     Factorial, 0, true,  true, {AnyKey(KEY_1), NO_KEY},
     "Factorial [keyboard equivalent: !]", {89, 134, 25, 14}},
    {IDC_COMBINATION, "Comb",  Operator,  OP_COMBINATION, true, true, {AnyKey('C'), NO_KEY},
     "Combination [keyboard equivalent: C]", {89, 151, 25, 14}},
    {IDC_PRECISION,   "",      None,      0, false, true, {NO_KEY, NO_KEY},
     "Maximum precision for division calculations", {80, 170, 34, 14}},
    {IDC_DIGIT1, "1", Digit, '1', false, true, {PlainKey(KEY_0 + 1), PlainKey(KEY_PAD_0 + 1)},
     "One", {124, 110, 18, 18}},
    {IDC_DIGIT2, "2", Digit, '2', false, true, {PlainKey(KEY_0 + 2), PlainKey(KEY_PAD_0 + 2)},
     "Two", {144, 110, 18, 18}},
    {IDC_DIGIT3, "3", Digit, '3', false, true, {PlainKey(KEY_0 + 3), PlainKey(KEY_PAD_0 + 3)},
     "Three", {163, 110, 18, 18}},
    {IDC_DIGIT4, "4", Digit, '4', false, true, {PlainKey(KEY_0 + 4), PlainKey(KEY_PAD_0 + 4)},
     "Four", {124, 129, 18, 18}},
    {IDC_DIGIT5, "5", Digit, '5', false, true, {PlainKey(KEY_0 + 5), PlainKey(KEY_PAD_0 + 5)},
     "Five", {144, 129, 18, 18}},
    {IDC_DIGIT6, "6", Digit, '6', false, true, {PlainKey(KEY_0 + 6), PlainKey(KEY_PAD_0 + 6)},
     "Six", {163, 129, 18, 18}},
    {IDC_DIGIT7, "7", Digit, '7', false, true, {PlainKey(KEY_0 + 7), PlainKey(KEY_PAD_0 + 7)},
     "Seven", {124, 148, 18, 18}},
    {IDC_DIGIT8, "8", Digit, '8', false, true, {PlainKey(KEY_0 + 8), PlainKey(KEY_PAD_0 + 8)},
     "Eight", {144, 148, 18, 18}},
    {IDC_DIGIT9, "9", Digit, '9', false, true, {PlainKey(KEY_0 + 9), PlainKey(KEY_PAD_0 + 9)},
     "Nine", {163, 148, 18, 18}},
    {IDC_DIGIT0, "0", Digit, '0', false, true, {PlainKey(KEY_0), PlainKey(KEY_PAD_0)},
     "Zero", {124, 167, 18, 18}},
    {IDC_SIGN,        "+/-",   Sign,      0, false, true, {AnyKey('S'), NO_KEY},
     "Reverses sign [keyboard equivalent: S]", {144, 167, 18, 18}},
    {IDC_POINT,       ".",     Digit,     '.', false, true, {AnyKey(KEY_POINT), AnyKey(KEY_PAD_POINT)},
     "Decimal point", {163, 167, 18, 18}},
    {IDC_SUBTRACT,    "-",     Operator,  OP_SUBTRACT, true, true, {AnyKey(KEY_MINUS), AnyKey(KEY_PAD_SUBTRACT)},
     "Subtraction [keyboard equivalent: -]", {187, 111, 25, 14}},
    {IDC_ADD,         "+",     Operator,  OP_ADD, true, true, {AnyKey(KEY_EQUALS), AnyKey(KEY_PAD_ADD)},
     "Addition [keyboard equivalent: +]", {187, 128, 25, 14}},
    {IDC_EQUALS,      "=",     Equals,    0, false, true, {AnyKey(KEY_ENTER), PlainKey(KEY_EQUALS)},
     "Performs calculation [keyboard equivalent: enter or =]", {187, 146, 25, 38}},
    {IDC_MODULUS,     "%",     Operator,  OP_MODULUS, true, true, {AnyKey(KEY_5), NO_KEY},
     "Modulus [keyboard equivalent: %]", {221, 111, 25, 14}},
    {IDC_DIVIDE,      "/",     Operator,  OP_DIVIDE, true, true, {AnyKey(KEY_SLASH), AnyKey(KEY_PAD_DIVIDE)},
     "Division [keyboard equivalent: /]", {221, 128, 25, 14}},
    {IDC_MULTIPLY,    "*",     Operator,  OP_MULTIPLY, true, true, {AnyKey(KEY_8), AnyKey(KEY_PAD_MULTIPLY)},
     "Multiplication [keyboard equivalent: *]", {221, 146, 25, 14}},
    {IDC_SQRT,        "sqrt",  Sqrt,      0, true,  true, {AnyKey('Q'), NO_KEY},
     "Square root [keyboard equivalent: Q]", {222, 170, 25, 14}},
    // clang-format on
};

}  // namespace keypad_detail

inline constexpr const auto& KEYPAD = keypad_detail::ROWS;

// The index in KEYPAD of control id's row, or the count of rows. An index, not a pointer: GCC's
// sanitizers make a pointer's comparison with nullptr no constant expression.
constexpr std::size_t KeypadIndex(int id) {
    std::size_t index = 0;
    while (index < std::size(KEYPAD) && KEYPAD[index].id != id) {
        ++index;
    }
    return index;
}

// The row of control id, or nullptr.
constexpr const KeypadControl* FindKeypadControl(int id) {
    const std::size_t index = KeypadIndex(id);
    return index < std::size(KEYPAD) ? &KEYPAD[index] : nullptr;
}

// The row of control id; a compile-time error where id is no keypad control.
constexpr const KeypadControl& KeypadRow(int id) {
    const std::size_t index = KeypadIndex(id);
    if (index == std::size(KEYPAD)) {
        throw "not a keypad control";
    }
    return KEYPAD[index];
}

// The control id of the button with this caption ("7", "+/-", "Comb", "sqrt", ...), or 0 when no
// button has it. Captions are case-sensitive: "e" is the constant, "E" is nothing.
constexpr int ControlIdForCaption(std::string_view caption) {
    for (const KeypadControl& control : KEYPAD) {
        if (!control.caption.empty() && control.caption == caption) {
            return control.id;
        }
    }
    return 0;
}

// The button that key presses: with neither Shift nor Ctrl held (plain) a plain-only key wins
// over one that works with any; 0 when the key presses none.
constexpr int ControlIdForKey(int code, bool plain) {
    for (const bool plainOnly : {true, false}) {
        if (plainOnly && !plain) {
            continue;
        }
        for (const KeypadControl& control : KEYPAD) {
            for (const KeypadKey& key : control.keys) {
                if (key.code != 0 && key.code == code && key.plainOnly == plainOnly) {
                    return control.id;
                }
            }
        }
    }
    return 0;
}

// The caption under which the history names the operation, or empty.
constexpr std::string_view HistoryCaption(KeypadAction action, int argument = 0) {
    for (const KeypadControl& control : KEYPAD) {
        if (control.named && control.action == action && control.argument == argument) {
            return control.caption;
        }
    }
    return {};
}

namespace keypad_detail {

constexpr std::size_t BusyCount() {
    std::size_t count = 0;
    for (const KeypadControl& control : KEYPAD) {
        count += control.busyDisables ? 1 : 0;
    }
    return count;
}

// Each id, caption and key (per kind) belongs to one row, so that no lookup hides another row.
constexpr bool RowsAreDistinct() {
    for (std::size_t i = 0; i < std::size(KEYPAD); ++i) {
        for (std::size_t j = i + 1; j < std::size(KEYPAD); ++j) {
            const KeypadControl& a = KEYPAD[i];
            const KeypadControl& b = KEYPAD[j];
            if (a.id == b.id || (!a.caption.empty() && a.caption == b.caption)) {
                return false;
            }
            for (const KeypadKey& ka : a.keys) {
                for (const KeypadKey& kb : b.keys) {
                    if (ka.code != 0 && ka.code == kb.code && ka.plainOnly == kb.plainOnly) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace keypad_detail

static_assert(keypad_detail::RowsAreDistinct());

}  // namespace calc
