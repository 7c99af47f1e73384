/*
 * Drives the display's model without a window: a recording surface takes the place of the window
 * and keeps the repaint requests. Fixed metrics make each wrap and scroll position computable by
 * hand. The tests go through text, scrolling, selection and edits, then font zoom and the busy
 * readout, and check both the resulting state and how much repainting was asked for.
 */
#include "frontend/display_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace frontend {
namespace {

// What the model told the window to repaint, in order.
struct RecordingSurface : IDisplaySurface {
    void DisplayTextChanged(std::optional<std::int64_t> firstLine) override {
        // A number asks for a repaint from that line on, nullopt for a repaint of everything.
        textChanges.push_back(firstLine);
    }
    void DisplayViewChanged() override { ++viewChanges; }
    void DisplayBusyReadoutChanged() override { ++busyChanges; }

    std::vector<std::optional<std::int64_t>> textChanges;
    int viewChanges = 0;
    int busyChanges = 0;
};

// 10 characters a line (cells of 10 pixels between margins of 2), lines of 10 pixels: 11 lines
// fit the whole height, 8 below the overlay's strip of 4 + 2 * (12 + 3) pixels.
constexpr DisplayMetrics kMetrics{104, 118, 10.0, 10, 12};

struct DisplayModelTest : ::testing::Test {
    DisplayModelTest() { model.SetMetrics(kMetrics); }

    // 1000 characters: 100 lines, the last 92 the first that can be.
    void SetLongText() { model.SetText(std::string(999, '7') + "."); }

