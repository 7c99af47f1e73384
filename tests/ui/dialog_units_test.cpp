#include "ui/dialog_units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

namespace ui {
namespace {

TEST(DialogUnitsTest, ConvertsEdgesWithRounding) {
    // A 6 x 13 font: a horizontal unit is 1.5 pixels, a vertical one 1.625.
    const CDialogUnits units(6, 13);
    EXPECT_EQ(units.ToPixelsX(4), 6);
    EXPECT_EQ(units.ToPixelsX(1), 2);  // 1.5 rounds up
    EXPECT_EQ(units.ToPixelsY(8), 13);
    EXPECT_EQ(units.ToPixelsY(3), 5);  // 4.875
    // Edges, not sizes: two controls that touch in units touch in pixels.
    const QRect left = units.ToPixels(7, 5, 1, 1);
    const QRect right = units.ToPixels(8, 5, 1, 1);
    EXPECT_EQ(left.x() + left.width(), right.x());
    EXPECT_EQ(units.ToPixels(0, 0, 254, 226), QRect(0, 0, 381, 367));
}

TEST(DialogUnitsTest, BaseUnitsFollowTheFont) {
    QFont small = QApplication::font();
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(16);
    const CDialogUnits a = CDialogUnits::ForFont(small);
    const CDialogUnits b = CDialogUnits::ForFont(large);
    EXPECT_GT(a.BaseWidth(), 2);
    EXPECT_GT(a.BaseHeight(), a.BaseWidth());
    EXPECT_GT(b.BaseWidth(), a.BaseWidth());
    EXPECT_GT(b.BaseHeight(), a.BaseHeight());
}

}  // namespace
}  // namespace ui
