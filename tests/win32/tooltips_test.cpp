// Tooltips: the system tooltip window knows every control that has a tip and asks the dialog
// for the text, which comes from the tip table.

#include <windows.h>

#include <commctrl.h>

#include "frontend/tooltips.h"
#include "res/calculator_dialog_template.h"
#include "tests/win32/win32_window.h"
#include "win32/tooltips_control.h"
#include "win32/wide_string.h"

namespace winui {
namespace {

using Win32Tooltips = Win32WindowTest;

TEST_F(Win32Tooltips, EveryControlWithATipHasAToolThatAsksForItsText) {
    ASSERT_NE(dialog.Tooltips(), nullptr);
    int tips = 0;
    for (const res::ControlTemplate& control : res::kCalculatorDialog.controls) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = dialog.Window();
        tool.uId = reinterpret_cast<UINT_PTR>(dialog.Item(control.id));
        wchar_t text[80] = L"";
        tool.lpszText = text;
        const bool known = SendMessageW(dialog.Tooltips(), TTM_GETTOOLINFOW, 0,
                                        reinterpret_cast<LPARAM>(&tool)) != FALSE;
        const std::string_view tip = frontend::TooltipText(control.id);
        EXPECT_EQ(known, !tip.empty()) << control.id;
        if (known) {
            ++tips;
            // The tool holds no text: the tooltip asks the dialog for it (the texts are checked
            // in tests/window_contract/).
            EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKW) << control.id;
        }
    }
    EXPECT_EQ(tips, 32);
    EXPECT_EQ(SendMessageW(dialog.Tooltips(), TTM_GETTOOLCOUNT, 0, 0), 32);
}

TEST_F(Win32Tooltips, NarrowAndWideRequestsAreAnsweredOthersDeclined) {
    NMTTDISPINFOA narrow{};
    narrow.hdr = {dialog.Tooltips(), reinterpret_cast<UINT_PTR>(dialog.Item(calc::IDC_EQUALS)),
                  TTN_GETDISPINFOA};
    narrow.uFlags = TTF_IDISHWND;
    ASSERT_TRUE(AnswerTooltipRequest(reinterpret_cast<LPARAM>(&narrow)));
    EXPECT_STREQ(narrow.lpszText, "Performs calculation [keyboard equivalent: enter or =]");

    NMTTDISPINFOW wide{};
    wide.hdr = {dialog.Tooltips(), reinterpret_cast<UINT_PTR>(dialog.Item(calc::IDC_MULTIPLY)),
                TTN_GETDISPINFOW};
    wide.uFlags = TTF_IDISHWND;
    ASSERT_TRUE(AnswerTooltipRequest(reinterpret_cast<LPARAM>(&wide)));
    EXPECT_EQ(Narrow(wide.lpszText), "Multiplication [keyboard equivalent: *]");

    // The display has no tip, and a tool not named by its window is not the dialog's.
    wide.hdr.idFrom = reinterpret_cast<UINT_PTR>(dialog.Item(calc::IDC_DISPLAY));
    EXPECT_FALSE(AnswerTooltipRequest(reinterpret_cast<LPARAM>(&wide)));
    wide.hdr.idFrom = reinterpret_cast<UINT_PTR>(dialog.Item(calc::IDC_CEIL));
    wide.uFlags = 0;
    EXPECT_FALSE(AnswerTooltipRequest(reinterpret_cast<LPARAM>(&wide)));
    NMHDR other{dialog.Tooltips(), 0, TTN_SHOW};
    EXPECT_FALSE(AnswerTooltipRequest(reinterpret_cast<LPARAM>(&other)));
}

}  // namespace
}  // namespace winui
