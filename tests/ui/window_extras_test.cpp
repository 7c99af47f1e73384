// What the Qt window adds beside the dialog: moving through a long result from the keyboard, the
// context menu's entries, always on top kept through its native window, and the share done
// while busy. Always on top from the menu, zooming and the running time, which both windows
// have, are in tests/window_contract/.

#include "tests/ui/calculator_window.h"
#include "ui/calculator_app.h"

namespace ui {
namespace {

class WindowExtras : public CalculatorWindowTest {
protected:
    // A result long enough to scroll through.
    void ShowLongNumber(std::size_t digits = 100000) {
        dialog.Controller().Paste(std::string(digits, '7'));
        ASSERT_GT(dialog.Display().LineCount(), 10 * dialog.Display().VisibleLineCount());
    }

    std::int64_t First() const { return dialog.Display().FirstVisibleLine(); }
};

TEST_F(WindowExtras, PageKeysMoveThroughALongResultAndPressNoButton) {
    ShowLongNumber();
    const std::string text = Display();
    QWidget* focus = Focused();
    const std::int64_t page = dialog.Display().VisibleLineCount();
    const std::int64_t last = dialog.Display().LineCount() - page;

    Key(Qt::Key_PageDown);
    EXPECT_EQ(First(), page);
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(First(), 2 * page);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(First(), page);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(First(), last);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(First(), last);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(First(), 0);
    // Home and End alone stay as the dialog has them: nothing.
    Key(Qt::Key_End);
    EXPECT_EQ(First(), 0);

    EXPECT_TRUE(Display() == text);
    EXPECT_EQ(Focused(), focus);
    EXPECT_EQ(TakeBeeps(), 0);
    Type("5");  // the entry goes on as before
    EXPECT_TRUE(Display() == text.substr(0, text.size() - 1) + "5.");
}

TEST_F(WindowExtras, KeysOfTheWindowDoNothingWhileBusyOrInThePrecisionField) {
    ShowLongNumber();
    QTest::mouseClick(dialog.Item(calc::IDC_PRECISION), Qt::LeftButton);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(First(), 0);
    EXPECT_EQ(dialog.History(), nullptr);
    Key(Qt::Key_Tab);

    Type("Q");  // the square root of the long number, as a job
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    Key(Qt::Key_PageDown);
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(First(), 0);
    EXPECT_EQ(dialog.History(), nullptr);
    Key(Qt::Key_Escape);
}

// The entries, as the menu keys show them; the keys' effect both windows share is in
// tests/window_contract/.
TEST_F(WindowExtras, MenuKeyAndShiftF10ShowTheContextMenusEntries) {
    const QStringList expected = {"&Copy\tCtrl+C",
                                  "&Paste\tCtrl+V",
                                  "&Save Number As...\tCtrl+S",
                                  "&Open Number...\tCtrl+O",
                                  "Save Histor&y...",
                                  "&History...\tCtrl+H",
                                  "Always on &Top",
                                  "&Remember Session",
                                  "&About Quillaro...",
                                  "&Quit\tCtrl+Q"};
    EXPECT_EQ(UseContextMenu({calc::KEY_APPS}).entries, expected);
    EXPECT_EQ(UseContextMenu({calc::KEY_F10, true}).entries, expected);
}

// Counts the times a widget is hidden.
class CHideCounter : public QObject {
public:
    int hides = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        hides += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
};

// Toggling must neither hide the window nor end the loop that runs it (the whole session with
// it), as re-creating the native window once did.
TEST(AlwaysOnTop, TogglingNeitherHidesNorEndsTheWindow) {
    CCalculatorDlg dialog;
    dialog.View().SetWarningHook([](std::string_view, std::string_view) { ADD_FAILURE(); });
    std::vector<bool> onTop;
    bool closedByTest = false;
    CHideCounter counter;
    const auto toggle = [&](bool on) {
        dialog.SetAlwaysOnTop(on);
        onTop.push_back(dialog.IsAlwaysOnTop());
        EXPECT_TRUE(dialog.isVisible());
    };
    QTimer::singleShot(50, &dialog, [&] {
        dialog.installEventFilter(&counter);
        dialog.Controller().Paste("42");
        toggle(true);
        QTimer::singleShot(50, &dialog, [&] {
            toggle(false);
            QTimer::singleShot(50, &dialog, [&] {
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(counter.hides, 0);
                dialog.removeEventFilter(&counter);
                closedByTest = true;
                dialog.accept();
            });
        });
    });
    RunCalculator(dialog);
    EXPECT_TRUE(closedByTest) << "the window's loop ended by itself";
    EXPECT_EQ(onTop, (std::vector<bool>{true, false}));
    EXPECT_EQ(dialog.Display().Text(), "42.");
}

TEST_F(WindowExtras, BusyShowsTheRunningTimeAndTheShareDone) {
    // Long enough to be seen running on any machine (9999999! came to take 0.5 s), and Escape
    // ends it.
    Type("29999999!");
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    const CDisplayWidget& display = dialog.Display();
    ASSERT_TRUE(display.BusyText().has_value());
    EXPECT_TRUE(display.BusyText()->starts_with("0.0 s elapsed")) << *display.BusyText();
    // The factorial tells its share within its first steps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return display.BusyShare().has_value(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return display.BusyText()->find("% done") != std::string::npos; }, 5000))
        << *display.BusyText();
    // The dialog's own texts stay as they are.
    EXPECT_EQ(Text(calc::IDC_LAST_OP_VALUE), "(working...)");
    EXPECT_EQ(Text(calc::IDC_STATUS_LINE), "If this takes too long, hit ESC to abort.");

    Key(Qt::Key_Escape);
    EXPECT_FALSE(display.BusyText().has_value());
    EXPECT_FALSE(display.BusyShare().has_value());
}

}  // namespace
}  // namespace ui
