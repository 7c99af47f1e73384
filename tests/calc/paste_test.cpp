// Pasting a text into the display: what is accepted, what it becomes, and what a refusal leaves.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/paste_text.h"
#include "clipboard_paste_cases.h"
#include "run_keys.h"

namespace {

using calc_test::EventLines;
using calc_test::RunKeys;

// The UTF-16 form of valid UTF-8.
std::u16string Utf16(std::string_view utf8) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence, and the mask on the next line keeps its
        // payload bits. For U+2212, bytes E2 88 92, the length is 3 and the mask 0x0F, so code
        // starts at 2; the two continuation bytes make it 0x88 and then 0x2212.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600: its
        // upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}

// One row of the table below. For a refused text pointEntered is not compared, so those rows leave
// it out.
struct PasteCase {
    const char* name;
    std::string text;
    std::optional<std::string> display;  // nullopt: refused
    bool pointEntered = false;
};

class PasteText : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteText, BecomesTheDisplayOrIsRefused) {
    const PasteCase& c = GetParam();
    const std::optional<calc::PastedEntry> entry = calc::ParsePastedText(c.text);
    // Has to be an ASSERT: past it both optionals are filled or both are empty, so testing entry
    // alone is enough before *c.display is read.
    ASSERT_EQ(entry.has_value(), c.display.has_value());
    if (entry) {
        EXPECT_EQ(entry->display, *c.display);
        EXPECT_EQ(entry->pointEntered, c.pointEntered);
    }
}

// Zeros at the end of a fraction go, leading zeros stay, and an integer gains a point. The flag
// tells whether the text itself had a point: "7.000" becomes "7." with the flag set, "120" becomes
// "120." without it, which later decides on which side of the point a typed digit goes. The
// NulByte row passes a length because a plain C string would end before its zero byte.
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

// Both forms of a clipboard's text reach the rules with every character that decides.
TEST(Paste, ClipboardFormsReachTheRulesUnchanged) {
    for (const calc_test::ClipboardPasteCase& c : calc_test::ClipboardPasteCases()) {
        // Reduces a parse to the display text or a refusal, the form in which the shared cases
        // state their results.
        const auto display = [](std::string_view text) -> std::optional<std::string> {
            const auto entry = calc::ParsePastedText(text);
            return entry ? std::optional(entry->display) : std::nullopt;
        };
        EXPECT_EQ(display(calc::PasteTextFromUtf8(c.utf8)), c.display) << c.name;
        std::u16string units = Utf16(c.utf8);
        // Adds the terminator that ends the UTF-16 form. That form stops at a zero unit whereas
        // the UTF-8 form keeps zero bytes, so a text with a zero inside can come out differently,
        // and the expected result is asked for separately.
        units += u'\0';
        EXPECT_EQ(display(calc::PasteTextFromUtf16(units)), c.Utf16Display()) << c.name;
    }
}

TEST(Paste, ClipboardFormsStopAfterTheFirstCharacterThatIsNotAscii) {
    // One byte with the high bit set is enough to have the text refused later, so the thousand
    // digits behind it need not be copied.
    EXPECT_EQ(calc::PasteTextFromUtf8("12\xEF\xBB\xBF" + std::string(1000, '7')), "12\xEF");
    // Zero and 0x7F are still ASCII and do not stop the copy. The explicit lengths keep the
    // embedded zero from ending the literals.
    EXPECT_EQ(calc::PasteTextFromUtf8(std::string_view("1\0\x7F", 3)),
              std::string_view("1\0\x7F", 3));
    // Here the stopping character is kept whole, as its three UTF-8 bytes, and the 99 after it is
    // dropped.
    EXPECT_EQ(calc::PasteTextFromUtf16(u"7\u2212"
                                       u"99"),
              "7\u2212");
    EXPECT_EQ(calc::PasteTextFromUtf16(u"\U0001F600"
                                       u"1"),
              "\U0001F600");
    // A lone surrogate, and padding after the terminator.
    EXPECT_EQ(calc::PasteTextFromUtf16(std::u16string_view(u"5\xD800"
                                                           u"1",
                                                           3)),
              "5\uFFFD");
    EXPECT_EQ(calc::PasteTextFromUtf16(std::u16string_view(u"5\0\0\0", 4)), "5");
    // A terminator in first place gives an empty text, which the rules refuse.
    EXPECT_EQ(calc::PasteTextFromUtf16(std::u16string_view(u"\0\0", 2)), "");
}

// Pasting has to set the same three flags as typing would. With a wrong new-entry flag the 7 would
// start another number, and with a wrong point flag it would go before the point.
TEST(Paste, AcceptedTextIsAnEntryInProgress) {
    auto session = RunKeys("5 +");
    session->Controller().Paste("  -12.50  ");
    EXPECT_EQ(session->View().DisplayText(), "-12.5");
    EXPECT_FALSE(session->Controller().IsNewEntry());
    EXPECT_TRUE(session->Controller().IsPointEntered());
    EXPECT_TRUE(session->Controller().IsDisplayNegative());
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
    // The point in "120." was added by the paste, not typed, so the 3 goes in front of it.
    // Pressing "." then turns later digits into fraction digits.
    session->Press("3");
    EXPECT_EQ(session->View().DisplayText(), "1203.");
    session->Press(".");
    session->Press("5");
    EXPECT_EQ(session->View().DisplayText(), "1203.5");
}

TEST(Paste, RefusalBeepsAndChangesNothing) {
    auto session = RunKeys("1 2 . 5 +/-");
    // The blank between the digits gets this text refused. RunKeys empties the events before its
    // keys, so the single beep expected below also means that the keys themselves caused none.
    session->Controller().Paste("1 2");
    EXPECT_EQ(EventLines(session->View()), std::vector<std::string>{"beep"});
    EXPECT_EQ(session->View().DisplayText(), "-12.5");
    EXPECT_FALSE(session->Controller().IsNewEntry());
    EXPECT_TRUE(session->Controller().IsPointEntered());
    EXPECT_TRUE(session->Controller().IsDisplayNegative());
}

TEST(Paste, CopyGivesExactlyTheDisplayAndPastesBack) {
    // Start-up, a negative result, an open entry, a signed fraction and a constant. The result of
    // 5 - 8 is copied as "-3." and keeps its point when pasted.
    for (const char* keys : {"", "5 - 8 =", "1 2 . 5", "0.5 +/-", "Pi"}) {
        auto session = RunKeys(keys);
        const std::string copied = session->Controller().CopyText();
        EXPECT_EQ(copied, session->View().DisplayText());
        // The other calculator has a 9 being typed, so the paste must replace an open entry
        // instead of adding to it.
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
    // Ten million sevens and ".25" make 10,000,003 characters; the three zeros at the end are
    // gone.
    EXPECT_EQ(entry->display.size(), 10'000'003u);
    EXPECT_EQ(entry->display.substr(entry->display.size() - 4), "7.25");
}

}  // namespace
