// The digit count over a long text and the place in view, as the keys move through it.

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

}  // namespace
}  // namespace window_contract
