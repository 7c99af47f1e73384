#pragma once
// A queued Windows message as the keyboard filter sees it.

#include <windows.h>

#include "frontend/keyboard_filter.h"

namespace winui {

// The filter's view of message: its kind, the virtual-key code of a key message (0 otherwise),
// the Shift and Ctrl states as the thread's key state has them now, and target, the window it
// is for.
frontend::KeyMessage MapMessage(const MSG& message, frontend::Target target, bool busy);

}  // namespace winui
