/*
 * Checks how Qt events become the toolkit-neutral messages that the keyboard filter decides on. A
 * table of key events is run through MapQtEvent and compared field by field with the expected
 * message. A second group passes the message on to DecideKeyboardFilter and looks at the button
 * that comes out, so mapping and filter are tested as a pair. The rest covers the values handed
 * through from the caller, the mouse kinds, and events that give no message. Events are built
 * directly and passed to the functions, so no widget or event loop takes part.
 */
#include "ui/qt_key_mapping.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <string>

#include "calc/control_ids.h"

namespace ui {
namespace {

using K = frontend::MessageKind;

// One row: the first fields after the name build the Qt event, and those from kind on are the
// message expected from it. The name also becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct KeyCase {
    const char* name;
    QEvent::Type type;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // May be empty, as for a dead key or Ctrl with a digit; the mapping then has only qtKey to go
    // by.
    const char* text;
    K kind;
    // The main keyboard and the keypad have separate codes for the same character: 5 is 53 on the
    // one and 101 on the other. A key the mapping does not know still gives a message, with code
    // 0.
    int keyCode;
    // For digits and signs this is the Shift that belongs to the character, not the one held: "*"
    // without Shift expects true, "1" with Shift expects false. Letters, keypad keys and keys such
    // as Insert expect the Shift actually held.
    bool shift;
    bool ctrl;
};

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
// Qt uses the same key value for both places, Key_3 for instance, so this modifier alone tells a
// keypad key from one on the main keyboard.
constexpr auto kPad = Qt::KeypadModifier;
constexpr auto kPress = QEvent::KeyPress;

// clang-format off
const KeyCase kKeyCases[] = {
    // Told by the character, whatever the layout needed to type it.
    {"Digit",                  kPress, Qt::Key_7,        kNone,          "7", K::KeyDown,  55, false, false},
    {"DigitTypedWithShift",    kPress, Qt::Key_1,        kShift,         "1", K::KeyDown,  49, false, false},
    {"StarIsShiftEight",       kPress, Qt::Key_Asterisk, kShift,         "*", K::KeyDown,  56, true,  false},
    {"StarWithoutShift",       kPress, Qt::Key_Asterisk, kNone,          "*", K::KeyDown,  56, true,  false},
    {"PlusIsShiftEquals",      kPress, Qt::Key_Plus,     kShift,         "+", K::KeyDown, 187, true,  false},
    {"Equals",                 kPress, Qt::Key_Equal,    kNone,          "=", K::KeyDown, 187, false, false},
    {"EqualsTypedWithShift",   kPress, Qt::Key_Equal,    kShift,         "=", K::KeyDown, 187, false, false},
    {"CtrlEquals",             kPress, Qt::Key_Equal,    kCtrl,          "=", K::KeyDown, 187, false, true},
    {"Exclamation",            kPress, Qt::Key_Exclam,   kShift,         "!", K::KeyDown,  49, true,  false},
    {"Percent",                kPress, Qt::Key_Percent,  kShift,         "%", K::KeyDown,  53, true,  false},
    {"Caret",                  kPress, Qt::Key_AsciiCircum, kShift,      "^", K::KeyDown,  54, true,  false},
    {"DeadCaret",              kPress, Qt::Key_Dead_Circumflex, kNone,   "",  K::KeyDown,  54, true,  false},
    {"Minus",                  kPress, Qt::Key_Minus,    kNone,          "-", K::KeyDown, 189, false, false},
    {"Point",                  kPress, Qt::Key_Period,   kNone,          ".", K::KeyDown, 190, false, false},
    {"Slash",                  kPress, Qt::Key_Slash,    kShift,         "/", K::KeyDown, 191, false, false},
    {"AtIsNoTableKey",         kPress, Qt::Key_At,       kShift,         "@", K::KeyDown,   0, true,  false},
    {"CtrlDigitKeepsCtrl",     kPress, Qt::Key_8,        kCtrl,          "",  K::KeyDown,  56, false, true},

    // Letters by the letter, Ctrl included.
    {"Letter",                 kPress, Qt::Key_P,        kNone,          "p", K::KeyDown,  80, false, false},
    {"ShiftLetter",            kPress, Qt::Key_C,        kShift,         "C", K::KeyDown,  67, true,  false},
    {"CtrlLetter",             kPress, Qt::Key_C,        kCtrl,          "\x03", K::KeyDown, 67, false, true},
    {"CtrlShiftLetter",        kPress, Qt::Key_V,        kCtrl | kShift, "",  K::KeyDown,  86, true,  true},

    // The keypad apart from the main keyboard.
    {"KeypadDigit",            kPress, Qt::Key_3,        kPad,           "3", K::KeyDown,  99, false, false},
    {"KeypadZero",             kPress, Qt::Key_0,        kPad,           "0", K::KeyDown,  96, false, false},
    {"KeypadStar",             kPress, Qt::Key_Asterisk, kPad,           "*", K::KeyDown, 106, false, false},
    {"KeypadPlus",             kPress, Qt::Key_Plus,     kPad,           "+", K::KeyDown, 107, false, false},
    {"KeypadMinus",            kPress, Qt::Key_Minus,    kPad,           "-", K::KeyDown, 109, false, false},
    {"KeypadPoint",            kPress, Qt::Key_Period,   kPad,           ".", K::KeyDown, 110, false, false},
    {"KeypadComma",            kPress, Qt::Key_Comma,    kPad,           ",", K::KeyDown, 110, false, false},
    {"KeypadSlash",            kPress, Qt::Key_Slash,    kPad,           "/", K::KeyDown, 111, false, false},
    {"KeypadEnter",            kPress, Qt::Key_Enter,    kPad,           "\r", K::KeyDown, 13, false, false},
    {"KeypadDeleteIsDelete",   kPress, Qt::Key_Delete,   kPad | kShift,  "",  K::KeyDown,  46, true,  false},
    {"ShiftKeypadDigit",       kPress, Qt::Key_5,        kPad | kShift,  "5", K::KeyDown, 101, true,  false},

    // Keys without a character keep the Shift state.
    {"Enter",                  kPress, Qt::Key_Return,   kNone,          "\r", K::KeyDown, 13, false, false},
    {"Backspace",              kPress, Qt::Key_Backspace, kCtrl,         "",  K::KeyDown,   8, false, true},
    {"Escape",                 kPress, Qt::Key_Escape,   kNone,          "\x1b", K::KeyDown, 27, false, false},
    {"ShiftInsert",            kPress, Qt::Key_Insert,   kShift,         "",  K::KeyDown,  45, true,  false},
    {"ShiftDelete",            kPress, Qt::Key_Delete,   kShift,         "",  K::KeyDown,  46, true,  false},
    {"TabIsNoTableKey",        kPress, Qt::Key_Tab,      kNone,          "\t", K::KeyDown,  0, false, false},
    {"F1IsNoTableKey",         kPress, Qt::Key_F1,       kNone,          "",  K::KeyDown,   0, false, false},

    // Kinds.
    {"Release",                QEvent::KeyRelease, Qt::Key_5, kNone,     "5", K::KeyUp,    53, false, false},
    {"AltKey",                 kPress, Qt::Key_P,        Qt::AltModifier, "", K::SysKeyDown, 80, false, false},
};
// clang-format on

class QtKeyMapping : public testing::TestWithParam<KeyCase> {};

TEST_P(QtKeyMapping, MapsKey) {
    const KeyCase& c = GetParam();
    const QKeyEvent event(c.type, c.qtKey, c.modifiers, QString::fromLatin1(c.text));
    const std::optional<frontend::KeyMessage> message =
        MapQtEvent(event, frontend::Target::Other, false);
    // Stops the test here when there is no message, since reading through an empty optional is
    // undefined.
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->kind, c.kind);
    EXPECT_EQ(message->keyCode, c.keyCode);
    EXPECT_EQ(message->shift, c.shift);
    EXPECT_EQ(message->ctrl, c.ctrl);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtKeyMapping, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // Failures are then reported under the row's name, as in
                             // Keys/QtKeyMapping.MapsKey/StarIsShiftEight, instead of under an
                             // index.
                             return std::string(info.param.name);
                         });

