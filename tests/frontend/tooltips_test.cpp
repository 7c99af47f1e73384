/*
 * Checks that TooltipFunction cuts the bracketed key and the space before it off a tip.
 */
#include "frontend/tooltips.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(TooltipsTest, FunctionDropsTheKey) {
    EXPECT_EQ(TooltipFunction("Multiplication [keyboard equivalent: *]"), "Multiplication");
    EXPECT_EQ(TooltipFunction("Calculates floor"), "Calculates floor");
    EXPECT_EQ(TooltipFunction(""), "");
}

}  // namespace
}  // namespace frontend
