/*
 * Sorts a message through a chain of tests in which the first match decides, so their order is the
 * priority. Key-downs that get past the display, busy and precision tests are split by modifier.
 * Ctrl and Shift each try their clipboard keys and then fall back to TableB; a plain key goes to
 * TableA, which handles its own keys before the same fallback. Nothing is carried out here: the
 * caller acts on the returned decision.
 */
#include "frontend/keyboard_filter.h"

#include <optional>

#include "calc/control_ids.h"
#include "frontend/virtual_key_codes.h"

namespace ui {
namespace {

FilterDecision Press(int controlId) {
    return {FilterAction::Press, controlId, FilterOperation::None};
}

FilterDecision Run(FilterOperation operation) {
    return {FilterAction::Run, 0, operation};
}

constexpr FilterDecision kNeutralise{FilterAction::Neutralise, 0, FilterOperation::None};
constexpr FilterDecision kPass{FilterAction::Pass, 0, FilterOperation::None};

struct TableRow {
    int keyCode;
    int controlId;
};

// Keys that press a button whatever Shift and Ctrl do.
constexpr TableRow kTableB[] = {
    {KEY_BACKSPACE, calc::IDC_BACK},
    {KEY_ENTER, calc::IDC_EQUALS},
    {KEY_ESCAPE, calc::IDC_RESET},
    {KEY_1, calc::IDC_FACTORIAL},
    {KEY_5, calc::IDC_MODULUS},
    {KEY_6, calc::IDC_POWER},
    {KEY_8, calc::IDC_MULTIPLY},
    {'C', calc::IDC_COMBINATION},
    {'E', calc::IDC_E},
    {'O', calc::IDC_INV_PI},
    {'P', calc::IDC_PI},
    {'Q', calc::IDC_SQRT},
    {'S', calc::IDC_SIGN},
    {'T', calc::IDC_TRUNC},
    {KEY_PAD_MULTIPLY, calc::IDC_MULTIPLY},
    {KEY_PAD_ADD, calc::IDC_ADD},
    {KEY_PAD_SUBTRACT, calc::IDC_SUBTRACT},
    {KEY_PAD_POINT, calc::IDC_POINT},
    {KEY_PAD_DIVIDE, calc::IDC_DIVIDE},
    {KEY_EQUALS, calc::IDC_ADD},
    {KEY_MINUS, calc::IDC_SUBTRACT},
    {KEY_POINT, calc::IDC_POINT},
    {KEY_SLASH, calc::IDC_DIVIDE},
};

// A key without a row is neutralised rather than passed, so it never reaches the focused control.
FilterDecision TableB(int keyCode) {
    for (const TableRow& row : kTableB) {
        if (row.keyCode == keyCode) {
            return Press(row.controlId);
        }
    }
    return kNeutralise;
}

// Relies on the ids of digits 1 to 9 being consecutive, with 0 handled apart: 7 gives IDC_DIGIT1 +
// 6.
int DigitButton(int digit) {
    return digit == 0 ? calc::IDC_DIGIT0 : calc::IDC_DIGIT1 + digit - 1;
}

// Keys with neither Shift nor Ctrl held.
FilterDecision TableA(int keyCode) {
    if (keyCode == KEY_DELETE) {
        return Run(FilterOperation::Erase);
    }
    // Must come before TableB, which gives some of the same keys an operator: KEY_5 is the digit 5
    // here but the modulus with Shift or Ctrl.
    if (keyCode >= KEY_0 && keyCode <= KEY_9) {
        return Press(DigitButton(keyCode - KEY_0));
    }
    if (keyCode >= KEY_PAD_0 && keyCode <= KEY_PAD_9) {
        return Press(DigitButton(keyCode - KEY_PAD_0));
    }
    // TableB maps this key to addition, so the plain key has to be caught first.
    if (keyCode == KEY_EQUALS) {
        return Press(calc::IDC_EQUALS);
    }
    return TableB(keyCode);
}

// An empty result means the message is not a guarded click and goes on through the ordinary tests.
std::optional<FilterDecision> DisplayGuard(MessageKind kind) {
    switch (kind) {
        case MessageKind::LeftButtonDown:
        case MessageKind::RightButtonDown:
            return FilterDecision{FilterAction::Swallow, 0, FilterOperation::FocusStatusLine};
        case MessageKind::LeftButtonUp:
        case MessageKind::RightButtonUp:
            return FilterDecision{FilterAction::Swallow, 0, FilterOperation::None};
        default:
            return std::nullopt;
    }
}

}  // namespace

FilterDecision DecideKeyboardFilter(const KeyMessage& message) {
    if (message.target == Target::Display) {
        if (auto guarded = DisplayGuard(message.kind)) {
            return *guarded;
        }
    }
    const bool keyDown = message.kind == MessageKind::KeyDown;
    // Comes after the display guard, so clicks on the display are swallowed during a job too.
    // Escape is still delivered, with Reset riding along as the operation.
    if (message.busy) {
        const bool abort = keyDown && message.keyCode == KEY_ESCAPE;
        return {FilterAction::Deliver, 0, abort ? FilterOperation::Reset : FilterOperation::None};
    }
    if (!keyDown) {
        return kPass;
    }
    // Precedes the modifier tests, so Ctrl+C or Shift+Insert in this field passes through to it
    // instead of acting on the display.
    if (message.target == Target::Precision) {
        switch (message.keyCode) {
            case KEY_ENTER:
                return Press(calc::IDC_EQUALS);
            case KEY_ESCAPE:
                return Press(calc::IDC_RESET);
            default:
                return kPass;
        }
    }
    // Ctrl wins when both modifiers are held: Ctrl+Shift+C copies, while Ctrl+Shift+Insert finds
    // no row in TableB and is neutralised.
    if (message.ctrl) {
        switch (message.keyCode) {
            case 'C':
                return Run(FilterOperation::Copy);
            case 'V':
                return Run(FilterOperation::Paste);
            case 'X':
                return Run(FilterOperation::CopyThenErase);
            default:
                return TableB(message.keyCode);
        }
    }
    if (message.shift) {
        switch (message.keyCode) {
            case KEY_INSERT:
                return Run(FilterOperation::Paste);
            case KEY_DELETE:
                return Run(FilterOperation::CopyThenErase);
            default:
                return TableB(message.keyCode);
        }
    }
    return TableA(message.keyCode);
}

}  // namespace ui
