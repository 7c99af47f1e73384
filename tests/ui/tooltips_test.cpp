#include "ui/tooltips.h"

#include <gtest/gtest.h>

#include "calc/control_ids.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

TEST(TooltipsTest, TableTexts) {
    EXPECT_EQ(TooltipText(calc::IDC_EQUALS),
              "Performs calculation [keyboard equivalent: enter or =]");
    EXPECT_EQ(TooltipText(calc::IDC_MULTIPLY), "Multiplication [keyboard equivalent: *]");
    EXPECT_EQ(TooltipText(calc::IDC_CEIL), "Calculates ceiling");
    EXPECT_EQ(TooltipText(calc::IDC_PRECISION), "Maximum precision for division calculations");
    const int noTip[] = {calc::IDC_DISPLAY,
                         calc::IDC_BINOMIAL,
                         calc::IDC_CLOSE,
                         calc::IDC_LAST_OP_VALUE,
                         calc::IDC_STATUS_LINE,
                         calc::IDC_LAST_OP_LABEL,
                         calc::IDC_PRECISION_LABEL,
                         1034,
                         0};
    for (const int id : noTip) {
        EXPECT_EQ(TooltipText(id), "") << id;
    }
    for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
        EXPECT_LT(TooltipText(id).size(), 80u) << id;
    }
}

TEST(TooltipsTest, FunctionDropsTheKey) {
    EXPECT_EQ(TooltipFunction("Multiplication [keyboard equivalent: *]"), "Multiplication");
    EXPECT_EQ(TooltipFunction("Calculates floor"), "Calculates floor");
    EXPECT_EQ(TooltipFunction(""), "");
}

using WindowTooltipsTest = CalculatorWindowTest;

TEST_F(WindowTooltipsTest, EveryControlShowsItsTipAndButtonsAreNamed) {
    for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
        QWidget* control = dialog.Item(id);
        if (control == nullptr) {
            continue;
        }
        EXPECT_EQ(control->toolTip().toStdString(), TooltipText(id)) << id;
        if (qobject_cast<QAbstractButton*>(control) != nullptr) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << id;
        }
    }
    EXPECT_EQ(dialog.Item(calc::IDC_EQUALS)->accessibleName(), "Performs calculation");
    EXPECT_EQ(dialog.Item(calc::IDC_DIGIT7)->accessibleName(), "Seven");
    EXPECT_EQ(dialog.Item(calc::IDC_CLOSE)->accessibleName(), "Close");
}

TEST_F(WindowTooltipsTest, ButtonsCanBeFoundByAccessibleName) {
    for (const char* name : {"One", "Two", "Multiplication", "Three", "Performs calculation"}) {
        const auto buttons = dialog.findChildren<QAbstractButton*>();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [name](auto* button) {
            return button->accessibleName() == QLatin1String(name);
        });
        ASSERT_NE(found, buttons.end()) << name;
        QTest::mouseClick(*found, Qt::LeftButton);
    }
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "36.");
}

}  // namespace
}  // namespace ui
