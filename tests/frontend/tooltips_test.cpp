/*
 * Checks the tooltip table by control id, then the helper that cuts the keyboard hint off a tip.
 * Ids without a tip must give an empty text rather than an error, and the helper must accept that
 * empty text too.
 */
#include "frontend/tooltips.h"

#include <gtest/gtest.h>

#include "calc/control_ids.h"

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
    // Walks the whole numeric range between the two ids, so ids in the gaps are queried as well.
    // 79 characters is the longest text that passes.
    for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
        EXPECT_LT(TooltipText(id).size(), 80u) << id;
    }
}

TEST(TooltipsTest, FunctionDropsTheKey) {
    // The space before the bracket has to go along with the hint.
    EXPECT_EQ(TooltipFunction("Multiplication [keyboard equivalent: *]"), "Multiplication");
    EXPECT_EQ(TooltipFunction("Calculates floor"), "Calculates floor");
    EXPECT_EQ(TooltipFunction(""), "");
}

}  // namespace
}  // namespace ui
