/*
 * Checks which key messages DecideWindowShortcut takes for the window itself and where the
 * resulting moves through the text end. Down builds most of the messages. Some of the taken ones
 * also go to DecideKeyboardFilter, to show that the two do not both act on them.
 * FirstLineAfterMove then turns a shortcut, the current first line, the lines in view and the
 * total into the new first line.
 */
#include "frontend/window_shortcuts.h"

#include <gtest/gtest.h>

#include "calc/virtual_key_codes.h"

namespace frontend {
namespace {

using S = WindowShortcut;

// The defaults describe an idle window with the key going neither to the display nor to the
// precision field, so a call names the target or busy state where that is the point of the row.
KeyMessage Down(int key, bool shift, bool ctrl, Target target = Target::Other, bool busy = false) {
    return {MessageKind::KeyDown, key, shift, ctrl, target, busy};
}

TEST(WindowShortcuts, KeysTheWindowTakes) {
    struct Row {
        const char* name;
        KeyMessage message;
        S expected;
    };
    const Row rows[] = {
        {"ctrl h", Down('H', false, true), S::History},
        {"ctrl shift h", Down('H', true, true), S::History},
        {"h alone", Down('H', false, false), S::None},
        {"ctrl s", Down('S', false, true), S::SaveNumber},
        {"ctrl o", Down('O', false, true), S::OpenNumber},
        {"ctrl q", Down('Q', false, true), S::Quit},
        {"s alone presses +/-", Down('S', false, false), S::None},
        {"shift o presses 1/Pi", Down('O', true, false), S::None},
        {"menu key", Down(calc::KEY_APPS, false, false), S::ContextMenu},
        {"shift f10", Down(calc::KEY_F10, true, false), S::ContextMenu},
        {"f10 alone", Down(calc::KEY_F10, false, false), S::None},
        {"ctrl shift f10", Down(calc::KEY_F10, true, true), S::None},
        {"page up", Down(calc::KEY_PAGE_UP, false, false), S::PageUp},
        {"shift page down", Down(calc::KEY_PAGE_DOWN, true, false), S::PageDown},
        {"ctrl page up", Down(calc::KEY_PAGE_UP, false, true), S::None},
        {"ctrl home", Down(calc::KEY_HOME, false, true), S::TextStart},
        {"ctrl end", Down(calc::KEY_END, false, true), S::TextEnd},
        {"home alone", Down(calc::KEY_HOME, false, false), S::None},
        {"end alone", Down(calc::KEY_END, false, false), S::None},
        {"a calculator key", Down('P', false, false), S::None},
        {"busy", Down('H', false, true, Target::Other, true), S::None},
        {"in the precision field", Down(calc::KEY_PAGE_UP, false, false, Target::Precision),
         S::None},
        {"a key-up", {MessageKind::KeyUp, 'H', false, true, Target::Other, false}, S::None},
        {"with alt",
         {MessageKind::SysKeyDown, calc::KEY_F10, true, false, Target::Other, false},
         S::None},
    };
    for (const Row& row : rows) {
        // The rows share one test, so the name is streamed to tell which of them failed; it is no
        // test name and may hold spaces.
        EXPECT_EQ(DecideWindowShortcut(row.message), row.expected) << row.name;
    }
}

// Every key the window takes is one the filter neutralises: no button's key is lost.
TEST(WindowShortcuts, TakeOnlyKeysTheFilterNeutralises) {
    const KeyMessage taken[] = {Down('H', false, true),
                                Down('H', true, true),
                                Down(calc::KEY_APPS, false, false),
                                Down(calc::KEY_F10, true, false),
                                Down(calc::KEY_PAGE_UP, false, false),
                                Down(calc::KEY_PAGE_DOWN, true, false),
                                Down(calc::KEY_HOME, false, true),
                                Down(calc::KEY_END, false, true)};
    for (const KeyMessage& message : taken) {
        // Stops the test if the window does not take the key, since the check below would then
        // prove nothing about a shortcut.
        ASSERT_NE(DecideWindowShortcut(message), S::None) << message.keyCode;
        EXPECT_EQ(DecideKeyboardFilter(message).action, FilterAction::Neutralise)
            << message.keyCode;
    }
}

TEST(WindowShortcuts, MovesThroughTheLines) {
    struct Row {
        S move;
        std::int64_t first, expected;
    };
    // 10 lines on screen of 100.
    for (const Row row : {Row{S::PageDown, 0, 10},
                          {S::PageDown, 85, 90},
                          {S::PageDown, 90, 90},
                          {S::PageUp, 50, 40},
                          {S::PageUp, 5, 0},
                          {S::TextStart, 57, 0},
                          {S::TextEnd, 3, 90},
                          {S::History, 7, 7}}) {
        // A page is the 10 lines in view, and the result stays between 0 and 100 - 10 = 90: 85 +
        // 10 is cut to 90, and 5 - 10 is raised to 0. A shortcut that is no move, such as History,
        // returns the line it was given.
        EXPECT_EQ(FirstLineAfterMove(row.move, row.first, 10, 100), row.expected)
            << static_cast<int>(row.move) << " from " << row.first;
    }
    // A text shorter than the view never moves.
    EXPECT_EQ(FirstLineAfterMove(S::PageDown, 0, 10, 3), 0);
    // Here 3 - 10 is negative, so the last possible first line has to be 0 and not -7.
    EXPECT_EQ(FirstLineAfterMove(S::TextEnd, 0, 10, 3), 0);
}

}  // namespace
}  // namespace frontend
