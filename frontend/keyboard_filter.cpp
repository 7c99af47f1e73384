/*
 * Sorts one message into a decision through a chain of early returns in which the first match
 * wins: clicks on the display, the busy state, messages that are not key-downs, the precision
 * field, then Ctrl, Shift and plain keys. The order of the chain is part of its logic, since later
 * steps rely on earlier ones having taken their messages. Nothing is carried out here; the caller
 * acts on the returned value.
 */
#include "frontend/keyboard_filter.h"

#include <optional>

#include "calc/keypad.h"
#include "calc/virtual_key_codes.h"

namespace frontend {
namespace {

FilterDecision Press(int controlId) {
    return {FilterAction::Press, controlId, FilterOperation::None};
}

FilterDecision Run(FilterOperation operation) {
    return {FilterAction::Run, 0, operation};
}

constexpr FilterDecision kNeutralise{FilterAction::Neutralise, 0, FilterOperation::None};
constexpr FilterDecision kPass{FilterAction::Pass, 0, FilterOperation::None};

// The keypad's keys; Delete without Shift and Ctrl runs the erase at once rather than press it.
FilterDecision KeypadPress(int keyCode, bool plain) {
    const int id = calc::ControlIdForKey(keyCode, plain);
    if (id == 0) {
        return kNeutralise;
    }
    return id == calc::IDC_ERASE ? Run(FilterOperation::Erase) : Press(id);
}

// An empty result means the guard has no say and the message goes on down the chain, so a key-down
// aimed at the display still reaches the key tables.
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
    // Stands ahead of the key rules so that no key presses a button during a job: a digit gives
    // Deliver with None, an Escape key-down Deliver with Reset.
    if (message.busy) {
        const bool abort = keyDown && message.keyCode == calc::KEY_ESCAPE;
        return {FilterAction::Deliver, 0, abort ? FilterOperation::Reset : FilterOperation::None};
    }
    if (!keyDown) {
        return kPass;
    }
    // Tested before Ctrl and Shift, so that Ctrl+C in this field passes on to the field instead of
    // copying the display.
    if (message.target == Target::Precision) {
        switch (message.keyCode) {
            case calc::KEY_ENTER:
                return Press(calc::IDC_EQUALS);
            case calc::KEY_ESCAPE:
                return Press(calc::IDC_RESET);
            default:
                return kPass;
        }
    }
    // Ctrl wins over Shift: Ctrl+Shift+Insert ends in the keypad lookup here and does not paste.
    if (message.ctrl) {
        switch (message.keyCode) {
            case 'C':
                return Run(FilterOperation::Copy);
            case 'V':
                return Run(FilterOperation::Paste);
            case 'X':
                return Run(FilterOperation::CopyThenErase);
            default:
                return KeypadPress(message.keyCode, false);
        }
    }
    if (message.shift) {
        switch (message.keyCode) {
            case calc::KEY_INSERT:
                return Run(FilterOperation::Paste);
            case calc::KEY_DELETE:
                return Run(FilterOperation::CopyThenErase);
            default:
                return KeypadPress(message.keyCode, false);
        }
    }
    return KeypadPress(message.keyCode, true);
}

}  // namespace frontend
