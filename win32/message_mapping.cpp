/*
 * Turns a queued message into the value the keyboard filter works on: the message number picks the
 * kind, the kind decides whether wParam counts as a key code, and target and busy pass through
 * unchanged.
 */
#include "win32/message_mapping.h"

namespace winui {

namespace {

frontend::MessageKind KindOf(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
            return frontend::MessageKind::KeyDown;
        case WM_KEYUP:
            return frontend::MessageKind::KeyUp;
        case WM_CHAR:
        case WM_DEADCHAR:
            return frontend::MessageKind::Char;
        case WM_SYSKEYDOWN:
            return frontend::MessageKind::SysKeyDown;
        case WM_LBUTTONDOWN:
            return frontend::MessageKind::LeftButtonDown;
        case WM_RBUTTONDOWN:
            return frontend::MessageKind::RightButtonDown;
        case WM_LBUTTONUP:
            return frontend::MessageKind::LeftButtonUp;
        case WM_RBUTTONUP:
            return frontend::MessageKind::RightButtonUp;
        default:
            // The button messages handled above lie in this range too, so what remains is moves,
            // the wheel, double clicks and the like.
            if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
                return frontend::MessageKind::OtherMouse;
            }
            return frontend::MessageKind::Other;
    }
}

bool IsHeld(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

}  // namespace

frontend::KeyMessage MapMessage(const MSG& message, frontend::Target target, bool busy) {
    const frontend::MessageKind kind = KindOf(message.message);
    // A character message carries a character in wParam, not a virtual key: Ctrl+C gives KeyDown
    // with 0x43, then Char with 0.
    const bool key = kind == frontend::MessageKind::KeyDown ||
                     kind == frontend::MessageKind::KeyUp ||
                     kind == frontend::MessageKind::SysKeyDown;
    return {kind,
            key ? static_cast<int>(message.wParam) : 0,
            IsHeld(VK_SHIFT),
            IsHeld(VK_CONTROL),
            target,
            busy};
}

}  // namespace winui
