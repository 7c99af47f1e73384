// The History window: opened by Ctrl+H and the context menu, its rows as evaluations finish,
// copying an entry or putting its result back into the display, and a result kept only as a
// preview.

#include <random>

#include "calc/history.h"
#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

using Row = std::vector<std::string>;

void Evaluate(ContractWindow& window, std::string_view keys) {
    window.Type(keys);
    ASSERT_TRUE(window.WaitForJob());
}

TEST_P(HistoryContract, CtrlHListsEachEvaluationAndFollowsNewOnes) {
    Evaluate(*window, "12+30=");
    Evaluate(*window, "5!");
    EXPECT_FALSE(window->HistoryExists());  // made on first use
    window->Press({'H', false, true});
    ASSERT_TRUE(window->HistoryExists());
    EXPECT_TRUE(window->HistoryVisible());
    ASSERT_EQ(window->HistoryRowCount(), 2);
    EXPECT_EQ(window->HistoryRow(0), (Row{"12.", "+", "30.", "42."}));
    EXPECT_EQ(window->HistoryRow(1), (Row{"5.", "!", "", "120."}));
    EXPECT_FALSE(window->HistoryDroppedLineShown());
    EXPECT_EQ(window->Display(), "120.");  // Ctrl+H pressed no button

    // A new evaluation shows up while the window is open.
    window->BringToFront();
    window->Type("*2=");
    ASSERT_TRUE(window->WaitUntil([this] { return window->HistoryRowCount() == 3; }, 5000));
    EXPECT_EQ(window->HistoryRow(2), (Row{"120.", "*", "2.", "240."}));
}

TEST_P(HistoryContract, OpensFromTheContextMenu) {
    EXPECT_EQ(window->ChooseFromMenu({calc::KEY_APPS}, "&History..."), false);
    ASSERT_TRUE(window->HistoryExists());
    EXPECT_TRUE(window->HistoryVisible());
    EXPECT_EQ(window->HistoryRowCount(), 0);
}

TEST_P(HistoryContract, CopiesAndPutsBackAnEntryWhole) {
    Evaluate(*window, "2^100=");
    const std::string result = window->Display();
    window->Type("7");
    window->ShowHistory();

    window->HistoryCopyResult();
    EXPECT_EQ(window->Clipboard(), result);
    window->HistoryCopyEntry();
    EXPECT_EQ(window->Clipboard(), "2. ^ 100. = " + result);
    EXPECT_EQ(window->Display(), "7.");  // copying leaves the display alone

    ASSERT_TRUE(window->HistoryPutBackEnabled());
    window->HistoryPressPutBack();
    EXPECT_EQ(window->Display(), result);
    // As after a paste, the entry goes on.
    window->BringToFront();
    window->Type("3");
    EXPECT_EQ(window->Display(), result + "3");
}

TEST_P(HistoryContract, NothingIsPutBackWhileAJobRuns) {
    window->ShowHistory();
    EXPECT_EQ(window->HistoryRowCount(), 0);
    EXPECT_FALSE(window->HistoryPutBackEnabled());  // nothing selected
    window->BringToFront();
    Evaluate(*window, "2+2=");
    ASSERT_TRUE(window->WaitUntil([this] { return window->HistoryRowCount() == 1; }, 5000));
    EXPECT_TRUE(window->HistoryPutBackEnabled());

    // A job that is still current: its result waits for the event loop.
    window->Type("3000!");
    ASSERT_TRUE(window->Controller().IsJobRunning());
    EXPECT_FALSE(window->HistoryPutBackEnabled());
    window->HistoryPutBack();
    EXPECT_EQ(window->Display(), "3000.");
    EXPECT_TRUE(window->Controller().IsJobRunning());  // nothing pasted into the running job
    ASSERT_TRUE(window->WaitForJob());
    ASSERT_TRUE(window->WaitUntil([this] { return window->HistoryRowCount() == 2; }, 5000));
    EXPECT_TRUE(window->HistoryPutBackEnabled());

    // An abandoned job gives the button back too.
    window->Type("3000!");
    ASSERT_TRUE(window->Controller().IsJobRunning());
    window->Press({calc::KEY_ESCAPE});
    EXPECT_TRUE(window->WaitUntil([this] { return window->HistoryPutBackEnabled(); }, 5000));
}

// A result over the bound: the window says why it holds only a preview, and saves it from the
// display while the display still shows it.
TEST_P(HistoryContract, SaysWhyAResultIsAPreviewAndSavesItFromTheDisplay) {
    const std::size_t digits = calc::CHistory::kDefaultBound + 10;
    window->Controller().Paste(std::string(digits, '7'));
    window->Click(calc::IDC_TRUNC);
    ASSERT_TRUE(window->WaitForJob());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quillaro-preview-" + std::to_string(std::random_device{}()));
    window->ChooseFilesAt(file);
    window->ShowHistory();
    EXPECT_EQ(window->HistoryPreviewLine(),
              "Result kept as a preview only: too large to keep whole: 67,108,874 digits");
    EXPECT_FALSE(window->HistoryPutBackEnabled());
    ASSERT_TRUE(window->HistorySaveEnabled());
    window->HistorySave();
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_EQ(std::filesystem::file_size(file), digits + 1);
    std::filesystem::remove(file);

    window->Controller().OnErase();
    window->HistoryUpdateButtons();
    EXPECT_FALSE(window->HistorySaveEnabled());  // the display shows another number now
}

}  // namespace
}  // namespace window_contract
