#pragma once
// The main window's template: 254 x 226 dialog units of an 8-point sans font.
//
// No button takes the focus by Tab; the status line is the only tab stop. The display and the
// precision field get their texts at set-up. 1030 and 1031 exist but are never shown.

#include "calc/keypad.h"
#include "res/dialog_template.h"
#include "res/resource_ids.h"

namespace res {

// Serves both as this dialog's caption and as the text of the About box's version label, so a
// change here shows in both.
inline constexpr const char* CALCULATOR_TITLE_PREFIX = "Quillaro v";
// The status line before the build date is appended.
inline constexpr const char* STATUS_LINE_TEXT = "www.quillaro.org  -  ";

// A keypad control as the template creates it: its caption and its place.
constexpr ControlTemplate FromKeypad(int id, ControlKind kind = ControlKind::PushButton) {
    const calc::KeypadControl& control = calc::KeypadRow(id);
    return {id,
            kind,
            control.caption,
            control.place.x,
            control.place.y,
            control.place.width,
            control.place.height};
}

inline constexpr ControlTemplate kCalculatorControls[] = {
    // clang-format off
    {calc::IDC_DISPLAY,         ControlKind::DisplayEdit,  "",        7,   5,   239, 101},
    FromKeypad(calc::IDC_DIGIT1),
    FromKeypad(calc::IDC_DIGIT2),
    FromKeypad(calc::IDC_DIGIT3),
    FromKeypad(calc::IDC_DIGIT4),
    FromKeypad(calc::IDC_DIGIT5),
    FromKeypad(calc::IDC_DIGIT6),
    FromKeypad(calc::IDC_DIGIT7),
    FromKeypad(calc::IDC_DIGIT8),
    FromKeypad(calc::IDC_DIGIT9),
    FromKeypad(calc::IDC_DIGIT0),
    FromKeypad(calc::IDC_SIGN),
    FromKeypad(calc::IDC_POINT),
    FromKeypad(calc::IDC_BACK),
    FromKeypad(calc::IDC_ERASE),
    FromKeypad(calc::IDC_RESET),
    FromKeypad(calc::IDC_DIVIDE),
    FromKeypad(calc::IDC_MULTIPLY),
    FromKeypad(calc::IDC_SUBTRACT),
    FromKeypad(calc::IDC_ADD),
    FromKeypad(calc::IDC_MODULUS),
    FromKeypad(calc::IDC_PI),
    FromKeypad(calc::IDC_INV_PI),
    FromKeypad(calc::IDC_E),
    FromKeypad(calc::IDC_POWER),
    FromKeypad(calc::IDC_FACTORIAL),
    FromKeypad(calc::IDC_COMBINATION),
    FromKeypad(calc::IDC_TRUNC),
    FromKeypad(calc::IDC_CEIL),
    FromKeypad(calc::IDC_FLOOR),
    {calc::IDC_BINOMIAL,        ControlKind::PushButton,   "Binomial Prob", 58, 193, 60, 14, true},
    {calc::IDC_CLOSE,           ControlKind::PushButton,   "Close",   133, 193, 31,  14, true},
    {calc::IDC_LAST_OP_LABEL,   ControlKind::LabelLeft,    "Last operation:", 7, 107, 48, 8},
    FromKeypad(calc::IDC_EQUALS),
    {calc::IDC_STATUS_LINE,     ControlKind::LabelCentred, STATUS_LINE_TEXT, 35, 213, 183, 8},
    FromKeypad(calc::IDC_PRECISION, ControlKind::NumberEdit),
    {calc::IDC_PRECISION_LABEL, ControlKind::LabelLeft,    "Division\r\nPrecision:", 47, 168, 33, 17},
    {calc::IDC_LAST_OP_VALUE,   ControlKind::LabelLeft,    "",        55,  107, 68,  8},
    FromKeypad(calc::IDC_SQRT),
    // clang-format on
};

namespace detail {
// Every keypad control is created once.
constexpr bool CreatesTheKeypad() {
    for (const calc::KeypadControl& control : calc::KEYPAD) {
        int count = 0;
        for (const ControlTemplate& row : kCalculatorControls) {
            count += row.id == control.id;
        }
        if (count != 1) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

static_assert(detail::CreatesTheKeypad());

// Width and height are the client area, and controls have to fit inside it: the display ends at 7
// + 239 = 246 of 254, the status line at 213 + 8 = 221 of 226.
inline constexpr DialogTemplate kCalculatorDialog = {
    IDD_CALCULATOR_DIALOG, CALCULATOR_TITLE_PREFIX, 254, 226, 8, kCalculatorControls,
};

}  // namespace res
