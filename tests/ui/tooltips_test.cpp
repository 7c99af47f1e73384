/*
 * Checks that buttons carry accessible names and that those names are enough to work the
 * calculator. One test looks controls up by id, the other finds them by name alone and clicks
 * through a sum.
 */
#include <gtest/gtest.h>

#include "calc/control_ids.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

using WindowTooltipsTest = CalculatorWindowTest;

// The tips themselves, as both windows show them, are in tests/window_contract/.
TEST_F(WindowTooltipsTest, ButtonsAreNamed) {
    // Walks the ids from first to last; the cast gives null for whatever is not a button, so
    // labels and fields are skipped.
    for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
        QWidget* control = dialog.Item(id);
        if (qobject_cast<QAbstractButton*>(control) != nullptr) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << id;
        }
    }
    EXPECT_EQ(dialog.Item(calc::IDC_EQUALS)->accessibleName(), "Performs calculation");
    EXPECT_EQ(dialog.Item(calc::IDC_DIGIT7)->accessibleName(), "Seven");
    EXPECT_EQ(dialog.Item(calc::IDC_CLOSE)->accessibleName(), "Close");
}

TEST_F(WindowTooltipsTest, ButtonsCanBeFoundByAccessibleName) {
    // The clicks enter 12 * 3 and the equals button, hence 36 below.
    for (const char* name : {"One", "Two", "Multiplication", "Three", "Performs calculation"}) {
        const auto buttons = dialog.findChildren<QAbstractButton*>();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [name](auto* button) {
            return button->accessibleName() == QLatin1String(name);
        });
        // Stops here when a name is missing, since the end iterator must not be dereferenced.
        ASSERT_NE(found, buttons.end()) << name;
        QTest::mouseClick(*found, Qt::LeftButton);
    }
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "36.");
}

}  // namespace
}  // namespace ui
