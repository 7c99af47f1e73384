// The History window: opened by Ctrl+H and the context menu, its rows as evaluations finish, and
// copying an entry or putting its result back into the display.

#include <windows.h>

#include <commctrl.h>

#include <filesystem>

#include "tests/win32/win32_window.h"
#include "win32/history_window.h"
#include "win32/wide_string.h"

namespace winui {
namespace {

class Win32History : public Win32WindowTest {
protected:
    // Evaluates keys typed (ending in "=" or a function key) and waits for the result.
    void Evaluate(std::string_view keys) {
        Type(keys);
        ASSERT_TRUE(WaitForJob());
        Pump();
    }

    CHistoryWindow& History() const { return *dialog.History(); }
    int RowCount() const {
        return static_cast<int>(ListView_GetItemCount(History().Item(CHistoryWindow::IDC_LIST)));
    }
    bool ButtonEnabled(int id) const { return IsWindowEnabled(History().Item(id)) != FALSE; }
};

TEST_F(Win32History, CtrlHOpensItAndEachEvaluationJoinsIt) {
    Evaluate("12+3=");
    EXPECT_EQ(dialog.History(), nullptr);  // made on first use
    Key('H', false, true);
    ASSERT_NE(dialog.History(), nullptr);
    EXPECT_TRUE(History().IsVisible());
    EXPECT_EQ(WindowText(History().Window()), "History");
    // Not owned, so that the calculator can come in front of it.
    EXPECT_EQ(GetWindow(History().Window(), GW_OWNER), nullptr);
    EXPECT_EQ(Display(), "15.");  // Ctrl+H pressed no button
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(History().RowTexts(0), (std::vector<std::string>{"12.", "+", "3.", "15."}));
    EXPECT_EQ(History().SelectedRow(), 0);
    EXPECT_FALSE(IsWindowVisible(History().Item(CHistoryWindow::IDC_DROPPED)));

    // While it is open, a finished job's entry shows up and is selected.
    SetForegroundWindow(dialog.Window());
    SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    Evaluate("5!");
    ASSERT_TRUE(PumpUntil([this] { return RowCount() == 2; }, 5000));
    EXPECT_EQ(History().RowTexts(1), (std::vector<std::string>{"5.", "!", "", "120."}));
    EXPECT_EQ(History().SelectedRow(), 1);

    // Closing hides it; Ctrl+H brings the same window back.
    const HWND window = History().Window();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(History().IsVisible());
    SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    Key('H', false, true);
    EXPECT_EQ(History().Window(), window);
    EXPECT_TRUE(History().IsVisible());
}

TEST_F(Win32History, ContextMenuEntryOpensIt) {
    // Chooses the entry by its mnemonic once the menu is open.
    static bool chosen;
    chosen = false;
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (HWND menu = FindWindowW(L"#32768", nullptr)) {
            KillTimer(nullptr, timer);
            chosen = true;
            PostMessageW(menu, WM_CHAR, 'h', 0);
        }
    });
    Key(VK_APPS);
    PumpUntil([] { return chosen; }, 5000);
    PumpFor(100);
    ASSERT_NE(dialog.History(), nullptr);
    EXPECT_TRUE(History().IsVisible());
}

TEST_F(Win32History, CopiesAnEntryAndPutsItsResultBackAsAPaste) {
    Evaluate("7*6=");
    Key(VK_ESCAPE);
    ASSERT_EQ(Display(), "0.");
    dialog.ShowHistory();
    ASSERT_EQ(GetFocus(), History().Item(CHistoryWindow::IDC_LIST));

    Key('C', false, true);  // in the list: the result
    EXPECT_EQ(Clipboard(), "42.");
    SendMessageW(History().Item(CHistoryWindow::IDC_COPY_ENTRY), BM_CLICK, 0, 0);
    EXPECT_EQ(Clipboard(), "7. * 6. = 42.");
    SendMessageW(History().Item(CHistoryWindow::IDC_COPY_RESULT), BM_CLICK, 0, 0);
    EXPECT_EQ(Clipboard(), "42.");
    EXPECT_EQ(Display(), "0.");  // copying leaves the display alone

    SendMessageW(History().Item(CHistoryWindow::IDC_PUT_BACK), BM_CLICK, 0, 0);
    EXPECT_EQ(Display(), "42.");
    // As after a paste, typing goes on with the number.
    SetForegroundWindow(dialog.Window());
    SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    Type("1");
    EXPECT_EQ(Display(), "42.1");

    // Enter in the list puts back too (the default button).
    Key(VK_ESCAPE);
    dialog.ShowHistory();
    Key(VK_RETURN);
    EXPECT_EQ(Display(), "42.");
}

