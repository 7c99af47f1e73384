// The Qt window's native window made smaller behind its back; resizing as both windows do it is
// in tests/window_contract/.

#include <QResizeEvent>
#include <QWindow>
#include <map>
#include <vector>

#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

class WindowResize : public CalculatorWindowTest {
protected:
    void SetUp() override {
        CalculatorWindowTest::SetUp();
        initial = dialog.size();
        for (int id = calc::IDC_DISPLAY; id <= calc::IDC_PRECISION_LABEL; ++id) {
            if (QWidget* control = dialog.Item(id)) {
                rects[id] = control->geometry();
            }
        }
    }

    QSize initial;
    std::map<int, QRect> rects;
};

// Without a window manager nothing enforces the minimum on the window system's side: the
// platform window is made smaller behind the widget's back, as another client could do. The
// display never gets less than its created size, and the window grows back.
class SizeRecorder : public QObject {
public:
    std::vector<QSize> sizes;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            sizes.push_back(static_cast<QResizeEvent*>(event)->size());
        }
        return false;
    }
};

TEST_F(WindowResize, NativeWindowMadeSmallerKeepsEveryControlWhole) {
    SizeRecorder display;
    dialog.Item(calc::IDC_DISPLAY)->installEventFilter(&display);
    QWindow* window = dialog.windowHandle();
    ASSERT_NE(window, nullptr);
    window->setMinimumSize(QSize(1, 1));
    window->resize(QSize(80, 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == initial; }));
    EXPECT_EQ(dialog.size(), initial);
    for (const QSize& size : display.sizes) {
        EXPECT_EQ(size, rects.at(calc::IDC_DISPLAY).size());
    }
    for (const auto& [id, rect] : rects) {
        EXPECT_EQ(dialog.Item(id)->geometry(), rect) << id;
    }
}

}  // namespace
}  // namespace ui
