/*
 * Checks how the display widget wraps, scrolls, selects, edits and paints its text. One fixture
 * holds the widget alone at a fixed font and size; its tests ask the widget for its line and cell
 * measures instead of assuming them, and can render the viewport to see which lines were painted.
 * The other fixture puts the display in a window above a text field, to check focus, clicks and
 * the context menu. Edits work on the current selection, so the tests call Select before
 * ReplaceSelection, with ScrollCaret between them where the view matters.
 */
#include "ui/display_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ui {
namespace {

// The style hint asks for another typewriter font where the named family is missing. A size in
// pixels does not change with the screen's resolution, as one in points would.
QFont DisplayFont() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    return font;
}

class DisplayWidgetTest : public testing::Test {
protected:
    // The font and size are set before any text, so the tests start from the same layout.
    DisplayWidgetTest() {
        display.SetDisplayFont(DisplayFont());
        display.resize(359, 152);
        display.show();  // lays the viewport out
    }

    // n characters that tell their position: "0123456789012...".
    static std::string Digits(std::int64_t n) {
        std::string text(static_cast<std::size_t>(n), '0');
        for (std::int64_t i = 0; i < n; ++i) {
            // The character at position i is i % 10, so 12 characters read "012345678901".
            text[static_cast<std::size_t>(i)] = static_cast<char>('0' + i % 10);
        }
        return text;
    }

    // Rows of the viewport's image that hold ink, by visible line.
    std::vector<bool> InkedLines() {
        QImage image(display.viewport()->size(), QImage::Format_RGB32);
        display.viewport()->render(&image);
        // The top left pixel stands for the background, so nothing may be drawn there, or the
        // comparison below would be turned round.
        const QRgb background = image.pixel(0, 0);
        std::vector<bool> inked(static_cast<std::size_t>(display.VisibleLineCount()), false);
        // The lines begin below the overlay's strip.
        const int top = display.TextTop();
        for (int y = top; y < image.height(); ++y) {
            const auto line = static_cast<std::size_t>((y - top) / display.LineHeight());
            // Rows left over below the last whole line give an index past the end of inked. The
            // test on line skips them, where a write would go out of bounds.
            for (int x = 0; x < image.width() && line < inked.size(); ++x) {
                if (image.pixel(x, y) != background) {
                    inked[line] = true;
                }
            }
        }
        return inked;
    }

    CDisplayWidget display;
};

TEST_F(DisplayWidgetTest, WrapsByCharacterCount) {
    const std::int64_t perLine = display.CharsPerLine();
    ASSERT_GT(perLine, 10);
    EXPECT_LE(perLine * display.CellWidth(), display.viewport()->width());

    struct Case {
        std::int64_t length;
        std::int64_t lines;
    };
    // An empty text still has one line, and a line that is exactly full does not open another. The
    // long text rounds up: at 42 characters a line, (1,000,000 + 41) / 42 gives 23,810.
    for (const Case c : {Case{0, 1},
                         {1, 1},
                         {perLine, 1},
                         {perLine + 1, 2},
                         {3 * perLine, 3},
                         {1'000'000, (1'000'000 + perLine - 1) / perLine}}) {
        display.SetText(Digits(c.length));
        EXPECT_EQ(display.LineCount(), c.lines) << c.length;
    }
}

TEST_F(DisplayWidgetTest, ScrollRangeReachesTheLastLineExactly) {
    display.SetText(Digits(10'000));
    const QScrollBar* bar = display.verticalScrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), display.LineCount() - display.VisibleLineCount());
    EXPECT_EQ(bar->pageStep(), display.VisibleLineCount());

    display.SetText("0.");
    EXPECT_EQ(bar->maximum(), 0);
}

