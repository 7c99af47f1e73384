// The Win32 History window's own: a window that Ctrl+H brings back, the list's keys, the copy
// buttons, the dropped entries' line, and its place and columns. What both windows do is in
// tests/window_contract/.

#include <windows.h>

#include <commctrl.h>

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

// A window of its own, not owned, which keeps its rows and selects the newest; closing hides
// it and Ctrl+H brings the same window back.
TEST_F(Win32History, IsAWindowOfItsOwnThatCtrlHBringsBack) {
    Evaluate("12+3=");
    Key('H', false, true);
    ASSERT_NE(dialog.History(), nullptr);
    EXPECT_EQ(WindowText(History().Window()), "History");
    // Not owned, so that the calculator can come in front of it.
    EXPECT_EQ(GetWindow(History().Window(), GW_OWNER), nullptr);
    EXPECT_EQ(History().SelectedRow(), 0);

    // While it is open, a finished job's entry is selected.
    BringToFront();
    Evaluate("5!");
    ASSERT_TRUE(PumpUntil([this] { return RowCount() == 2; }, 5000));
    EXPECT_EQ(History().SelectedRow(), 1);

    const HWND window = History().Window();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(History().IsVisible());
    SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
    Key('H', false, true);
    EXPECT_EQ(History().Window(), window);
    EXPECT_TRUE(History().IsVisible());
}

// The list's keys: Ctrl+C copies the result, Enter puts it back (the default button).
TEST_F(Win32History, ListKeysCopyAndPutBack) {
    Evaluate("7*6=");
    Key(VK_ESCAPE);
    ASSERT_EQ(Display(), "0.");
    dialog.ShowHistory();
    ASSERT_EQ(GetFocus(), History().Item(CHistoryWindow::IDC_LIST));
    Key('C', false, true);
    EXPECT_EQ(Clipboard(), "42.");
    EXPECT_EQ(Display(), "0.");
    Key(VK_RETURN);
    EXPECT_EQ(Display(), "42.");
}

// The copy buttons follow the selection, not the job: a running job leaves them on.
TEST_F(Win32History, CopyButtonsFollowTheSelectionOnly) {
    dialog.ShowHistory();
    for (const int id : {CHistoryWindow::IDC_COPY_RESULT, CHistoryWindow::IDC_COPY_ENTRY}) {
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    }
    BringToFront();
    Evaluate("2+2=");
    ASSERT_TRUE(PumpUntil([this] { return RowCount() == 1; }, 5000));
    Type("3000!");
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    EXPECT_TRUE(ButtonEnabled(CHistoryWindow::IDC_COPY_RESULT));
    EXPECT_TRUE(ButtonEnabled(CHistoryWindow::IDC_COPY_ENTRY));
}

// Three sums of 12,000,000-digit numbers hold 72,000,000 digits, past the 64 MB bound.
TEST_F(Win32History, ShowsTheLineAboutDroppedEntries) {
    dialog.ShowHistory();
    BringToFront();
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
