#pragma once
// The keyboard filter's decision: what one queued message for the main window turns into.
//
// Pure and cheap (no Qt, no state): the window maps its events onto KeyMessage
// (ui/qt_key_mapping.h) and carries out the returned FilterDecision.
//
// Key codes use Windows virtual-key numbering: 8 Backspace, 13 Enter (main or keypad),
// 27 Escape, 45 Insert, 46 Delete, 48-57 main digits, 65-90 letters (upper-case code whatever
// Shift or Caps Lock), 96-105 keypad digits, 106 keypad *, 107 keypad +, 109 keypad -,
// 110 keypad ., 111 keypad /, 187 "=", 189 "-", 190 ".", 191 "/". Any other code is a key
// that no table knows (0 will do).

namespace frontend {

enum class MessageKind {
    KeyDown,
    KeyUp,
    Char,
    SysKeyDown,  // a key pressed with Alt
    LeftButtonDown,
    RightButtonDown,
    LeftButtonUp,
    RightButtonUp,
    OtherMouse,  // double-clicks, wheel, moves, other buttons
    Other,
};

// The window a message is for.
enum class Target { Display, Precision, Other };

struct KeyMessage {
    MessageKind kind;
    int keyCode;  // 0 for mouse and other messages
    bool shift;
    bool ctrl;
    Target target;
    bool busy;  // a compute job is running
};

enum class FilterAction {
    Swallow,     // consumed; nothing else sees it
    Pass,        // on to the default processing unchanged (the focused control gets it)
    Press,       // press button controlId, then neutralise the key
    Run,         // run operation at once, then neutralise the key
    Neutralise,  // the key has no effect at all: no character, no focus navigation
    Deliver,     // dispatched to its own window, bypassing the dialog's key handling
};

enum class FilterOperation {
    None,
    Erase,
    Reset,
    Copy,
    Paste,
    CopyThenErase,    // Erase runs even when the copy failed
    FocusStatusLine,  // with Swallow: a click on the display gives the focus away
};

struct FilterDecision {
    FilterAction action;
    int controlId;              // for Press; 0 otherwise
    FilterOperation operation;  // for Run; with Swallow or Deliver it is to be run as well

    friend bool operator==(const FilterDecision&, const FilterDecision&) = default;
};

// Decides, in this order: mouse presses on the display are swallowed and move the focus to
// the status line, their releases are swallowed; while busy every message is delivered and
// only an Escape key-down also resets; anything but a key-down passes; for the precision field
// Enter presses "=", Escape presses "Reset" and every other key passes; otherwise Ctrl+C/V/X
// and Shift+Insert/Delete are clipboard commands, and the rest follows the key tables (digits,
// "=" and Delete only with neither Shift nor Ctrl). Unknown keys are neutralised.
FilterDecision DecideKeyboardFilter(const KeyMessage& message);

}  // namespace frontend
