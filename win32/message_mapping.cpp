/*
 * Sorts a queued message into one of the keyboard filter's kinds and packs it with the key code,
 * the modifier states and the caller's target and busy flag.
 */
#include "win32/message_mapping.h"

namespace winui {

namespace {

ui::MessageKind KindOf(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
            return ui::MessageKind::KeyDown;
        case WM_KEYUP:
            return ui::MessageKind::KeyUp;
        case WM_CHAR:
        case WM_DEADCHAR:
            return ui::MessageKind::Char;
        case WM_SYSKEYDOWN:
            return ui::MessageKind::SysKeyDown;
        case WM_LBUTTONDOWN:
            return ui::MessageKind::LeftButtonDown;
        case WM_RBUTTONDOWN:
            return ui::MessageKind::RightButtonDown;
        case WM_LBUTTONUP:
            return ui::MessageKind::LeftButtonUp;
        case WM_RBUTTONUP:
            return ui::MessageKind::RightButtonUp;
        default:
            // Reached after the four button cases, so moves, wheel turns and double clicks end up
            // here.
            if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
                return ui::MessageKind::OtherMouse;
            }
            return ui::MessageKind::Other;
    }
}

bool IsHeld(int virtualKey) {
    // The sign bit means the key is down; the lowest bit is the toggle state, so a test for
    // nonzero would be wrong.
    return GetKeyState(virtualKey) < 0;
}

}  // namespace

ui::KeyMessage MapMessage(const MSG& message, ui::Target target, bool busy) {
    const ui::MessageKind kind = KindOf(message.message);
    // For other kinds wParam holds something else, such as a character code for WM_CHAR, so it is
    // not passed on as a key.
    const bool key = kind == ui::MessageKind::KeyDown || kind == ui::MessageKind::KeyUp ||
                     kind == ui::MessageKind::SysKeyDown;
    return {kind,
            key ? static_cast<int>(message.wParam) : 0,
            IsHeld(VK_SHIFT),
            IsHeld(VK_CONTROL),
            target,
            busy};
}

}  // namespace winui