    // Declared before the model, which takes it by reference, so it is built first and destroyed
    // last.
    RecordingSurface surface;
    CDisplayModel model{surface};
};

TEST_F(DisplayModelTest, ALongTextMakesRoomForTheOverlayAboveIt) {
    model.SetText("12345");
    EXPECT_EQ(model.VisibleLineCount(), 11);
    EXPECT_EQ(model.TextTop(), DISPLAY_TEXT_MARGIN);
    EXPECT_TRUE(model.OverlayLines().empty());
    EXPECT_EQ(model.ReadingPrefix(), "");

    SetLongText();
    EXPECT_EQ(model.CharsPerLine(), 10);
    EXPECT_EQ(model.LineCount(), 100);
    // The strip takes 34 of the 118 pixels; the 84 left, less the margins, hold 8 whole lines. The
    // last first line is then 100 - 8 = 92.
    EXPECT_EQ(model.VisibleLineCount(), 8);
    EXPECT_EQ(model.TextTop(), DISPLAY_TEXT_MARGIN + 34);
    EXPECT_EQ(model.LastFirstLine(), 92);
    // The text has 1000 characters, but its closing point is not a digit.
    EXPECT_EQ(model.OverlayLines(), std::vector<std::string>{"999 digits"});
    EXPECT_EQ(model.ReadingPrefix(), "999 digits: ");
}

TEST_F(DisplayModelTest, MovesPageByTheLinesInViewAndStopAtTheEnds) {
    struct Row {
        const char* name;
        WindowShortcut move;
        std::int64_t first, expected;
    };
    const Row rows[] = {
        {"page down from the top", WindowShortcut::PageDown, 0, 8},
        {"page down short of the end", WindowShortcut::PageDown, 90, 92},
        {"page down at the end", WindowShortcut::PageDown, 92, 92},
        {"page up", WindowShortcut::PageUp, 50, 42},
        {"page up short of the top", WindowShortcut::PageUp, 5, 0},
        {"page up at the top", WindowShortcut::PageUp, 0, 0},
        {"end of the text", WindowShortcut::TextEnd, 3, 92},
        {"start of the text", WindowShortcut::TextStart, 92, 0},
        {"not a move", WindowShortcut::History, 40, 40},
    };
    SetLongText();
    for (const Row& r : rows) {
        // Sets the start outright, so no row depends on the one before. From 90, a page down would
        // reach 98 and is held at 92.
        model.ScrollToLine(r.first);
        model.Move(r.move);
        EXPECT_EQ(model.FirstVisibleLine(), r.expected) << r.name;
    }
    model.ScrollToLine(500);
    EXPECT_EQ(model.FirstVisibleLine(), 92) << "scrolled past the end";
    model.ScrollByLines(-200);
    EXPECT_EQ(model.FirstVisibleLine(), 0) << "scrolled past the top";

    model.SetText("1");
    model.Move(WindowShortcut::PageDown);
    EXPECT_EQ(model.FirstVisibleLine(), 0) << "a text that fits does not move";
}

TEST_F(DisplayModelTest, OnlyARealMoveAsksForARepaint) {
    SetLongText();
    // Taken after the text is set, so that requests made by setting it do not count.
    const int before = surface.viewChanges;
    model.Move(WindowShortcut::PageUp);  // at the top already
    EXPECT_EQ(surface.viewChanges, before);
    model.Move(WindowShortcut::TextEnd);
    EXPECT_EQ(surface.viewChanges, before + 1);
}

TEST_F(DisplayModelTest, SelectionClampsToTheTextAndAnEditFollowsIt) {
    model.SetText("1234567890");
    model.Select(3, 99);
    EXPECT_EQ(model.Selection(), (TextSelection{3, 10}));
    // Replaces the seven characters from 3 to 10 with one, and the caret lands after it at 3 + 1 =
    // 4.
    model.ReplaceSelection(".");
    EXPECT_EQ(model.Text(), "123.");
    EXPECT_EQ(model.Selection(), (TextSelection{4, 4}));
    EXPECT_EQ(model.Digits().Count(), (calc::DigitCount{3, 0}));

    model.Select(-1, -1);  // keeps the caret
    model.ReplaceSelection("56");
    EXPECT_EQ(model.Text(), "123.56");

    // A selection other than the start is made first, otherwise the reset by SetText would not
    // show.
    model.Select(2, 4);
    model.SetText("9");
    EXPECT_EQ(model.Selection(), (TextSelection{0, 0})) << "a new text puts the caret first";
}

TEST_F(DisplayModelTest, AnEditScrollsToTheCaretAndRepaintsFromItsLineWhenItCan) {
    model.SetText("12345");
    model.Select(5, 5);
    model.ReplaceSelection("678901234");
    // Fits, nothing moved: only the edit's line on.
    EXPECT_EQ(surface.textChanges.back(), std::optional<std::int64_t>(0));

    SetLongText();
    model.Select(model.Length(), model.Length());
    model.ReplaceSelection("5");
    EXPECT_EQ(model.FirstVisibleLine(), 93) << "the caret's new line came into view";
    EXPECT_EQ(surface.textChanges.back(), std::nullopt) << "the view and the overlay changed";
}

TEST_F(DisplayModelTest, ANewWidthKeepsTheFirstVisibleCharacter) {
    SetLongText();
    model.ScrollToLine(50);  // character 500
    DisplayMetrics wider = kMetrics;
    wider.clientWidth = 204;  // 20 a line
    model.SetMetrics(wider);
    EXPECT_EQ(model.CharsPerLine(), 20);
    EXPECT_EQ(model.FirstVisibleLine(), 25);

    DisplayMetrics taller = wider;
    // The 1000 characters take 50 lines of 10 pixels, well within the new height.
    taller.clientHeight = 1000;  // everything fits: back to the top
    model.SetMetrics(taller);
    EXPECT_EQ(model.FirstVisibleLine(), 0);
}

TEST(DisplayZoom, StepsStayWithinTheBounds) {
    struct Row {
        int pixels, steps, expected;
    };
    // The bounds are 6 and 72: 71 + 5 stops at 72, and 7 - 3 stops at 6.
    const Row rows[] = {
        {12, 1, 13}, {12, -2, 10}, {71, 5, 72}, {72, 1, 72}, {7, -3, 6}, {6, -1, 6},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ZoomedFontPixels(r.pixels, r.steps), r.expected)
            << r.pixels << " px by " << r.steps;
    }
}

TEST(DisplayZoom, FineWheelTurnsAddUpToWholeSteps) {
    RecordingSurface surface;
    CDisplayModel model(surface);
    EXPECT_EQ(model.TakeWheelZoomSteps(60), 0);
    EXPECT_EQ(model.TakeWheelZoomSteps(60), 1);
    EXPECT_EQ(model.TakeWheelZoomSteps(-250), -2);
    // A whole step is 120 units. The -250 before gave two steps and left -10, which with -230
    // makes -240; without the remainder this turn would give only one step.
    EXPECT_EQ(model.TakeWheelZoomSteps(-230), -2) << "the 10 left over count";
}

TEST(DisplayBusyReadout, AShareNeedsAText) {
    RecordingSurface surface;
    CDisplayModel model(surface);
    model.SetBusyReadout("0:03", 0.5);
    EXPECT_EQ(model.BusyShare(), 0.5);
    // The share passed here is dropped, because there is no text for it to go with.
    model.SetBusyReadout(std::nullopt, 0.5);
    EXPECT_EQ(model.BusyText(), std::nullopt);
    EXPECT_EQ(model.BusyShare(), std::nullopt);
    // Each of the two calls reports one change, though both set text and share together.
    EXPECT_EQ(surface.busyChanges, 2);
}

}  // namespace
}  // namespace frontend
