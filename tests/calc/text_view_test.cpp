// The text view applies the display edits as the window's display does.

#include <gtest/gtest.h>

#include <string>

#include "calc/text_view.h"

namespace {

// Drives the text view directly, with no controller, to pin down how it edits, stores and reports.
// The table puts "12.5" on the display, selects a range, replaces it once and compares both the
// text and the separately asked length. The tests after it cover what a single edit cannot show:
// many edits at the front, the buffer left by a long text, the caret between edits, and events
// that are handed out once and in order.
struct EditCase {
    const char* name;
    std::int64_t start;
    std::int64_t end;
    const char* insert;
    const char* expected;
};

class TextViewEdit : public testing::TestWithParam<EditCase> {};

TEST_P(TextViewEdit, ReplacesTheSelection) {
    const EditCase& c = GetParam();
    calc::CTextView view;
    view.SetDisplayText("12.5");
    view.SelectDisplay(c.start, c.end);
    view.ReplaceDisplaySelection(c.insert);
    EXPECT_EQ(view.DisplayText(), c.expected);
    EXPECT_EQ(view.DisplayTextLength(), static_cast<std::int64_t>(std::string(c.expected).size()));
}

// An end of -1 means the end of the text, positions past the end are pulled back to it, and a
// reversed range is put in order: 3 to 1 removes "2." and leaves "15". A start of -1 selects
// nothing, so the text goes in at the caret, which stands at the front after SetDisplayText.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextViewEdit,
    testing::Values(EditCase{"InsertAtFront", 0, 0, "-", "-12.5"},
                    EditCase{"ReplaceFirst", 0, 1, "", "2.5"},
                    EditCase{"ReplaceFrontByLonger", 0, 1, "987", "9872.5"},
                    EditCase{"Append", 4, 4, "7", "12.57"},
                    EditCase{"ReplaceLast", 3, 4, "", "12."}, EditCase{"Middle", 1, 2, "", "1.5"},
                    EditCase{"BeyondTheEnd", 9, 9, "0", "12.50"},
                    EditCase{"EndMinusOneMeansTheEnd", 0, -1, "x", "x"},
                    EditCase{"ReversedRange", 3, 1, "", "15"},
                    EditCase{"NoSelectionInsertsAtTheCaret", -1, -1, "0", "012.5"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(TextView, EditsAtTheFrontRepeatedly) {
    calc::CTextView view;
    view.SetDisplayText("5.");
    // Each round puts a sign in front, takes it away and adds a 9, so the net effect is one more 9
    // at the front.
    for (int i = 0; i < 1000; ++i) {
        view.SelectDisplay(0, 0);
        view.ReplaceDisplaySelection("-");
        view.SelectDisplay(0, 1);
        view.ReplaceDisplaySelection("");
        view.SelectDisplay(0, 0);
        view.ReplaceDisplaySelection("9");
    }
    EXPECT_EQ(view.DisplayText(), std::string(1000, '9') + "5.");
}

// As the window's display text: a short text after a long one leaves no long buffer behind.
TEST(TextView, AShortTextAfterALongOneLeavesNoLongBuffer) {
    calc::CTextView view;
    view.SetDisplayText(std::string(1 << 20, '7') + ".");
    view.SetDisplayText("0.");
    // Copying "0." into the old string would normally keep its capacity of more than a million
    // characters, so the bound holds only if that buffer is let go.
    EXPECT_LT(view.ShareDisplayText().owner->capacity(), 64u);
}

TEST(TextView, CaretFollowsTheInsertedText) {
    calc::CTextView view;
    view.SetDisplayText("5.");
    view.SelectDisplay(1, 1);
    view.ReplaceDisplaySelection("12");
    // Nothing is selected in between: the first insert gives "512." and leaves the caret behind
    // the 2, where the 3 then goes.
    view.ReplaceDisplaySelection("3");
    EXPECT_EQ(view.DisplayText(), "5123.");
}

TEST(TextView, KeepsItemsAndEventsInOrder) {
    calc::CTextView view;
    // Items the view has not been told about have an empty text and count as enabled.
    EXPECT_EQ(view.ItemText(1036), "");
    EXPECT_TRUE(view.IsItemEnabled(1013));
    view.EnableItem(1013, false);
    EXPECT_FALSE(view.IsItemEnabled(1013));
    view.Beep();
    view.ShowWarning("text", "caption");
    using Event = calc::CTextView::Event;
    EXPECT_EQ(view.TakeEvents(),
              (std::vector<Event>{{Event::BEEP, "", ""}, {Event::WARNING, "text", "caption"}}));
    // Taking the events also empties the list; checks that expect the events since the last call
    // rely on this.
    EXPECT_TRUE(view.TakeEvents().empty());
}

}  // namespace
