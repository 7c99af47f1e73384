// The primary selection, which the offscreen platform lacks. CTest runs this binary on the xcb
// platform under a virtual X server (tests/ui/with_accessibility_bus.sh).

#include <QClipboard>

#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

using WindowOnX11 = CalculatorWindowTest;

TEST_F(WindowOnX11, CopyFillsThePrimarySelection) {
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection())
        << "the platform " << QApplication::platformName().toStdString()
        << " has no primary selection: run under X11 (QT_QPA_PLATFORM=xcb)";
    Type("42");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection), "42.");
}

}  // namespace
}  // namespace ui
