// The session's history: what each finished evaluation leaves, previews of long numbers, and the
// bound on what it holds.

#include "calc/history.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/calculator.h"
#include "run_keys.h"

namespace {

using calc::CHistory;
using calc::CHistoryNumber;
using calc::HistoryEntry;

std::vector<std::string> Lines(const CHistory& history) {
    std::vector<std::string> lines;
    for (const HistoryEntry& entry : history.Entries()) {
        lines.push_back(entry.Line());
    }
    return lines;
}

TEST(History, RecordsEachFinishedEvaluationAndFunction) {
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
    const CHistoryNumber whole(digits + ".", true);
    EXPECT_TRUE(whole.IsWhole());
    EXPECT_EQ(whole.Text(), digits + ".");
    EXPECT_EQ(whole.Preview(), "777777777777\u202677777777777. (100,000 digits)");
    EXPECT_EQ(CHistoryNumber("-3.25", true).Preview(), "-3.25");

    const CHistoryNumber previewOnly("-" + digits + ".5", false);
    EXPECT_FALSE(previewOnly.IsWhole());
    EXPECT_EQ(previewOnly.HeldChars(), 0u);
    EXPECT_EQ(previewOnly.Preview(),
              "-77777777777\u20267777777777.5 (100,000 integer, 1 fraction digits)");
}

HistoryEntry EntryOf(std::size_t resultLength) {
    return {CHistoryNumber("1.", true), "+", CHistoryNumber("2.", true),
            CHistoryNumber(std::string(resultLength, '9'), true)};
}

TEST(History, OldestEntriesGoFirstWithALineSayingSo) {
    CHistory history(1000);
    history.Add(EntryOf(400));
    history.Add(EntryOf(400));
    EXPECT_EQ(history.DroppedLine(), "");
    history.Add(EntryOf(400));
    EXPECT_EQ(history.Entries().size(), 2u);
    EXPECT_EQ(history.DroppedCount(), 1u);
    EXPECT_LE(history.HeldChars(), 1000u);
    EXPECT_EQ(history.DroppedLine(),
              "1 oldest entry was dropped to keep the history within 1,000 characters.");
    history.Add(EntryOf(900));
    EXPECT_EQ(history.Entries().size(), 1u);
    EXPECT_EQ(history.DroppedLine(),
              "3 oldest entries were dropped to keep the history within 1,000 characters.");
    EXPECT_EQ(CHistory().FitsWhole(std::int64_t{64} << 20), true);
    EXPECT_EQ(CHistory().FitsWhole((std::int64_t{64} << 20) + 1), false);
}

TEST(History, AnEntryBeyondTheBoundKeepsPreviewsOnly) {
    CHistory history(1000);
    history.Add(EntryOf(10));
    history.Add(EntryOf(5000));
    ASSERT_EQ(history.Entries().size(), 2u);
    const HistoryEntry& big = history.Entries().back();
    EXPECT_FALSE(big.result.IsWhole());
    EXPECT_TRUE(big.left.IsWhole());
    EXPECT_EQ(big.Line(), "1. + 2. = 999999999999\u2026999999999999 (5,000 digits)");
    EXPECT_LE(history.HeldChars(), 1000u);

    CHistory megabytes;
    megabytes.Add(EntryOf(10));
    EXPECT_EQ(megabytes.DroppedLine(), "");
}

}  // namespace