TEST_F(Win32History, NothingSelectedOrAJobRunningDisablesTheButtons) {
    dialog.ShowHistory();
    EXPECT_EQ(RowCount(), 0);
    for (const int id : {CHistoryWindow::IDC_COPY_RESULT, CHistoryWindow::IDC_COPY_ENTRY,
                         CHistoryWindow::IDC_PUT_BACK}) {
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    }
    SetForegroundWindow(dialog.Window());
    SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    Evaluate("2+2=");
    ASSERT_TRUE(PumpUntil([this] { return RowCount() == 1; }, 5000));
    EXPECT_TRUE(ButtonEnabled(CHistoryWindow::IDC_PUT_BACK));

    // A job that is still current: its result waits for a Pump.
    Type("3000!");
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    EXPECT_FALSE(ButtonEnabled(CHistoryWindow::IDC_PUT_BACK));
    EXPECT_TRUE(ButtonEnabled(CHistoryWindow::IDC_COPY_RESULT));
    History().PutBack();
    EXPECT_TRUE(dialog.Controller().IsJobRunning());  // nothing pasted into the running job
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(PumpUntil([this] { return RowCount() == 2; }, 5000));
    EXPECT_TRUE(ButtonEnabled(CHistoryWindow::IDC_PUT_BACK));
}

// Three sums of 12,000,000-digit numbers hold 72,000,000 digits, past the 64 MB bound.
TEST_F(Win32History, ShowsTheLineAboutDroppedEntries) {
    dialog.ShowHistory();
    SetForegroundWindow(dialog.Window());
    SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    for (int i = 0; i < 3; ++i) {
        dialog.Controller().Paste(std::string(12'000'000, static_cast<char>('1' + i)));
        Evaluate("+");  // a job of its own at this length, which takes no keys while it runs
        Evaluate("0=");
    }
    ASSERT_TRUE(PumpUntil(
        [this] { return IsWindowVisible(History().Item(CHistoryWindow::IDC_DROPPED)) != FALSE; },
        5000));
    EXPECT_EQ(WindowText(History().Item(CHistoryWindow::IDC_DROPPED)),
              "1 oldest entry was dropped to keep the history within 64 MB.");
    ASSERT_EQ(RowCount(), 2);
    const std::string left = History().RowTexts(0)[0];
    EXPECT_TRUE(left.starts_with("222222222222\u2026")) << left;
    EXPECT_TRUE(left.ends_with("2. (12,000,000 digits)")) << left;
    // The list begins below the line.
    RECT line{};
    RECT list{};
    GetWindowRect(History().Item(CHistoryWindow::IDC_DROPPED), &line);
    GetWindowRect(History().Item(CHistoryWindow::IDC_LIST), &list);
    EXPECT_GE(list.top, line.bottom);
}

TEST_F(Win32History, OpensBesideTheCalculatorWithColumnsAsWideAsTheirTexts) {
    Evaluate("2^100000=");
    Key('H', false, true);
    ASSERT_NE(dialog.History(), nullptr);
    RECT calculator{};
    RECT history{};
    RECT overlap{};
    GetWindowRect(dialog.Window(), &calculator);
    GetWindowRect(History().Window(), &history);
    EXPECT_FALSE(IntersectRect(&overlap, &calculator, &history)) << calculator << history;
    EXPECT_EQ(history.left, calculator.right);

    // Every text fits its column, the result's digit count included, and the list scrolls
    // sideways to show them.
    HWND list = History().Item(CHistoryWindow::IDC_LIST);
    const std::vector<std::string> texts = History().RowTexts(0);
    ASSERT_TRUE(texts[3].ends_with("(30,103 digits)")) << texts[3];
    int total = 0;
    for (int column = 0; column < 4; ++column) {
        const std::wstring text = Widen(texts[static_cast<std::size_t>(column)]);
        EXPECT_GT(ListView_GetColumnWidth(list, column),
                  ListView_GetStringWidth(list, text.c_str()))
            << column;
        total += ListView_GetColumnWidth(list, column);
    }
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_GT(total, client.right);
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL);

    // The calculator comes in front of it.
    SetForegroundWindow(dialog.Window());
    SetWindowPos(dialog.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND above = dialog.Window();
    while ((above = GetWindow(above, GW_HWNDPREV)) != nullptr) {
        EXPECT_NE(above, History().Window());
    }
}

}  // namespace
}  // namespace winui

namespace winui {
namespace {

// A result over the bound: the window says why it holds only a preview, and saves it from the
// display while the display still shows it.
TEST_F(Win32History, SaysWhyAResultIsAPreviewAndSavesItFromTheDisplay) {
    const std::size_t digits = calc::CHistory::kDefaultBound + 10;
    dialog.Controller().Paste(std::string(digits, '7'));
    Click(calc::IDC_TRUNC);
    ASSERT_TRUE(WaitForJob());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quillaro-preview-" + std::to_string(GetCurrentProcessId()));
    dialog.SetFileChooser(
        [&](frontend::FileRequest, const std::wstring&) { return file.wstring(); });
    dialog.ShowHistory();
    EXPECT_EQ(WindowText(History().Item(CHistoryWindow::IDC_PREVIEW)),
              "Result kept as a preview only: too large to keep whole: 67,108,874 digits");
    EXPECT_FALSE(ButtonEnabled(CHistoryWindow::IDC_PUT_BACK));
    ASSERT_TRUE(ButtonEnabled(CHistoryWindow::IDC_SAVE_RESULT));
    History().SaveResult();
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(std::filesystem::file_size(file), digits + 1);
    std::filesystem::remove(file);

    dialog.Controller().OnErase();
    History().UpdateButtons();
    EXPECT_FALSE(ButtonEnabled(CHistoryWindow::IDC_SAVE_RESULT));
}

}  // namespace
}  // namespace winui
