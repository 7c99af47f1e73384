#pragma once
// The key codes the keypad and the keyboard filter use (Windows virtual-key numbering). A letter's
// code is its upper-case character ('A' to 'Z'); enter on the keypad is KEY_ENTER as well.

namespace calc {

enum KeyCode : int {
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_PAGE_UP = 33,
    KEY_PAGE_DOWN = 34,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_INSERT = 45,
    KEY_DELETE = 46,
    KEY_0 = 48,
    KEY_1 = 49,
    KEY_5 = 53,
    KEY_6 = 54,
    KEY_8 = 56,
    KEY_9 = 57,
    KEY_APPS = 93,  // the context-menu key
    KEY_PAD_0 = 96,
    KEY_PAD_9 = 105,
    KEY_PAD_MULTIPLY = 106,
    KEY_PAD_ADD = 107,
    KEY_PAD_SUBTRACT = 109,
    KEY_PAD_POINT = 110,
    KEY_PAD_DIVIDE = 111,
    KEY_F10 = 121,
    KEY_EQUALS = 187,
    KEY_MINUS = 189,
    KEY_POINT = 190,
    KEY_SLASH = 191,
};

}  // namespace calc