// Runs one key press through mapping and filter and returns the id of the button pressed, or 0
// when the filter decides on anything but a press.
int PressedButton(int qtKey, Qt::KeyboardModifiers modifiers) {
    // The event carries no text, so the character has to be recognised from the Qt key alone.
    const QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
    const frontend::FilterDecision d =
        frontend::DecideKeyboardFilter(MapQtEvent(event, frontend::Target::Other, false).value());
    return d.action == frontend::FilterAction::Press ? d.controlId : 0;
}

// Through the filter: 1, 2, "*", 3, Enter press the buttons of 12 * 3 =, and the characters
// that other layouts type with or without Shift press the button of the character.
TEST(QtKeyMappingThroughFilter, KeysPressTheButtonOfTheirCharacter) {
    EXPECT_EQ(PressedButton(Qt::Key_1, kNone), calc::IDC_DIGIT1);
    EXPECT_EQ(PressedButton(Qt::Key_2, kNone), calc::IDC_DIGIT2);
    // The mapping turns this into the key code of 8 with Shift, and the filter has to tell that
    // from a plain 8.
    EXPECT_EQ(PressedButton(Qt::Key_Asterisk, kShift), calc::IDC_MULTIPLY);
    EXPECT_EQ(PressedButton(Qt::Key_3, kNone), calc::IDC_DIGIT3);
    EXPECT_EQ(PressedButton(Qt::Key_Return, kNone), calc::IDC_EQUALS);

    // The Shift states here are those of other layouts: a German keyboard types "+" without Shift
    // and "=" and "/" with it, and a French one needs Shift for digits.
    EXPECT_EQ(PressedButton(Qt::Key_Plus, kNone), calc::IDC_ADD);
    EXPECT_EQ(PressedButton(Qt::Key_Equal, kShift), calc::IDC_EQUALS);
    EXPECT_EQ(PressedButton(Qt::Key_7, kShift), calc::IDC_DIGIT7);
    EXPECT_EQ(PressedButton(Qt::Key_Slash, kShift), calc::IDC_DIVIDE);
    // Underscore, greater-than and question mark share their keys with minus, point and slash on a
    // US keyboard, and press the same buttons as those.
    EXPECT_EQ(PressedButton(Qt::Key_Underscore, kShift), calc::IDC_SUBTRACT);
    EXPECT_EQ(PressedButton(Qt::Key_Greater, kShift), calc::IDC_POINT);
    EXPECT_EQ(PressedButton(Qt::Key_Question, kShift), calc::IDC_DIVIDE);
    // The parenthesis is Shift+9 on a US keyboard, yet it must not enter a 9.
    EXPECT_EQ(PressedButton(Qt::Key_ParenLeft, kShift), 0);
    // Ctrl+8 multiplies too, although its message has the code of 8 with Ctrl set and Shift not
    // set.
    EXPECT_EQ(PressedButton(Qt::Key_8, kCtrl), calc::IDC_MULTIPLY);
    EXPECT_EQ(PressedButton(Qt::Key_4, kPad), calc::IDC_DIGIT4);
}

