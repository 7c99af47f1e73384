/*
 * Decides which key messages the window takes for itself and computes where the display scrolls
 * for the four moving ones. Both functions are pure: the caller passes the decision on to
 * FirstLineAfterMove with its current scroll position and applies the line it gets back.
 */
#include "frontend/window_shortcuts.h"

#include <algorithm>

#include "calc/virtual_key_codes.h"

namespace frontend {

WindowShortcut DecideWindowShortcut(const KeyMessage& message) {
    if (message.kind != MessageKind::KeyDown || message.busy ||
        message.target == Target::Precision) {
        return WindowShortcut::None;
    }
    switch (message.keyCode) {
        // Shift is not looked at for the letters, so Ctrl+Shift+S saves as well.
        case 'H':
            return message.ctrl ? WindowShortcut::History : WindowShortcut::None;
        case 'S':
            return message.ctrl ? WindowShortcut::SaveNumber : WindowShortcut::None;
        case 'O':
            return message.ctrl ? WindowShortcut::OpenNumber : WindowShortcut::None;
        case 'Q':
            return message.ctrl ? WindowShortcut::Quit : WindowShortcut::None;
        case calc::KEY_APPS:
            return WindowShortcut::ContextMenu;
        case calc::KEY_F10:
            return message.shift && !message.ctrl ? WindowShortcut::ContextMenu
                                                  : WindowShortcut::None;
        case calc::KEY_PAGE_UP:
            return message.ctrl ? WindowShortcut::None : WindowShortcut::PageUp;
        case calc::KEY_PAGE_DOWN:
            return message.ctrl ? WindowShortcut::None : WindowShortcut::PageDown;
        case calc::KEY_HOME:
            return message.ctrl ? WindowShortcut::TextStart : WindowShortcut::None;
        case calc::KEY_END:
            return message.ctrl ? WindowShortcut::TextEnd : WindowShortcut::None;
        default:
            return WindowShortcut::None;
    }
}

std::int64_t FirstLineAfterMove(WindowShortcut move, std::int64_t first, std::int64_t visible,
                                std::int64_t lineCount) {
    // With 100 lines and 30 visible, last is 70. A text shorter than the window gives 0, which
    // also keeps clamp's bounds in order.
    const std::int64_t last = std::max<std::int64_t>(0, lineCount - visible);
    switch (move) {
        case WindowShortcut::PageUp:
            return std::clamp<std::int64_t>(first - visible, 0, last);
        case WindowShortcut::PageDown:
            return std::clamp<std::int64_t>(first + visible, 0, last);
        case WindowShortcut::TextStart:
            return 0;
        case WindowShortcut::TextEnd:
            return last;
        default:
            return first;
    }
}

}  // namespace frontend
