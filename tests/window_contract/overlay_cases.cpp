// What the display shows over its text: the digit count and the place in view as the keys move
// through it, the running time while a job runs; what a screen reader reads; and zooming it with
// the wheel.

#include "calc/digit_count.h"
#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

TEST_P(OverlayContract, ShowsTheCountAndWhereTheViewIs) {
    // A text that fits shows nothing.
    window->Controller().Paste(std::string(static_cast<std::size_t>(window->CharsPerLine()), '1'));
    EXPECT_TRUE(window->OverlayLines().empty());

    window->Controller().Paste("-" + std::string(200000, '3') + ".25");
    EXPECT_EQ(window->OverlayLines(),
              (std::vector<std::string>{"200,000 integer, 2 fraction digits"}));
    // Page Down from the keyboard, with the focus on the status line.
    window->Press({calc::KEY_PAGE_DOWN});
    const std::int64_t page = window->VisibleLineCount();
    EXPECT_EQ(window->FirstVisibleLine(), page);
    const std::int64_t first = page * window->CharsPerLine();  // a character position
    const std::vector<std::string> lines = window->OverlayLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], calc::DigitRangeText(first, first + page * window->CharsPerLine() - 1));
    // Typed digits and the sign keep the count.
    window->Type("4S");
    EXPECT_EQ(window->OverlayLines()[0], "200,000 integer, 3 fraction digits");
    window->Press({calc::KEY_END, false, true});
    EXPECT_EQ(window->FirstVisibleLine(), window->LineCount() - window->VisibleLineCount());
    // Back at the top only the count shows; a short text shows nothing.
    window->Press({calc::KEY_HOME, false, true});
    EXPECT_EQ(window->FirstVisibleLine(), 0);
    EXPECT_EQ(window->OverlayLines().size(), 1u);
    EXPECT_EQ(window->Display(), std::string(200000, '3') + ".254");
    window->Press({calc::KEY_ESCAPE});
    EXPECT_TRUE(window->OverlayLines().empty());
}

// A screen reader gets the text, with the digit count first once the text is long.
TEST_P(OverlayContract, ReadingGivesTheDigitCountFirstWhenLong) {
    EXPECT_EQ(window->DisplayReading(), "0.");
    window->Type("42");
    EXPECT_EQ(window->DisplayReading(), "42.");
    const std::string fits(static_cast<std::size_t>(window->CharsPerLine()), '1');
    window->Controller().Paste(fits);
    EXPECT_EQ(window->DisplayReading(), window->Display());
    const std::string text = "-" + std::string(99'999, '6') + ".25";
    window->Controller().Paste(text);
    EXPECT_EQ(window->DisplayReading(), "99,999 integer, 2 fraction digits: " + text);
}

TEST_P(OverlayContract, ShowsTheRunningTimeWhileBusyUntilEscape) {
    // Long enough to be seen running on any machine.
    window->Type("29999999!");
    ASSERT_TRUE(window->Controller().IsJobRunning());
    ASSERT_TRUE(window->WaitUntil([this] { return window->BusyText().has_value(); }, 5000));
    const std::string first = *window->BusyText();
    EXPECT_NE(first.find(" s elapsed"), std::string::npos) << first;
    EXPECT_TRUE(
        window->WaitUntil([&] { return window->BusyText().value_or(first) != first; }, 5000));
    window->Press({calc::KEY_ESCAPE});
    EXPECT_FALSE(window->BusyText().has_value());
}

TEST_P(OverlayContract, ControlWheelZoomsKeepingThePlaceAndTheWheelScrolls) {
    const std::string text(100000, '7');
    window->Controller().Paste(text);
    window->Press({calc::KEY_PAGE_DOWN});
    window->Press({calc::KEY_PAGE_DOWN});
    const int fontPixels = window->FontPixels();
    const int lineHeight = window->LineHeight();
    const Box display = window->Rect(calc::IDC_DISPLAY);
    for (int notch = 0; notch < 4; ++notch) {
        const std::int64_t firstChar = window->FirstVisibleLine() * window->CharsPerLine();
        window->Wheel(1, true);
        // The first character in view stays on the first line.
        const std::int64_t first = window->FirstVisibleLine() * window->CharsPerLine();
        EXPECT_LE(first, firstChar) << notch;
        EXPECT_GT(first + window->CharsPerLine(), firstChar) << notch;
    }
    EXPECT_EQ(window->FontPixels(), fontPixels + 4);
    EXPECT_GT(window->LineHeight(), lineHeight);
    EXPECT_EQ(window->Rect(calc::IDC_DISPLAY), display);

    // Far past the bound: never below 6 pixels.
    window->Wheel(-100, true);
    EXPECT_EQ(window->FontPixels(), 6);
    // Without Ctrl the wheel scrolls, as before.
    const std::int64_t line = window->FirstVisibleLine();
    window->Wheel(-1, false);
    EXPECT_GT(window->FirstVisibleLine(), line);
    EXPECT_EQ(window->FontPixels(), 6);
    EXPECT_EQ(window->Display(), text + ".");
}

}  // namespace
}  // namespace window_contract
