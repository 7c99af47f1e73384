#include "frontend/display_overlay.h"

#include <gtest/gtest.h>

#include <string>

namespace frontend {
namespace {

using Lines = std::vector<std::string>;

calc::CDigitTally TallyOf(const std::string& text) {
    calc::CDigitTally tally;
    tally.Reset(text);
    return tally;
}

TEST(DisplayOverlay, NothingWhileTheTextFits) {
    const auto tally = TallyOf(std::string(400, '1') + ".");
    EXPECT_EQ(DisplayOverlayLines(tally, {401, 50, 0, 9}), Lines{});
    EXPECT_EQ(DisplayOverlayLines(TallyOf(""), {0, 50, 0, 9}), Lines{});
}

TEST(DisplayOverlay, CountThenTheDigitsInViewOnceScrolled) {
    // 5,565,709 digits and the point, 40 characters a line, 100 lines in view.
    const std::int64_t length = 5'565'710;
    calc::CDigitTally tally;
    tally.Reset(std::string(length - 1, '7') + ".");
    EXPECT_EQ(DisplayOverlayLines(tally, {length, 40, 0, 100}), Lines{"5,565,709 digits"});
    EXPECT_EQ(DisplayOverlayLines(tally, {length, 40, 30'000, 100}),
              (Lines{"5,565,709 digits", "digits 1,200,001\u20131,204,000"}));
    // At the end the last line is short and the point is no digit.
    const std::int64_t last = (length + 39) / 40 - 100;
    EXPECT_EQ(DisplayOverlayLines(tally, {length, 40, last, 100})[1],
              "digits 5,561,721\u20135,565,709");
}

TEST(DisplayOverlay, StripForTwoBoxLinesOnlyWhileTheTextDoesNotFit) {
    const OverlayBoxMetrics box{13, 3, 4};
    EXPECT_EQ(OverlayStripHeight(450, 50, 9, box), 0);  // nine lines, nine in view
    EXPECT_EQ(OverlayStripHeight(0, 50, 9, box), 0);
    EXPECT_EQ(OverlayStripHeight(451, 50, 9, box), 4 + 2 * (13 + 3));
}

TEST(DisplayOverlay, SignAndPointAreNotCounted) {
    const std::string text = "-" + std::string(99, '1') + "." + std::string(100, '2');
    const auto tally = TallyOf(text);
    const auto length = static_cast<std::int64_t>(text.size());
    // Lines of 10: line 10 starts at character 100, the point; it shows digits 100 to 108.
    EXPECT_EQ(DisplayOverlayLines(tally, {length, 10, 10, 1}),
              (Lines{"99 integer, 100 fraction digits", "digits 100\u2013108"}));
}

}  // namespace
}  // namespace frontend
