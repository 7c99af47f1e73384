// Resizing the window: the display takes the room, the keypad keeps its size, stays centred and
// keeps its distance to the bottom.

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

    void ResizeBy(int dx, int dy) {
        const QSize target = initial + QSize(dx, dy);
        dialog.resize(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.size() == target; }));
    }

    QRect Rect(int id) const { return dialog.Item(id)->geometry(); }

    QSize initial;
    std::map<int, QRect> rects;
};

TEST_F(WindowResize, DisplayGrowsAndKeypadMovesHalfTheWidthAndTheWholeHeight) {
    for (const auto& [dx, dy] : {std::pair{100, 60}, std::pair{101, 7}, std::pair{0, 0}}) {
        SCOPED_TRACE(testing::Message() << dx << " x " << dy);
        ResizeBy(dx, dy);
        const QRect display = rects.at(calc::IDC_DISPLAY);
        EXPECT_EQ(Rect(calc::IDC_DISPLAY), display.adjusted(0, 0, dx, dy));
        for (const auto& [id, rect] : rects) {
            if (id == calc::IDC_DISPLAY) {
                continue;
            }
            const bool registered = id != calc::IDC_BINOMIAL && id != calc::IDC_CLOSE;
            EXPECT_EQ(Rect(id), registered ? rect.translated(dx / 2, dy) : rect) << id;
        }
    }
}

TEST_F(WindowResize, NeverSmallerThanCreated) {
    dialog.resize(initial - QSize(50, 40));
    EXPECT_EQ(dialog.size(), initial);
    EXPECT_EQ(Rect(calc::IDC_DISPLAY), rects.at(calc::IDC_DISPLAY));
}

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
        EXPECT_EQ(Rect(id), rect) << id;
    }
}

TEST_F(WindowResize, MaximisedDisplayTakesTheScreen) {
    dialog.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.width() > initial.width(); }));
    const int dx = dialog.width() - initial.width();
    const int dy = dialog.height() - initial.height();
    EXPECT_EQ(Rect(calc::IDC_DISPLAY).size(), rects.at(calc::IDC_DISPLAY).size() + QSize(dx, dy));
    EXPECT_EQ(Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS).translated(dx / 2, dy));
    dialog.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.size() == initial; }));
    EXPECT_EQ(Rect(calc::IDC_EQUALS), rects.at(calc::IDC_EQUALS));
}

}  // namespace
}  // namespace ui
