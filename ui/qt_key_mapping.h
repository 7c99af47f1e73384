#pragma once
// Maps Qt input events onto the keyboard filter's messages (frontend/keyboard_filter.h).
//
// Keys are told by the character they produce on the user's layout, not by their position:
// "*" is the "*" key (56 with Shift) however it was typed, likewise "+" (187 with Shift),
// "!" (49), "%" (53) and "^" (54); a digit, "=", "-", "." or "/" counts as unshifted even when
// the layout needs Shift for it. Keys of the numeric keypad (Qt::KeypadModifier) map to 96-111
// (the keypad's decimal comma too); keypad Enter is Enter. With Ctrl held, a letter is told by
// its letter. Ctrl comes from the event's modifiers; so does Shift for letters, for the keypad
// and for keys that produce no character (Insert, Delete, Backspace, Enter, Escape). A key pressed
// with Alt is a SysKeyDown. A key that no table knows gets code 0.
//
// Mouse presses and releases of the left and right buttons map to their kinds, every other
// mouse or wheel event to OtherMouse. Events that are not input give no message.

#include <optional>

#include "frontend/keyboard_filter.h"

class QEvent;

namespace ui {

std::optional<frontend::KeyMessage> MapQtEvent(const QEvent& event, frontend::Target target,
                                               bool busy);

}  // namespace ui
