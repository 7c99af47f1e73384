#pragma once
// Keys the window takes for itself before the keyboard filter. The filter's tables neutralise
// nearly all of them; only Ctrl+S, Ctrl+O and Ctrl+Q, which would press +/-, 1/Pi and sqrt as the
// keys do without Ctrl, are the files' and the window's instead. They act only while no job runs,
// and never in the precision field, whose keys all go to the field.
//
// Ctrl+H opens the history; Ctrl+S saves the number and Ctrl+O opens one; Ctrl+Q quits (a window
// whose system has its own key for that may pass it on); the context-menu key and Shift+F10 open
// the context menu; Page Up and Page Down (without Ctrl), Ctrl+Home and Ctrl+End move through the
// display as in a read-only edit control.

#include <cstdint>

#include "frontend/keyboard_filter.h"

namespace frontend {

enum class WindowShortcut {
    None,
    History,
    SaveNumber,
    OpenNumber,
    Quit,
    ContextMenu,
    PageUp,
    PageDown,
    TextStart,
    TextEnd
};

WindowShortcut DecideWindowShortcut(const KeyMessage& message);

// The display's first visible line after one of the moves (PageUp to TextEnd): a page is the
// visible lines, and the view never passes the last line. Other shortcuts leave first.
std::int64_t FirstLineAfterMove(WindowShortcut move, std::int64_t first, std::int64_t visible,
                                std::int64_t lineCount);

}  // namespace frontend
