// The digit count and view position of the display, kept through the controller's edits, and
// their texts.

#include "calc/digit_count.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using calc::CDigitTally;
using calc::DigitCount;

// Counts a text from scratch, which gives the reference that the edited tallies are compared with.
DigitCount CountOf(const std::string& text) {
    CDigitTally tally;
    tally.Reset(text);
    return tally.Count();
}

TEST(DigitCount, CountsIntegerAndFractionDigits) {
    struct Case {
        const char* text;
        DigitCount count;
    };
    // Signs and points count as no digit, and a side without digits counts zero: ".25" has no
    // integer digit, and "-" has none at all.
    for (const Case c : {Case{"0.", {1, 0}},
                         {"", {0, 0}},
                         {"-", {0, 0}},
                         {"123", {3, 0}},
                         {"120.", {3, 0}},
                         {"-120.", {3, 0}},
                         {"3.14159", {1, 5}},
                         {"-0.5", {1, 1}},
                         {".25", {0, 2}}}) {
        EXPECT_EQ(CountOf(c.text), c.count) << c.text;
    }
}

// Every edit the controller makes to a display: digits typed at the end (before or after the
// point), the sign put in front and taken out, Back, and a text replaced around the point.
TEST(DigitCount, FollowsEditsWithoutRecounting) {
    // Replaces the characters from start up to but not including end, as positions in the old
    // text: "5." with {1, 2, "7."} becomes "57.".
    struct Edit {
        std::int64_t start, end;
        const char* inserted;
    };
    struct Case {
        const char* before;
        Edit edit;
    };
    // The later cases move digits across the point: "12.5" loses "2." and becomes "195", so its
    // one fraction digit turns into an integer digit. "125" becomes "1.4.5" with two points, where
    // the tally only has to agree with a fresh count.
    for (const Case c : {Case{"5.", {1, 2, "7."}},
                         {"57.", {2, 3, ""}},
                         {"5.2", {3, 3, "9"}},
                         {"5.29", {3, 4, ""}},
                         {"5.2", {0, 0, "-"}},
                         {"-5.2", {0, 1, ""}},
                         {"12.5", {1, 3, "9"}},
                         {"125", {1, 2, ".4."}},
                         {"-1234.5", {0, 7, "8."}}}) {
        std::string text = c.before;
        CDigitTally tally;
        tally.Reset(text);
        text.replace(c.edit.start, c.edit.end - c.edit.start, c.edit.inserted);
        // Called after the text has changed: the positions refer to the old text, while the last
        // argument is the new one.
        tally.Edit(c.edit.start, c.edit.end, c.edit.inserted, text);
        EXPECT_EQ(tally.Count(), CountOf(text)) << c.before << " -> " << text;
        // Includes the position after the last character, where all digits lie before it.
        for (std::int64_t i = 0; i <= static_cast<std::int64_t>(text.size()); ++i) {
            CDigitTally fresh;
            fresh.Reset(text);
            EXPECT_EQ(tally.DigitsBefore(i), fresh.DigitsBefore(i)) << text << " at " << i;
        }
    }
}

TEST(DigitCount, DigitsBeforeAPositionSkipSignAndPoint) {
    CDigitTally tally;
    tally.Reset("-12.345");
    EXPECT_EQ(tally.DigitsBefore(0), 0);
    EXPECT_EQ(tally.DigitsBefore(1), 0);  // after the sign
    EXPECT_EQ(tally.DigitsBefore(3), 2);
    EXPECT_EQ(tally.DigitsBefore(4), 2);  // after the point
    EXPECT_EQ(tally.DigitsBefore(7), 5);
    // A position past the end counts the whole text.
    EXPECT_EQ(tally.DigitsBefore(99), 5);
}

TEST(DigitCount, Texts) {
    EXPECT_EQ(calc::GroupThousands(0), "0");
    EXPECT_EQ(calc::GroupThousands(999), "999");
    EXPECT_EQ(calc::GroupThousands(1000), "1,000");
    EXPECT_EQ(calc::GroupThousands(5565709), "5,565,709");
    EXPECT_EQ(calc::GroupThousands(100000000), "100,000,000");
    // Without fraction digits the text gives one plain count, with "digit" in the singular for 1;
    // otherwise both parts are named.
    EXPECT_EQ(calc::DigitCountText({5565709, 0}), "5,565,709 digits");
    EXPECT_EQ(calc::DigitCountText({1, 0}), "1 digit");
    EXPECT_EQ(calc::DigitCountText({1, 9999}), "1 integer, 9,999 fraction digits");
    EXPECT_EQ(calc::DigitRangeText(1200001, 1204000), "digits 1,200,001\u20131,204,000");
}

}  // namespace
