// The precision field's own look; the keys the window shares are in tests/window_contract/.

#include <QLineEdit>

#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

using WindowKeys = CalculatorWindowTest;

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
