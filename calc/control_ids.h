/*
 * Fixes the integer that stands for each control, so a click can be passed as a plain int, such as
 * the argument of the controller's OnCommand.
 */
#pragma once
// Control identifiers of the main window, shared by the controller and the window.

namespace calc {

// The digit ids run in keypad order with 0 last: id - IDC_DIGIT1 + 1 gives 1 to 9, but 10 for
// IDC_DIGIT0, which needs its own case.
enum ControlId : int {
    IDC_DISPLAY = 1000,
    IDC_DIGIT1 = 1001,
    IDC_DIGIT2 = 1002,
    IDC_DIGIT3 = 1003,
    IDC_DIGIT4 = 1004,
    IDC_DIGIT5 = 1005,
    IDC_DIGIT6 = 1006,
    IDC_DIGIT7 = 1007,
    IDC_DIGIT8 = 1008,
    IDC_DIGIT9 = 1009,
    IDC_DIGIT0 = 1010,
    IDC_SIGN = 1011,
    IDC_POINT = 1012,
    IDC_BACK = 1013,
    IDC_ERASE = 1014,
    IDC_RESET = 1015,
    IDC_DIVIDE = 1016,
    IDC_MULTIPLY = 1017,
    IDC_SUBTRACT = 1018,
    IDC_ADD = 1019,
    IDC_MODULUS = 1020,
    IDC_PI = 1021,
    IDC_INV_PI = 1022,
    IDC_E = 1023,
    IDC_POWER = 1024,
    IDC_FACTORIAL = 1025,
    IDC_COMBINATION = 1026,
    IDC_TRUNC = 1027,
    IDC_CEIL = 1028,
    IDC_FLOOR = 1029,
    IDC_BINOMIAL = 1030,
    IDC_CLOSE = 1031,
    IDC_SQRT = 1032,
    IDC_EQUALS = 1033,
    IDC_PRECISION = 1035,
    IDC_LAST_OP_VALUE = 1036,
    IDC_STATUS_LINE = 1037,
    IDC_LAST_OP_LABEL = 1038,
    IDC_PRECISION_LABEL = 1039,
};

}  // namespace calc
