// The session's history: what each finished evaluation leaves, previews of long numbers, and the
// bound on what it holds.

#include "calc/history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "run_keys.h"

namespace {

using calc::CHistory;
using calc::CHistoryNumber;
using calc::HistoryEntry;

// Puts the entries in their stored order, oldest first, so one comparison checks content, order
// and number.
std::vector<std::string> Lines(const CHistory& history) {
    std::vector<std::string> lines;
    for (const HistoryEntry& entry : history.Entries()) {
        lines.push_back(entry.Line());
    }
    return lines;
}

TEST(History, RecordsEachFinishedEvaluationAndFunction) {
    // The "*" finishes 12 + 30 before it becomes pending, so the chain leaves two entries, the
    // second starting from 42. Functions leave an entry with one operand, and the refused 7 / 0
    // leaves none.
    const auto session = calc_test::RunKeys("1 2 + 3 0 * 2 = 5 ! 1 6 sqrt ^ 3 = 7 / 0 =");
    session->View().TakeEvents();  // the box of 7 / 0
    EXPECT_EQ(Lines(session->Controller().History()),
              (std::vector<std::string>{"12. + 30. = 42.", "42. * 2. = 84.", "5. ! = 120.",
                                        "16. sqrt = 4.", "4. ^ 3. = 64."}));
}

TEST(History, AnAbortedJobLeavesNoEntry) {
    auto session = calc_test::RunKeys("9 9 9 9 9 9 9 ! ESC 2 + 2 =");
    EXPECT_EQ(Lines(session->Controller().History()), (std::vector<std::string>{"2. + 2. = 4."}));
}

TEST(History, LongNumbersPreviewWithTheirDigitCount) {
    const std::string digits(100000, '7');
    // The second argument asks to keep the whole text; with false only the preview remains and
    // HeldText is null.
    const CHistoryNumber whole(digits + ".", true);
    EXPECT_TRUE(whole.IsWhole());
    EXPECT_EQ(whole.Text(), digits + ".");
    EXPECT_EQ(whole.Preview(), "777777777777\u202677777777777. (100,000 digits)");
    EXPECT_EQ(CHistoryNumber("-3.25", true).Preview(), "-3.25");

    const CHistoryNumber previewOnly("-" + digits + ".5", false);
    EXPECT_FALSE(previewOnly.IsWhole());
    EXPECT_EQ(previewOnly.HeldText(), nullptr);
    EXPECT_EQ(previewOnly.Preview(),
              "-77777777777\u20267777777777.5 (100,000 integer, 1 fraction digits)");
}

// The history holds the very texts the display showed, each counted once however many numbers
// hold it, and the display's later edits go into copies of them.
TEST(History, HoldsTheDisplayedTextsWithoutCopies) {
    // The last "* =" has no second operand typed, so 47 serves as both operands.
    const auto session = calc_test::RunKeys("1 2 + 3 0 = + 5 = * =");
    const auto& entries = session->Controller().History().Entries();
    ASSERT_EQ(Lines(session->Controller().History()),
              (std::vector<std::string>{"12. + 30. = 42.", "42. + 5. = 47.", "47. * 47. = 2209."}));
    const calc::SharedText shown = session->View().ShareDisplayText();
    EXPECT_EQ(entries[2].result.HeldText(), shown.owner.get());
    // Comparing addresses proves that the text is shared; equal characters alone would also pass
    // for a copy.
    EXPECT_EQ(entries[2].result.Text().data(), shown.text.data());
    EXPECT_EQ(entries[1].left.HeldText(), entries[0].result.HeldText());
    EXPECT_EQ(entries[2].left.HeldText(), entries[1].result.HeldText());
    EXPECT_EQ(entries[2].right.HeldText(), entries[1].result.HeldText());
    // Each distinct text appears once here, 19 bytes in all, although "42." is held by two numbers
    // and "47." by three.
    const std::size_t texts = std::string("12.30.42.5.47.2209.").size();
    EXPECT_EQ(session->Controller().History().HeldBytes(), 3 * sizeof(HistoryEntry) + texts);

    session->Press("+/-");
    EXPECT_EQ(session->View().DisplayText(), "-2209.");
    EXPECT_EQ(entries[2].Line(), "47. * 47. = 2209.");
}

// Entries that share a text count it once, and dropping them frees it only with the last.
TEST(History, ASharedTextCountsOnceUntilItsLastEntryGoes) {
    const auto shared = [](std::string text) {
        auto owner = std::make_shared<const std::string>(std::move(text));
        // The view is taken before the owner is moved. It stays valid, because moving a shared_ptr
        // does not move the string it owns.
        const std::string_view view(*owner);
        return calc::SharedText{std::move(owner), view};
    };
    const calc::SharedText big = shared(std::string(2000, '9'));
    // The left operand and the result share one text, so the entry adds only its own size and the
    // two bytes of the other operand.
    const auto entry = [](const calc::SharedText& text, std::string_view other) {
        return HistoryEntry{CHistoryNumber(text, true), "+", CHistoryNumber(other, true),
                            CHistoryNumber(text, true)};
    };
    const std::size_t small = sizeof(HistoryEntry) + 2;  // an entry beside its shared text
    // Exactly enough for the big text and three entries that share it, with 10 bytes to spare.
    CHistory history(2000 + 3 * small + 10);
    for (const char* other : {"1.", "2.", "3."}) {
        history.Add(entry(big, other));
    }
    EXPECT_EQ(history.DroppedCount(), 0u);
    EXPECT_EQ(history.HeldBytes(), 2000 + 3 * small);

    // Dropping the first two entries frees only their own small size, because the third still
    // holds the old text. It has to go as well before the new 2000 bytes fit.
    history.Add(entry(shared(std::string(2000, '8')), "4."));
    EXPECT_EQ(history.DroppedCount(), 3u);
    EXPECT_EQ(history.HeldBytes(), 2000 + small);
}

// The history counts the memory a text keeps alive: a short number in a buffer far longer than
// itself (a display buffer that once held a long result) is kept as a copy, not shared.
TEST(History, ANumberInAFarLongerBufferKeepsACopyOfItself) {
    auto buffer = std::make_shared<std::string>();
    buffer->reserve(std::size_t{1} << 20);
    buffer->assign("7.");
    const calc::SharedText shown{buffer, *buffer};
    const CHistoryNumber number(shown, true);
    EXPECT_EQ(number.Text(), "7.");
    EXPECT_NE(number.HeldText(), buffer.get());

    CHistory history;
    history.Add(HistoryEntry{number, "^", CHistoryNumber("2.", true), CHistoryNumber("49.", true)});
    EXPECT_LT(history.HeldBytes(), 1024u);
}

// The result is resultLength nines without a point; the operands add two bytes each.
HistoryEntry EntryOf(std::size_t resultLength) {
    return {CHistoryNumber("1.", true), "+", CHistoryNumber("2.", true),
            CHistoryNumber(std::string(resultLength, '9'), true)};
}

TEST(History, OldestEntriesGoFirstWithALineSayingSo) {
    // Room for two entries of 400 digits and a little more.
    const std::size_t bound = 2 * EntryOf(400).HeldBytes() + 100;
    const std::string within =
        " dropped to keep the history within " + calc::GroupThousands(bound) + " bytes.";
    CHistory history(bound);
    history.Add(EntryOf(400));
    history.Add(EntryOf(400));
    EXPECT_EQ(history.DroppedLine(), "");
    history.Add(EntryOf(400));
    EXPECT_EQ(history.Entries().size(), 2u);
    EXPECT_EQ(history.DroppedCount(), 1u);
    EXPECT_LE(history.HeldBytes(), bound);
    EXPECT_EQ(history.DroppedLine(), "1 oldest entry was" + within);
    // One entry of 400 digits and this one need 1,308 bytes of text, while the bound leaves 908
    // beside two entries. Both older entries go, which brings the dropped count from 1 to 3.
    history.Add(EntryOf(900));
    EXPECT_EQ(history.Entries().size(), 1u);
    EXPECT_EQ(history.DroppedLine(), "3 oldest entries were" + within);
    // A history built without a bound accepts a number of up to 64 MiB, that is 67,108,864 bytes,
    // and refuses one byte more.
    EXPECT_EQ(CHistory().FitsWhole(std::int64_t{64} << 20), true);
    EXPECT_EQ(CHistory().FitsWhole((std::int64_t{64} << 20) + 1), false);
}

// Tiny entries count with their own size, so that no number of them passes the bound.
TEST(History, ManyTinyEntriesStayWithinTheBound) {
    // An exact multiple of the entry size: reaching the bound is allowed, so 100 entries stay and
    // the other 900 of the 1000 are dropped.
    const std::size_t bound = 100 * EntryOf(1).HeldBytes();
    CHistory history(bound);
    for (int i = 0; i < 1000; ++i) {
        history.Add(EntryOf(1));
    }
    EXPECT_EQ(history.Entries().size(), 100u);
    EXPECT_EQ(history.DroppedCount(), 900u);
    EXPECT_EQ(history.HeldBytes(), bound);
}

TEST(History, AnEntryBeyondTheBoundKeepsPreviewsOnly) {
    // Room for two entries and 1000 bytes of text, so the result of 5000 digits cannot be held
    // however many older entries are dropped.
    const std::size_t bound = 1000 + 2 * sizeof(HistoryEntry);
    CHistory history(bound);
    history.Add(EntryOf(10));
    history.Add(EntryOf(5000));
    // The earlier entry survives: the long result is reduced to its preview instead of pushing
    // everything else out.
    ASSERT_EQ(history.Entries().size(), 2u);
    const HistoryEntry& big = history.Entries().back();
    EXPECT_FALSE(big.result.IsWhole());
    // The reduction is made per number, so the short operands of the same entry keep their whole
    // text.
    EXPECT_TRUE(big.left.IsWhole());
    EXPECT_EQ(big.Line(), "1. + 2. = 999999999999\u2026999999999999 (5,000 digits)");
    EXPECT_LE(history.HeldBytes(), bound);

    CHistory megabytes;
    megabytes.Add(EntryOf(10));
    EXPECT_EQ(megabytes.DroppedLine(), "");
}

}  // namespace
