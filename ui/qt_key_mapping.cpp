/*
 * Turns a Qt event into a filter message in two steps: the event's type picks the key or the mouse
 * branch, and a key's code and Shift state are then looked up in constant tables. The lookup order
 * matters, editing keys before the keypad before the main keyboard, because the first match
 * decides. Nothing is kept between calls, so a message depends only on the event, the target and
 * the busy flag.
 */
#include "ui/qt_key_mapping.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstddef>
#include <utility>

#include "calc/virtual_key_codes.h"

namespace ui {
namespace {

struct KeyCodeRow {
    int qtKey;
    int keyCode;
};

// Keys that produce no character; Shift counts as held.
constexpr KeyCodeRow kEditingKeys[] = {
    {Qt::Key_Backspace, calc::KEY_BACKSPACE}, {Qt::Key_Return, calc::KEY_ENTER},
    {Qt::Key_Enter, calc::KEY_ENTER},         {Qt::Key_Escape, calc::KEY_ESCAPE},
    {Qt::Key_Insert, calc::KEY_INSERT},       {Qt::Key_Delete, calc::KEY_DELETE},
    {Qt::Key_PageUp, calc::KEY_PAGE_UP},      {Qt::Key_PageDown, calc::KEY_PAGE_DOWN},
    {Qt::Key_Home, calc::KEY_HOME},           {Qt::Key_End, calc::KEY_END},
    {Qt::Key_Menu, calc::KEY_APPS},           {Qt::Key_F10, calc::KEY_F10},
};

// Characters of the keypad.
constexpr KeyCodeRow kKeypadKeys[] = {
    {Qt::Key_Asterisk, calc::KEY_PAD_MULTIPLY}, {Qt::Key_Plus, calc::KEY_PAD_ADD},
    {Qt::Key_Minus, calc::KEY_PAD_SUBTRACT},    {Qt::Key_Period, calc::KEY_PAD_POINT},
    {Qt::Key_Comma, calc::KEY_PAD_POINT},       {Qt::Key_Slash, calc::KEY_PAD_DIVIDE},
};

// Unlike a KeyCodeRow, a row here brings its own Shift state, since one key code stands for two
// characters: KEY_EQUALS is "=" without Shift and "+" with it.
struct CharacterRow {
    int qtKey;
    int keyCode;
    bool shift;
};

// Characters of the main keyboard, by what the US layout needs to type them.
constexpr CharacterRow kCharacterKeys[] = {
    {Qt::Key_Equal, calc::KEY_EQUALS, false},
    {Qt::Key_Plus, calc::KEY_EQUALS, true},
    {Qt::Key_Minus, calc::KEY_MINUS, false},
    {Qt::Key_Period, calc::KEY_POINT, false},
    {Qt::Key_Slash, calc::KEY_SLASH, false},
    {Qt::Key_Asterisk, calc::KEY_8, true},
    {Qt::Key_Exclam, calc::KEY_1, true},
    {Qt::Key_Percent, calc::KEY_5, true},
    {Qt::Key_AsciiCircum, calc::KEY_6, true},
    {Qt::Key_Dead_Circumflex, calc::KEY_6, true},
    // The "-", "." and "/" keys act with any modifier, so their shifted characters count too.
    {Qt::Key_Underscore, calc::KEY_MINUS, true},
    {Qt::Key_Greater, calc::KEY_POINT, true},
    {Qt::Key_Question, calc::KEY_SLASH, true},
};

// Returns a pointer into the constant table, or null without a match. N is deduced from the array,
// so a new row needs no count to be changed.
template <typename Row, std::size_t N>
const Row* Find(const Row (&rows)[N], int qtKey) {
    for (const Row& row : rows) {
        if (row.qtKey == qtKey) {
            return &row;
        }
    }
    return nullptr;
}

// The key code and the Shift state the tables see for a key press.
std::pair<int, bool> KeyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool shiftHeld = modifiers.testFlag(Qt::ShiftModifier);
    // Looked up before the keypad test, so that keypad Enter, or Home with Num Lock off, gets its
    // editing code instead of 0 from the keypad branch.
    if (const KeyCodeRow* row = Find(kEditingKeys, key)) {
        return {row->keyCode, shiftHeld};
    }
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return {calc::KEY_PAD_0 + (key - Qt::Key_0), shiftHeld};
        }
        // The keypad branch ends here even without a match. A key without a row, such as a keypad
        // "=", gives 0 and does not fall through to KEY_EQUALS.
        const KeyCodeRow* row = Find(kKeypadKeys, key);
        return {row ? row->keyCode : 0, shiftHeld};
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Shift is reported as up even when held: a 5 typed with Shift must stay KEY_0 + 5 without
        // Shift, because the same code with Shift means "%".
        return {calc::KEY_0 + (key - Qt::Key_0), false};
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt gives Key_A for "a" and "A" alike, so the case survives only in shiftHeld.
        return {'A' + (key - Qt::Key_A), shiftHeld};
    }
    if (const CharacterRow* row = Find(kCharacterKeys, key)) {
        // The row's Shift replaces the held one: a "+" typed without Shift still gives KEY_EQUALS
        // with Shift.
        return {row->keyCode, row->shift};
    }
    return {0, shiftHeld};
}

frontend::KeyMessage KeyMessageOf(const QKeyEvent& event, frontend::Target target, bool busy) {
    const auto [keyCode, shift] = KeyCodeOf(event);
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    frontend::MessageKind kind = frontend::MessageKind::KeyUp;
    // Alt matters for a press only; a release is KeyUp with or without it.
    if (event.type() == QEvent::KeyPress) {
        kind = modifiers.testFlag(Qt::AltModifier) ? frontend::MessageKind::SysKeyDown
                                                   : frontend::MessageKind::KeyDown;
    }
    return {kind, keyCode, shift, modifiers.testFlag(Qt::ControlModifier), target, busy};
}

// A double click is neither press nor release here, so even with the left button it ends as
// OtherMouse, as does a move.
frontend::MessageKind MouseKindOf(const QMouseEvent& event) {
    const bool press = event.type() == QEvent::MouseButtonPress;
    const bool release = event.type() == QEvent::MouseButtonRelease;
    if (event.button() == Qt::LeftButton) {
        if (press) {
            return frontend::MessageKind::LeftButtonDown;
        }
        if (release) {
            return frontend::MessageKind::LeftButtonUp;
        }
    }
    if (event.button() == Qt::RightButton) {
        if (press) {
            return frontend::MessageKind::RightButtonDown;
        }
        if (release) {
            return frontend::MessageKind::RightButtonUp;
        }
    }
    return frontend::MessageKind::OtherMouse;
}

}  // namespace

std::optional<frontend::KeyMessage> MapQtEvent(const QEvent& event, frontend::Target target,
                                               bool busy) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The cast rests on the event's type alone, so a case added to this group must be a
            // type Qt delivers as QKeyEvent.
            return KeyMessageOf(static_cast<const QKeyEvent&>(event), target, busy);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            // Code 0 and both modifiers false, even when Ctrl or Shift is held during the click.
            return frontend::KeyMessage{MouseKindOf(mouse), 0, false, false, target, busy};
        }
        case QEvent::Wheel:
            return frontend::KeyMessage{
                frontend::MessageKind::OtherMouse, 0, false, false, target, busy};
        default:
            return std::nullopt;
    }
}

}  // namespace ui
