#pragma once
// How the main window's controls follow its size, in the order they are registered: the display
// takes all the extra room; the keypad and the labels keep their size, stay centred as a group
// and keep their distance to the bottom edge. The hidden buttons are not registered and never
// move.

#include "calc/keypad.h"
#include "frontend/layout_rect.h"

namespace frontend {

struct LayoutRegistration {
    int id;
    int leftMode;
    int rightMode;
    int topMode;
    int bottomMode;
};

namespace detail {
constexpr LayoutRegistration Keypad(int id) {
    return {id, LAYOUT_KEEP_SIZE, LAYOUT_KEEP_SIZE, LAYOUT_FOLLOW, LAYOUT_FOLLOW};
}
}  // namespace detail

inline constexpr LayoutRegistration CALCULATOR_LAYOUT[] = {
    {calc::IDC_DISPLAY, LAYOUT_FIXED, LAYOUT_FOLLOW, LAYOUT_FIXED, LAYOUT_FOLLOW},
    detail::Keypad(calc::IDC_LAST_OP_LABEL),
    detail::Keypad(calc::IDC_LAST_OP_VALUE),
    detail::Keypad(calc::IDC_BACK),
    detail::Keypad(calc::IDC_ERASE),
    detail::Keypad(calc::IDC_RESET),
    detail::Keypad(calc::IDC_PI),
    detail::Keypad(calc::IDC_INV_PI),
    detail::Keypad(calc::IDC_E),
    detail::Keypad(calc::IDC_TRUNC),
    detail::Keypad(calc::IDC_CEIL),
    detail::Keypad(calc::IDC_FLOOR),
    detail::Keypad(calc::IDC_PRECISION_LABEL),
    detail::Keypad(calc::IDC_PRECISION),
    detail::Keypad(calc::IDC_POWER),
    detail::Keypad(calc::IDC_FACTORIAL),
    detail::Keypad(calc::IDC_COMBINATION),
    detail::Keypad(calc::IDC_DIGIT1),
    detail::Keypad(calc::IDC_DIGIT2),
    detail::Keypad(calc::IDC_DIGIT3),
    detail::Keypad(calc::IDC_DIGIT4),
    detail::Keypad(calc::IDC_DIGIT5),
    detail::Keypad(calc::IDC_DIGIT6),
    detail::Keypad(calc::IDC_DIGIT7),
    detail::Keypad(calc::IDC_DIGIT8),
    detail::Keypad(calc::IDC_DIGIT9),
    detail::Keypad(calc::IDC_DIGIT0),
    detail::Keypad(calc::IDC_SIGN),
    detail::Keypad(calc::IDC_POINT),
    detail::Keypad(calc::IDC_SUBTRACT),
    detail::Keypad(calc::IDC_ADD),
    detail::Keypad(calc::IDC_EQUALS),
    detail::Keypad(calc::IDC_MODULUS),
    detail::Keypad(calc::IDC_DIVIDE),
    detail::Keypad(calc::IDC_MULTIPLY),
    detail::Keypad(calc::IDC_STATUS_LINE),
    detail::Keypad(calc::IDC_SQRT),
};

namespace detail {
// Every keypad control is registered once, and as the keypad.
constexpr bool RegistersTheKeypad() {
    for (const calc::KeypadControl& control : calc::KEYPAD) {
        int count = 0;
        for (const LayoutRegistration& row : CALCULATOR_LAYOUT) {
            const LayoutRegistration keypad = Keypad(control.id);
            count += row.id == control.id && row.leftMode == keypad.leftMode &&
                     row.rightMode == keypad.rightMode && row.topMode == keypad.topMode &&
                     row.bottomMode == keypad.bottomMode;
        }
        if (count != 1) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

static_assert(detail::RegistersTheKeypad());

}  // namespace frontend