TEST_F(DisplayWidgetTest, SetTextShowsTheStartAndPutsTheCaretThere) {
    display.SetText(Digits(10'000));
    // The caret and the view are first moved away from the start, so that the zeros below can come
    // only from the new SetText.
    display.Select(10'000, 10'000);
    display.ScrollCaret();
    ASSERT_GT(display.FirstVisibleLine(), 0);

    display.SetText("42.");
    EXPECT_EQ(display.Text(), "42.");
    EXPECT_EQ(display.FirstVisibleLine(), 0);
    EXPECT_EQ(display.SelectionStart(), 0);
    EXPECT_EQ(display.SelectionEnd(), 0);
}

// An end of -1 means the end of the text, and a start of -1 drops the selection and leaves the
// caret at its old end, here 4. Positions past the text are cut to its length: 5 to 99 becomes [5,
// 6). A start above the end is swapped with it.
TEST_F(DisplayWidgetTest, SelectClampsAndOrders) {
    struct Case {
        const char* name;
        std::int64_t start, end;
        std::int64_t selStart, selEnd;
    };
    // The text is "12345." and the selection before each case is [2, 4).
    const Case cases[] = {
        {"range", 1, 3, 1, 3},    {"caret", 6, 6, 6, 6},      {"noSelection", -1, -1, 4, 4},
        {"toEnd", 2, -1, 2, 6},   {"beyondEnd", 5, 99, 5, 6}, {"bothBeyond", 50, 99, 6, 6},
        {"reversed", 4, 1, 1, 4}, {"all", 0, -1, 0, 6},
    };
    for (const Case& c : cases) {
        display.SetText("12345.");
        // SetText puts the caret at 0, so the selection is made anew for each case; without it
        // "noSelection" would have nothing to drop.
        display.Select(2, 4);
        display.Select(c.start, c.end);
        EXPECT_EQ(display.SelectionStart(), c.selStart) << c.name;
        EXPECT_EQ(display.SelectionEnd(), c.selEnd) << c.name;
    }
}

// The edits the calculator makes: append, replace the last character, sign in and out.
TEST_F(DisplayWidgetTest, ReplaceSelectionEditsAndMovesTheCaret) {
    // A digit typed before the trailing point replaces that point with the digit and a new point:
    // in "12.", [2, 3) becomes "3.", which gives "123.".
    struct Case {
        const char* name;
        const char* before;
        std::int64_t start, end;
        const char* insert;
        const char* after;
    };
    const Case cases[] = {
        {"appendAfterPoint", "12.", 3, 3, "5", "12.5"},
        {"digitBeforeTrailingPoint", "12.", 2, 3, "3.", "123."},
        {"signIn", "7.", 0, 0, "-", "-7."},
        {"signOut", "-7.", 0, 1, "", "7."},
        {"backBeforePoint", "123.", 2, 3, "", "12."},
        {"insertWithoutSelection", "0.", -1, -1, "9", "90."},
    };
    for (const Case& c : cases) {
        display.SetText(c.before);
        display.Select(c.start, c.end);
        display.ReplaceSelection(c.insert);
        EXPECT_EQ(display.Text(), c.after) << c.name;
        // The caret ends behind the inserted text: start 2 and the two characters of "3." give 4.
        // A start of -1 counts as 0, because SetText has just put the caret there.
        const std::int64_t caret = std::max<std::int64_t>(c.start, 0) + std::strlen(c.insert);
        EXPECT_EQ(display.SelectionStart(), caret) << c.name;
        EXPECT_EQ(display.SelectionEnd(), caret) << c.name;
    }
}

TEST_F(DisplayWidgetTest, TypingOntoANewLineWidensTheRangeAndShowsIt) {
    // This text fills the view exactly, so one more character needs a new line.
    display.SetText(Digits(display.CharsPerLine() * display.VisibleLineCount()));
    EXPECT_EQ(display.verticalScrollBar()->maximum(), 0);
    const std::int64_t n = static_cast<std::int64_t>(display.Text().size());
    display.Select(n, n);
    display.ScrollCaret();
    display.ReplaceSelection("1");
    // The text no longer fits: the overlay's strip takes lines from the view, and the view
    // follows the caret to the end.
    const std::int64_t last = display.LineCount() - display.VisibleLineCount();
    // The range can grow by more than the one new line. If 10 lines were in view and the strip
    // left 7, the 11 lines would give 11 - 7 = 4.
    EXPECT_GE(last, 1);
    EXPECT_EQ(display.verticalScrollBar()->maximum(), last);
    EXPECT_EQ(display.FirstVisibleLine(), last);

    // Selecting and removing the added character makes the text fit again, so the strip's lines
    // must come back and the range must return to zero.
    display.Select(n, n + 1);
    display.ScrollCaret();
    display.ReplaceSelection("");
    EXPECT_EQ(display.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(display.FirstVisibleLine(), 0);
}

TEST_F(DisplayWidgetTest, ScrollCaretScrollsTheLeastThatShowsTheCaretLine) {
    const std::int64_t perLine = display.CharsPerLine();
    display.SetText(Digits(100 * perLine));
    const std::int64_t visible = display.VisibleLineCount();

    display.Select(100 * perLine, 100 * perLine);  // the end of a full last line
    display.ScrollCaret();
    EXPECT_EQ(display.FirstVisibleLine(), 100 - visible);

    display.Select(50 * perLine + 3, 50 * perLine + 3);
    display.ScrollCaret();
    // The caret's line now lies above the view, so the shortest scroll makes it the top line.
    EXPECT_EQ(display.FirstVisibleLine(), 50);

    display.Select(51 * perLine, 51 * perLine);  // already visible: nothing moves
    display.ScrollCaret();
    EXPECT_EQ(display.FirstVisibleLine(), 50);

    display.Select(-1, -1);  // the caret stays where it was
    display.Select(0, 0);
    display.ScrollCaret();
    EXPECT_EQ(display.FirstVisibleLine(), 0);
}

TEST_F(DisplayWidgetTest, ResizingKeepsTheFirstVisibleCharacterInView) {
    display.SetText(Digits(1'000'000));
    display.verticalScrollBar()->setValue(1000);
    // The position is worked out before the resize, while the old line length still holds.
    const std::int64_t firstChar = 1000 * display.CharsPerLine();

    display.resize(display.width() + 237, display.height() + 40);
    const std::int64_t perLine = display.CharsPerLine();
    EXPECT_EQ(display.FirstVisibleLine(), firstChar / perLine);
    EXPECT_EQ(display.verticalScrollBar()->maximum(),
              display.LineCount() - display.VisibleLineCount());
}

TEST_F(DisplayWidgetTest, PaintsTheTextFromTheFirstVisibleLine) {
    const std::int64_t perLine = display.CharsPerLine();
    const std::int64_t visible = display.VisibleLineCount();
    // Three lines will hold text, and a fourth is needed to show that the lines after them stay
    // blank.
    ASSERT_GE(visible, 4);

    display.SetText(Digits(2 * perLine + 1));  // two full lines and one character
    std::vector<bool> expected(static_cast<std::size_t>(visible), false);
    expected[0] = expected[1] = expected[2] = true;
    EXPECT_EQ(InkedLines(), expected);

    display.SetText(Digits(10 * perLine + 1));
    display.verticalScrollBar()->setValue(display.verticalScrollBar()->maximum());
    // The last line has one character and shows too; the overlay's strip takes some lines.
    expected.assign(static_cast<std::size_t>(display.VisibleLineCount()), true);
    EXPECT_EQ(InkedLines(), expected);

    display.SetText("");
    // The empty text gives the strip's lines back, so the first count holds again. No ink at all
    // is expected, not even a caret.
    expected.assign(static_cast<std::size_t>(visible), false);
    EXPECT_EQ(InkedLines(), expected);
}

// Full lines of the widest glyphs, in fonts whose cell is not a whole number of pixels: the
// last character of a line must not be cut by the viewport's edge.
TEST_F(DisplayWidgetTest, FullLinesFitInsideTheViewport) {
    for (int pixels : {11, 13, 14, 17, 23}) {
        QFont font = DisplayFont();
        font.setPixelSize(pixels);
        display.SetDisplayFont(font);
        // The line length is read after the font is set, so the lines are full for this font and
        // reach as far right as they can.
        display.SetText(std::string(static_cast<std::size_t>(50 * display.CharsPerLine()), '0'));
        QImage image(display.viewport()->size(), QImage::Format_RGB32);
        display.viewport()->render(&image);
        const QRgb background = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y) {
            // Ink in the rightmost pixel column would mean that a glyph touches or crosses the
            // edge.
            ASSERT_EQ(image.pixel(image.width() - 1, y), background) << pixels << " px, row " << y;
        }
    }
}

// In a window with a field that has the focus, as in the calculator.
class DisplayInWindowTest : public testing::Test {
protected:
    DisplayInWindowTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(display);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        // A widget has the focus only in the active window, so the window is shown and made active
        // before the field asks for it.
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }

    // Through the window system, as a real click: that is where a click gives the focus.
    void Click(Qt::MouseButton button) {
        QTest::mouseClick(display->viewport(), button, Qt::NoModifier, QPoint(10, 10));
    }

    // Adding the display and the field to the layout makes them children of the window, which
    // deletes them. That is why they are plain pointers that the fixture never deletes.
    QWidget window;
    CDisplayWidget* display = new CDisplayWidget;
    QLineEdit* field = new QLineEdit;
};

TEST_F(DisplayInWindowTest, NeverTakesTheFocusAndIgnoresClicks) {
    display->SetText("123.");
    // A selection away from the start lets the test notice a click that moves the caret.
    display->Select(1, 2);
    ASSERT_TRUE(field->hasFocus());
    Click(Qt::LeftButton);
    Click(Qt::RightButton);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(display->Text(), "123.");
    EXPECT_EQ(display->SelectionStart(), 1);
    EXPECT_EQ(display->SelectionEnd(), 2);
}

// The window's menu opens over the display too.
TEST_F(DisplayInWindowTest, LeavesTheContextMenuToTheWindow) {
    // With this policy the window reports a menu request as a signal, which can be counted, and
    // opens nothing that would have to be closed.
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    int windowMenus = 0;
    QObject::connect(&window, &QWidget::customContextMenuRequested, [&] { ++windowMenus; });
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, display->viewport()->mapToGlobal(at));
    // The event is sent to the viewport and passes up to the window only if the display leaves it
    // unhandled. A count of 1 also shows that it does not arrive twice.
    QApplication::sendEvent(display->viewport(), &event);
    EXPECT_EQ(windowMenus, 1);
}

}  // namespace
}  // namespace ui
