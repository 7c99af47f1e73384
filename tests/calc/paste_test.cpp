// Pasting a text into the display: what is accepted, what it becomes, and what a refusal leaves.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/paste_text.h"
#include "run_keys.h"

namespace {

using calc_test::EventLines;
using calc_test::RunKeys;

// Tests pasting at two levels. The table gives texts to ParsePastedText alone, which returns the
// display text and the point flag, or nothing for a refusal. The later tests call Paste on a
// running session and press further keys, because an accepted text must behave like a half-typed
// number and a refused one must leave no trace. Copied text has to survive the way back through
// the same rules.
struct PasteCase {
    const char* name;
    std::string text;
    std::optional<std::string> display;  // nullopt: refused
    // Read only for accepted texts, so refused rows leave it out.
    bool pointEntered = false;
};

class PasteText : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteText, BecomesTheDisplayOrIsRefused) {
    const PasteCase& c = GetParam();
    const std::optional<calc::PastedEntry> entry = calc::ParsePastedText(c.text);
    // An ASSERT, because the code below dereferences both optionals and needs them to agree.
    ASSERT_EQ(entry.has_value(), c.display.has_value());
    if (entry) {
        EXPECT_EQ(entry->display, *c.display);
        EXPECT_EQ(entry->pointEntered, c.pointEntered);
    }
}

// White space is trimmed at both ends, then one leading minus, digits and at most one point may
// remain, with at least one digit. " \t -12.500 \r\n" is trimmed to -12.500 and loses its closing
// zeros to become -12.5. The flag is true whenever the text has a point, even with nothing after
// it, as in "0.".
INSTANTIATE_TEST_SUITE_P(
    Rules, PasteText,
    testing::Values(
        PasteCase{"Fraction", "12.5", "12.5", true},
        PasteCase{"BlanksAndTrailingZeros", " \t -12.500 \r\n", "-12.5", true},
        PasteCase{"OnlyZerosAfterThePoint", "7.000", "7.", true},
        PasteCase{"TrailingPoint", "0.", "0.", true}, PasteCase{"LonePoint", ".", std::nullopt},
        PasteCase{"LoneMinus", "-", std::nullopt}, PasteCase{"MinusPoint", " -. ", std::nullopt},
        PasteCase{"MinusZeroPoint", "-0.", "-0.", true},
        PasteCase{"IntegerKeepsItsZeros", "120", "120.", false},
        PasteCase{"ZeroInteger", "0", "0.", false},
        PasteCase{"LeadingZerosStay", "007.50", "007.5", true},
        PasteCase{"AllWhiteSpaceKinds", "\v\f 5 \v\f", "5.", false},
        PasteCase{"MinusInside", "12-34", std::nullopt},
        PasteCase{"MinusLast", "12-", std::nullopt}, PasteCase{"TwoMinus", "--5", std::nullopt},
        PasteCase{"BlankInside", "1 2", std::nullopt},
        PasteCase{"TwoPoints", "1.2.3", std::nullopt}, PasteCase{"Letter", "12a", std::nullopt},
        PasteCase{"Comma", "1,5", std::nullopt}, PasteCase{"Plus", "+5", std::nullopt},
        PasteCase{"Exponent", "1e5", std::nullopt},
        PasteCase{"HighBitByte", "5\xc2\xa0", std::nullopt},
        PasteCase{"NulByte", std::string("5\0", 2), std::nullopt},
        PasteCase{"Empty", "", std::nullopt}, PasteCase{"OnlyWhiteSpace", " \t\r\n", std::nullopt}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST(Paste, AcceptedTextIsAnEntryInProgress) {
    auto session = RunKeys("5 +");
    session->Controller().Paste("  -12.50  ");
    EXPECT_EQ(session->View().DisplayText(), "-12.5");
    EXPECT_FALSE(session->Controller().IsNewEntry());
    EXPECT_TRUE(session->Controller().IsPointEntered());
    EXPECT_TRUE(session->Controller().IsDisplayNegative());
    // The dropped zero matters here: the 7 follows the 5 directly and gives -12.57, not -12.507.
    session->Press("7");
    EXPECT_EQ(session->View().DisplayText(), "-12.57");
    // The pending "+" was left alone: 5 + -12.57.
    session->Press("=");
    session->FinishJob();
    EXPECT_EQ(session->View().DisplayText(), "-7.57");
}

TEST(Paste, PastedIntegerTakesFurtherDigitsBeforeItsPoint) {
    auto session = RunKeys("");
    session->Controller().Paste("120");
    EXPECT_FALSE(session->Controller().IsPointEntered());
    // No point was pasted, so the 3 goes in front of the one the display adds. Only the point key
    // below sends the 5 behind it.
    session->Press("3");
    EXPECT_EQ(session->View().DisplayText(), "1203.");
    session->Press(".");
    session->Press("5");
    EXPECT_EQ(session->View().DisplayText(), "1203.5");
}

TEST(Paste, RefusalBeepsAndChangesNothing) {
    // Leaves all three flags different from those of a fresh calculator, so a refusal that reset
    // the entry would be noticed.
    auto session = RunKeys("1 2 . 5 +/-");
    session->Controller().Paste("1 2");
    EXPECT_EQ(EventLines(session->View()), std::vector<std::string>{"beep"});
    EXPECT_EQ(session->View().DisplayText(), "-12.5");
    EXPECT_FALSE(session->Controller().IsNewEntry());
    EXPECT_TRUE(session->Controller().IsPointEntered());
    EXPECT_TRUE(session->Controller().IsDisplayNegative());
}

TEST(Paste, CopyGivesExactlyTheDisplayAndPastesBack) {
    // A typed 12.50 would not come back unchanged, since pasting drops the last zero; none of
    // these displays ends in such a zero.
    for (const char* keys : {"", "5 - 8 =", "1 2 . 5", "0.5 +/-", "Pi"}) {
        auto session = RunKeys(keys);
        const std::string copied = session->Controller().CopyText();
        EXPECT_EQ(copied, session->View().DisplayText());
        // Starts from another number, so a paste that did nothing could not pass.
        auto other = RunKeys("9");
        other->Controller().Paste(copied);
        EXPECT_EQ(other->View().DisplayText(), copied) << keys;
    }
}

TEST(Paste, LongTextIsAccepted) {
    std::string text(10'000'000, '7');
    text += ".25000";
    const std::optional<calc::PastedEntry> entry = calc::ParsePastedText(text);
    ASSERT_TRUE(entry.has_value());
    // Ten million sevens plus the three characters of ".25"; the zeros after it are gone.
    EXPECT_EQ(entry->display.size(), 10'000'003u);
    EXPECT_EQ(entry->display.substr(entry->display.size() - 4), "7.25");
}

}  // namespace
