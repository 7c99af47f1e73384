/*
 * Describes the main window as constant data, a table of controls and a dialog record with a span
 * over it. The record does not copy the table, so a control added to the table belongs to the
 * dialog without a count to update. FindControl looks a control up by its id and returns the first
 * match, so an id used twice would hide the later entry. Positions are in units of the dialog's
 * font, so another font size scales the whole layout.
 */
#pragma once
// The main window's template: 254 x 226 dialog units of an 8-point sans font.
//
// No button takes the focus by Tab; the status line is the only tab stop. The display and the
// precision field get their texts at set-up. 1030 and 1031 exist but are never shown.

#include "calc/control_ids.h"
#include "res/dialog_template.h"
#include "res/resource_ids.h"

namespace res {

// Serves both as this dialog's caption and as the text of the About box's version label, so a
// change here shows in both.
inline constexpr const char* CALCULATOR_TITLE_PREFIX = "Quillaro v";
// The status line before the build date is appended.
inline constexpr const char* STATUS_LINE_TEXT = "www.quillaro.org  -  ";

// The columns are id, kind, caption, x, y, width and height; a final true creates the control
// hidden. Digit rows are 19 units apart and 18 high, which leaves a gap of 1. A label needs 8
// units of height for each line, so the two lines of the precision label fit in its 17. The "="
// button is taller than its neighbours and ends level with "sqrt": 146 + 38 = 170 + 14 = 184.
inline constexpr ControlTemplate kCalculatorControls[] = {
    // clang-format off
    {calc::IDC_DISPLAY,         ControlKind::DisplayEdit,  "",        7,   5,   239, 101},
    {calc::IDC_DIGIT1,          ControlKind::PushButton,   "1",       124, 110, 18,  18},
    {calc::IDC_DIGIT2,          ControlKind::PushButton,   "2",       144, 110, 18,  18},
    {calc::IDC_DIGIT3,          ControlKind::PushButton,   "3",       163, 110, 18,  18},
    {calc::IDC_DIGIT4,          ControlKind::PushButton,   "4",       124, 129, 18,  18},
    {calc::IDC_DIGIT5,          ControlKind::PushButton,   "5",       144, 129, 18,  18},
    {calc::IDC_DIGIT6,          ControlKind::PushButton,   "6",       163, 129, 18,  18},
    {calc::IDC_DIGIT7,          ControlKind::PushButton,   "7",       124, 148, 18,  18},
    {calc::IDC_DIGIT8,          ControlKind::PushButton,   "8",       144, 148, 18,  18},
    {calc::IDC_DIGIT9,          ControlKind::PushButton,   "9",       163, 148, 18,  18},
    {calc::IDC_DIGIT0,          ControlKind::PushButton,   "0",       124, 167, 18,  18},
    {calc::IDC_SIGN,            ControlKind::PushButton,   "+/-",     144, 167, 18,  18},
    {calc::IDC_POINT,           ControlKind::PushButton,   ".",       163, 167, 18,  18},
    {calc::IDC_BACK,            ControlKind::PushButton,   "Back",    7,   117, 40,  14},
    {calc::IDC_ERASE,           ControlKind::PushButton,   "Erase",   7,   134, 40,  14},
    {calc::IDC_RESET,           ControlKind::PushButton,   "Reset",   7,   151, 40,  14},
    {calc::IDC_DIVIDE,          ControlKind::PushButton,   "/",       221, 128, 25,  14},
    {calc::IDC_MULTIPLY,        ControlKind::PushButton,   "*",       221, 146, 25,  14},
    {calc::IDC_SUBTRACT,        ControlKind::PushButton,   "-",       187, 111, 25,  14},
    {calc::IDC_ADD,             ControlKind::PushButton,   "+",       187, 128, 25,  14},
    {calc::IDC_MODULUS,         ControlKind::PushButton,   "%",       221, 111, 25,  14},
    {calc::IDC_PI,              ControlKind::PushButton,   "Pi",      7,   171, 25,  14},
    {calc::IDC_INV_PI,          ControlKind::PushButton,   "1/Pi",    7,   188, 25,  14},
    {calc::IDC_E,               ControlKind::PushButton,   "e",       7,   205, 25,  14},
    {calc::IDC_POWER,           ControlKind::PushButton,   "^",       89,  117, 25,  14},
    {calc::IDC_FACTORIAL,       ControlKind::PushButton,   "!",       89,  134, 25,  14},
    {calc::IDC_COMBINATION,     ControlKind::PushButton,   "Comb",    89,  151, 25,  14},
    {calc::IDC_TRUNC,           ControlKind::PushButton,   "Trunc",   56,  117, 25,  14},
    {calc::IDC_CEIL,            ControlKind::PushButton,   "Ceil",    56,  134, 25,  14},
    {calc::IDC_FLOOR,           ControlKind::PushButton,   "Floor",   56,  151, 25,  14},
    {calc::IDC_BINOMIAL,        ControlKind::PushButton,   "Binomial Prob", 58, 193, 60, 14, true},
    {calc::IDC_CLOSE,           ControlKind::PushButton,   "Close",   133, 193, 31,  14, true},
    {calc::IDC_LAST_OP_LABEL,   ControlKind::LabelLeft,    "Last operation:", 7, 107, 48, 8},
    {calc::IDC_EQUALS,          ControlKind::PushButton,   "=",       187, 146, 25,  38},
    {calc::IDC_STATUS_LINE,     ControlKind::LabelCentred, STATUS_LINE_TEXT, 35, 213, 183, 8},
    {calc::IDC_PRECISION,       ControlKind::NumberEdit,   "",        80,  170, 34,  14},
    {calc::IDC_PRECISION_LABEL, ControlKind::LabelLeft,    "Division\r\nPrecision:", 47, 168, 33, 17},
    {calc::IDC_LAST_OP_VALUE,   ControlKind::LabelLeft,    "",        55,  107, 68,  8},
    {calc::IDC_SQRT,            ControlKind::PushButton,   "sqrt",    222, 170, 25,  14},
    // clang-format on
};

// Width and height are the client area, and controls have to fit inside it: the display ends at 7
// + 239 = 246 of 254, the status line at 213 + 8 = 221 of 226.
inline constexpr DialogTemplate kCalculatorDialog = {
    IDD_CALCULATOR_DIALOG, CALCULATOR_TITLE_PREFIX, 254, 226, 8, kCalculatorControls,
};

}  // namespace res
