// Keys through the window's filter: they press the buttons the key tables name, on whatever
// control has the focus.

#include <QLineEdit>

#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

using WindowKeys = CalculatorWindowTest;

struct KeyCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* display;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

TEST_F(WindowKeys, KeysPressTheirButtons) {
    const KeyCase cases[] = {
        {"shift 8 is *",
         {{Qt::Key_1, kNone},
          {Qt::Key_2, kNone},
          {Qt::Key_Asterisk, kShift},
          {Qt::Key_3, kNone},
          {Qt::Key_Return, kNone}},
         "36."},
        {"ctrl 8 is * too",
         {{Qt::Key_6, kNone}, {Qt::Key_8, kCtrl}, {Qt::Key_7, kNone}, {Qt::Key_Equal, kNone}},
         "42."},
        {"= evaluates, shift = adds",
         {{Qt::Key_2, kNone}, {Qt::Key_Plus, kShift}, {Qt::Key_3, kNone}, {Qt::Key_Equal, kNone}},
         "5."},
        {"ctrl = adds",
         {{Qt::Key_2, kNone}, {Qt::Key_Equal, kCtrl}, {Qt::Key_3, kNone}, {Qt::Key_Enter, kPad}},
         "5."},
        {"keypad digits and operators",
         {{Qt::Key_9, kPad},
          {Qt::Key_Minus, kPad},
          {Qt::Key_4, kPad},
          {Qt::Key_Period, kPad},
          {Qt::Key_5, kPad},
          {Qt::Key_Enter, kPad}},
         "4.5"},
        {"shifted digits without a button do nothing",
         {{Qt::Key_7, kNone},
          {Qt::Key_At, kShift},
          {Qt::Key_NumberSign, kShift},
          {Qt::Key_Dollar, kShift},
          {Qt::Key_Ampersand, kShift},
          {Qt::Key_ParenLeft, kShift},
          {Qt::Key_ParenRight, kShift}},
         "7."},
        {"ctrl digits act like their shifted forms",
         {{Qt::Key_5, kNone}, {Qt::Key_1, kCtrl}},
         "120."},
        {"backspace, sign and navigation keys",
         {{Qt::Key_1, kNone},
          {Qt::Key_2, kNone},
          {Qt::Key_3, kNone},
          {Qt::Key_Backspace, kNone},
          {Qt::Key_S, kNone},
          {Qt::Key_Tab, kNone},
          {Qt::Key_Space, kNone},
          {Qt::Key_Left, kNone},
          {Qt::Key_Home, kNone},
          {Qt::Key_F1, kNone}},
         "-12."},
        {"delete erases, ctrl delete does nothing",
         {{Qt::Key_4, kNone}, {Qt::Key_Delete, kCtrl}, {Qt::Key_Delete, kNone}, {Qt::Key_6, kNone}},
         "6."},
        {"c and shift c press Comb",
         {{Qt::Key_5, kNone},
          {Qt::Key_C, kNone},
          {Qt::Key_2, kNone},
          {Qt::Key_C, kShift},
          {Qt::Key_3, kNone},
          {Qt::Key_Return, kNone}},
         "120."},
        {"t truncates",
         {{Qt::Key_2, kNone}, {Qt::Key_Period, kNone}, {Qt::Key_7, kNone}, {Qt::Key_T, kNone}},
         "2."},
        {"escape resets",
         {{Qt::Key_8, kNone},
          {Qt::Key_Plus, kShift},
          {Qt::Key_Escape, kNone},
          {Qt::Key_Equal, kNone}},
         "0."},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.Controller().OnReset();
        for (const auto& [key, modifiers] : c.keys) {
            Key(key, modifiers);
            ASSERT_TRUE(WaitForJob());
        }
        EXPECT_EQ(Display(), c.display);
        // Nothing ever moves the focus away from the buttons and the status line.
        EXPECT_NE(dialog.focusWidget(), dialog.Item(calc::IDC_PRECISION));
    }
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(WindowKeys, PressedButtonTakesTheFocusAndShowsThePress) {
    Type("9");
    auto* nine = qobject_cast<QAbstractButton*>(dialog.Item(calc::IDC_DIGIT9));
    EXPECT_EQ(dialog.focusWidget(), nine);
    EXPECT_TRUE(nine->isDown());
    EXPECT_TRUE(QTest::qWaitFor([nine] { return !nine->isDown(); }));
}

TEST_F(WindowKeys, ClickOnTheDisplayPlacesNoCaretAndKeysStillAct) {
    Type("5");
    Click(calc::IDC_DIGIT1);
    QTest::mouseClick(dialog.Display().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_STATUS_LINE));
    QTest::mouseClick(dialog.Display().viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    Type("2");
    EXPECT_EQ(Display(), "512.");
    EXPECT_EQ(dialog.Display().SelectionStart(), dialog.Display().SelectionEnd());
}

TEST_F(WindowKeys, PrecisionFieldEditsAndEnterTakesTheNewPrecision) {
    Type("1/3");
    QTest::mouseClick(dialog.Item(calc::IDC_PRECISION), Qt::LeftButton);
    ASSERT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_PRECISION));
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("7x");  // the field takes digits only
    EXPECT_EQ(Text(calc::IDC_PRECISION), "7");
    EXPECT_EQ(Display(), "3.");
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "0.3333333");
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_EQUALS));
}

TEST_F(WindowKeys, EscapeInThePrecisionFieldResetsAndKeepsTheField) {
    Type("4+");
    QTest::mouseClick(dialog.Item(calc::IDC_PRECISION), Qt::LeftButton);
    Key(Qt::Key_End);
    Type("0");
    Key(Qt::Key_Escape);
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_RESET));
    EXPECT_EQ(Text(calc::IDC_PRECISION), "500");
    EXPECT_EQ(dialog.Controller().Accumulator().m_nPrecision, 500);
    EXPECT_EQ(dialog.Controller().PendingOp(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WindowKeys, TabLeavesThePrecisionFieldForTheStatusLine) {
    QTest::mouseClick(dialog.Item(calc::IDC_PRECISION), Qt::LeftButton);
    Key(Qt::Key_End);
    Type("1");
    Key(Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), dialog.Item(calc::IDC_STATUS_LINE));
    EXPECT_EQ(dialog.Controller().Accumulator().m_nPrecision, 501);
}

TEST_F(WindowKeys, PrecisionFieldShowsItsWidestValueWholeFromItsFirstDigit) {
    auto* field = qobject_cast<QLineEdit*>(dialog.Item(calc::IDC_PRECISION));
    QTest::mouseClick(field, Qt::LeftButton);
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("99999999999");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Text(calc::IDC_PRECISION), "2147483647");
    EXPECT_EQ(field->cursorPosition(), 0);
    // The caret moves by the whole text's width from its start to its end: nothing scrolled.
    const auto caretX = [&] {
        field->repaint();  // the field scrolls to its caret when painted
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const int start = caretX();
    field->setCursorPosition(static_cast<int>(field->text().size()));
    EXPECT_GE(caretX() - start + 1, field->fontMetrics().horizontalAdvance(field->text()));
    EXPECT_LT(field->geometry().right(), dialog.Item(calc::IDC_DIGIT0)->x());
}

}  // namespace
}  // namespace ui