// Neither value can be read from the event; the caller supplies both. Precision and true differ
// from what the other tests pass, so a mapping that filled in fixed values would fail here.
TEST(QtKeyMappingTargets, TargetAndBusyArePassedThrough) {
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    const std::optional<frontend::KeyMessage> message =
        MapQtEvent(event, frontend::Target::Precision, true);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->target, frontend::Target::Precision);
    EXPECT_TRUE(message->busy);
}

frontend::MessageKind MouseKind(QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(5, 5);
    const QMouseEvent event(type, at, at, button, button, Qt::NoModifier);
    // An event that gave no message would make value() throw, which fails the calling test.
    return MapQtEvent(event, frontend::Target::Display, false).value().kind;
}

TEST(QtKeyMappingMouse, PressesAndReleasesOfLeftAndRightAreTheirOwnKinds) {
    EXPECT_EQ(MouseKind(QEvent::MouseButtonPress, Qt::LeftButton), K::LeftButtonDown);
    EXPECT_EQ(MouseKind(QEvent::MouseButtonPress, Qt::RightButton), K::RightButtonDown);
    EXPECT_EQ(MouseKind(QEvent::MouseButtonRelease, Qt::LeftButton), K::LeftButtonUp);
    EXPECT_EQ(MouseKind(QEvent::MouseButtonRelease, Qt::RightButton), K::RightButtonUp);
    // Qt sends a double click in place of the second press, so a quick second click is not a
    // LeftButtonDown. It shares one kind with the middle button, plain moves and the wheel.
    EXPECT_EQ(MouseKind(QEvent::MouseButtonDblClick, Qt::LeftButton), K::OtherMouse);
    EXPECT_EQ(MouseKind(QEvent::MouseButtonPress, Qt::MiddleButton), K::OtherMouse);
    EXPECT_EQ(MouseKind(QEvent::MouseMove, Qt::NoButton), K::OtherMouse);

    const QPointF at(5, 5);
    // A single wheel notch: Qt counts the angle in eighths of a degree, so 120 is 15 degrees.
    const QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    EXPECT_EQ(MapQtEvent(wheel, frontend::Target::Display, false).value().kind, K::OtherMouse);
}

// An empty result is different from OtherMouse: it says that the event is no key or mouse input at
// all, so there is nothing for the filter to decide.
TEST(QtKeyMappingOther, EventsThatAreNotInputGiveNoMessage) {
    const QPaintEvent paint(QRect(0, 0, 1, 1));
    EXPECT_FALSE(MapQtEvent(paint, frontend::Target::Other, false).has_value());
    const QEvent focus(QEvent::FocusIn);
    EXPECT_FALSE(MapQtEvent(focus, frontend::Target::Other, false).has_value());
}

}  // namespace
}  // namespace ui
