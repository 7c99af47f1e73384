// The Windows dialog as a whole: start-up, the template in dialog units, clicks, closing, the
// About box and the real warning box.

#include <windows.h>

#include <commctrl.h>

#include "calc/constants.h"
#include "res/about_box_template.h"
#include "res/calculator_dialog_template.h"
#include "tests/win32/win32_window.h"
#include "win32/wide_string.h"
#include "win32/win32_view.h"

namespace winui {
namespace {

using Win32Window = Win32WindowTest;

TEST_F(Win32Window, StartsUpWithTitleStatusPrecisionAndZero) {
    EXPECT_EQ(Title(), "Quillaro v1.04a");
    EXPECT_TRUE(Text(calc::IDC_STATUS_LINE).ends_with("  -  Mar 15 2005"));
    EXPECT_EQ(Text(calc::IDC_PRECISION), "50");
    EXPECT_EQ(Display(), "0.");
    EXPECT_EQ(Text(calc::IDC_LAST_OP_VALUE), "");
    EXPECT_EQ(Text(calc::IDC_LAST_OP_LABEL), "Last operation:");
    EXPECT_EQ(dialog.Controller().PendingOp(), 0);
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_STATUS_LINE));
    EXPECT_NE(SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(dialog.Window(), WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessageW(dialog.Window(), WM_QUERYDRAGICON, 0, 0),
              SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0));
    RECT frame{};
    GetWindowRect(dialog.Window(), &frame);
    EXPECT_EQ(dialog.MinimumTrackSize().cx, frame.right - frame.left);
    EXPECT_EQ(dialog.MinimumTrackSize().cy, frame.bottom - frame.top);
    const LONG_PTR style = GetWindowLongPtrW(dialog.Window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowLongPtrW(dialog.Window(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST_F(Win32Window, ControlsSitWhereTheTemplateSaysInDialogUnits) {
    for (const res::ControlTemplate& control : res::kCalculatorDialog.controls) {
        // The system converts the position and the size, not the far edges.
        RECT units{control.x, control.y, control.width, control.height};
        MapDialogRect(dialog.Window(), &units);
        RECT expected{units.left, units.top, units.left + units.right, units.top + units.bottom};
        // The "Last operation:" value starts after its caption's text (a test of its own).
        if (control.id == calc::IDC_LAST_OP_VALUE) {
            expected.left = Rect(control.id).left;
        }
        EXPECT_EQ(Rect(control.id), expected) << control.id;
        const LONG_PTR style = GetWindowLongPtrW(dialog.Item(control.id), GWL_STYLE);
        EXPECT_EQ((style & WS_VISIBLE) != 0, !control.hidden) << control.id;
        EXPECT_EQ((style & WS_TABSTOP) != 0, control.id == calc::IDC_STATUS_LINE) << control.id;
        // The display's window text is its reading (win32/display_control.h).
        EXPECT_EQ(WindowText(dialog.Item(control.id)) == control.caption,
                  control.id != calc::IDC_STATUS_LINE && control.id != calc::IDC_PRECISION &&
                      control.id != calc::IDC_DISPLAY)
            << control.id;
    }
    RECT client{};
    GetClientRect(dialog.Window(), &client);
    RECT expected{0, 0, res::kCalculatorDialog.width, res::kCalculatorDialog.height};
    MapDialogRect(dialog.Window(), &expected);
    EXPECT_EQ(client, expected);
    EXPECT_TRUE(GetWindowLongPtrW(dialog.Item(calc::IDC_PRECISION), GWL_STYLE) & ES_NUMBER);
}

// The system's accessibility proxies name an edit control after the label just before it.
TEST_F(Win32Window, LastOperationValueStandsApartFromItsCaption) {
    Type("2+2=");
    ASSERT_TRUE(WaitForJob());
    HWND caption = dialog.Item(calc::IDC_LAST_OP_LABEL);
    HDC dc = GetDC(caption);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, L"Last operation:", 15, &text);
    SelectObject(dc, old);
    ReleaseDC(caption, dc);
    EXPECT_EQ(Text(calc::IDC_LAST_OP_LABEL), "Last operation:");
    EXPECT_GE(Rect(calc::IDC_LAST_OP_VALUE).left - (Rect(calc::IDC_LAST_OP_LABEL).left + text.cx),
              4);
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
}

TEST_F(Win32Window, PrecisionFieldLeftShowsItsLeadingDigits) {
    HWND field = dialog.Item(calc::IDC_PRECISION);
    for (const char* typed : {"99999999999", "1234567890"}) {
        Click(calc::IDC_PRECISION);
        SendMessageW(field, EM_SETSEL, 0, -1);
        Type(typed);
        EXPECT_GT(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << typed;
        Click(calc::IDC_STATUS_LINE);
        SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
        EXPECT_EQ(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << typed;
    }
    EXPECT_EQ(Text(calc::IDC_PRECISION), "1234567890");
}

TEST_F(Win32Window, PrecisionFieldFollowsItsLabelInTheZOrder) {
    EXPECT_EQ(GetWindow(dialog.Item(calc::IDC_PRECISION), GW_HWNDPREV),
              dialog.Item(calc::IDC_PRECISION_LABEL));
    EXPECT_EQ(WindowText(dialog.Item(calc::IDC_PRECISION_LABEL)), "Division\r\nPrecision:");
}

TEST_F(Win32Window, HiddenButtonsStayHiddenAndBinomialDoesNothing) {
    Type("12");
    SendMessageW(dialog.Item(calc::IDC_BINOMIAL), BM_CLICK, 0, 0);
    EXPECT_EQ(Display(), "12.");
    EXPECT_FALSE(IsWindowVisible(dialog.Item(calc::IDC_BINOMIAL)));
    EXPECT_FALSE(IsWindowVisible(dialog.Item(calc::IDC_CLOSE)));
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(Win32Window, ClicksComputeAndReportTheTime) {
    for (const int id : {calc::IDC_DIGIT5, calc::IDC_ADD, calc::IDC_DIGIT3, calc::IDC_EQUALS}) {
        Click(id);
    }
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "8.");
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
    EXPECT_EQ(Title(), "Quillaro v1.04a");
    // A clicked button keeps the focus, and keys still act as calculator keys.
    Click(calc::IDC_DIGIT7);
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_DIGIT7));
    Type("2");
    EXPECT_EQ(Display(), "72.");
}

TEST_F(Win32Window, RefusalShowsItsBox) {
    Type("2^.5=");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(TakeWarnings(),
              (std::vector<Warning>{
                  {"Powers to rational exponents cannot be calculated", "Cannot Compute"}}));
    EXPECT_EQ(Display(), "0.");
}

TEST_F(Win32Window, RealWarningBoxIsOwnedByTheWindow) {
    dialog.View().SetWarningHook({});
    HWND owner = nullptr;
    bool shown = false;
    WhenWindowShows(L"Square Root of Negative", [&](HWND box) {
        shown = true;
        owner = GetWindow(box, GW_OWNER);
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    Type("4");
    Click(calc::IDC_SIGN);
    Click(calc::IDC_SQRT);
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(PumpUntil([&] { return shown; }, 10000));
    EXPECT_EQ(owner, dialog.Window());
    EXPECT_EQ(Display(), "-4.");
}

TEST_F(Win32Window, CloseEndsTheWindowWhenIdle) {
    SendMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(dialog.IsEnded());
}

TEST_F(Win32Window, HiddenCloseButtonEndsTheWindow) {
    SendMessageW(dialog.Item(calc::IDC_CLOSE), BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.IsEnded());
}

TEST_F(Win32Window, AboutBoxFromTheWindowMenuShowsVersionAndDate) {
    wchar_t entry[64] = L"";
    GetMenuStringW(GetSystemMenu(dialog.Window(), FALSE), IDM_ABOUT, entry, 64, MF_BYCOMMAND);
    EXPECT_EQ(Narrow(entry), res::ABOUT_ENTRY_TEXT);
    // Every command 16 to 31 is the About box's.
    for (const WPARAM command : {WPARAM{16}, WPARAM{31}}) {
        std::string version;
        std::string built;
        HWND owner = nullptr;
        bool hasIcon = false;
        WhenWindowShows(L"About Quillaro", [&](HWND about) {
            version = WindowText(GetDlgItem(about, res::IDC_ABOUT_VERSION));
            built = WindowText(GetDlgItem(about, res::IDC_ABOUT_BUILT));
            owner = GetWindow(about, GW_OWNER);
            for (HWND child = GetWindow(about, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                hasIcon = hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            }
            SendMessageW(about, WM_COMMAND, IDOK, 0);
        });
        SendMessageW(dialog.Window(), WM_SYSCOMMAND, command, 0);
        EXPECT_EQ(version, "Quillaro v1.04a");
        EXPECT_EQ(built, "Built: Mar 15 2005");
        EXPECT_EQ(owner, dialog.Window());
        EXPECT_TRUE(hasIcon);
    }
}

TEST_F(Win32Window, AboutBoxClosesWithEscape) {
    bool shown = false;
    WhenWindowShows(L"About Quillaro", [&](HWND) {
        shown = true;
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    SendMessageW(dialog.Window(), WM_SYSCOMMAND, IDM_ABOUT, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(FindThreadWindow(L"About Quillaro"), nullptr);
}

// Counts the context menus opened while it lives, closing each at once.
class CMenuCounter {
public:
    CMenuCounter() {
        s_pCounter = this;
        SetTimer(nullptr, 0, 20, Check);
    }
    ~CMenuCounter() { s_pCounter = nullptr; }
    int Count() const { return m_nMenus; }

private:
    static void CALLBACK Check(HWND, UINT, UINT_PTR timer, DWORD) {
        if (s_pCounter == nullptr) {
            KillTimer(nullptr, timer);
        } else if (FindWindowW(L"#32768", nullptr) != nullptr) {
            ++s_pCounter->m_nMenus;
            EndMenu();
        }
    }
    static inline CMenuCounter* s_pCounter = nullptr;
    int m_nMenus = 0;
};

TEST_F(Win32Window, ContextMenuKeysOpenOneMenu) {
    for (const Stroke& key : {Stroke{VK_APPS}, Stroke{VK_F10, true}}) {
        CMenuCounter menus;
        Key(key.key, key.shift, key.ctrl);
        PumpFor(200);
        EXPECT_EQ(menus.Count(), 1) << key.key;
    }
    EXPECT_EQ(Display(), "0.");
}

}  // namespace
}  // namespace winui
