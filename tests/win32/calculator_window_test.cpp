// The Windows dialog's own: its icons and frame, the template in dialog units, the precision
// field, the About box and the real warning box. What both windows do is in
// tests/window_contract/.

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

// What the window contract's start-up case does not ask of every window.
TEST_F(Win32Window, StartsUpWithItsIconsAndAFrameToResize) {
    EXPECT_NE(SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(dialog.Window(), WM_GETICON, ICON_SMALL, 0), 0);
    // The drag icon must be the very handle of the big icon, not just some icon.
    EXPECT_EQ(SendMessageW(dialog.Window(), WM_QUERYDRAGICON, 0, 0),
              SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0));
    RECT frame{};
    GetWindowRect(dialog.Window(), &frame);
    // The start-up size is also the smallest one: the user can enlarge the window but not shrink
    // it below the template's layout. Track sizes include the frame, so the window rectangle is
    // compared, not the client area.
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
        // MapDialogRect rounds each value by itself, so the size is added after the conversion.
        // With a horizontal base unit of 6, x = 1 and width = 1 each become 2 pixels and the edge
        // lies at 4, while converting the sum 2 would give 3.
        RECT expected{units.left, units.top, units.left + units.right, units.top + units.bottom};
        // The "Last operation:" value starts after its caption's text (a test of its own).
        if (control.id == calc::IDC_LAST_OP_VALUE) {
            // Only the left edge is taken from the real control; its top, right and bottom edges
            // must still match the template.
            expected.left = ControlRect(control.id).left;
        }
        EXPECT_EQ(ControlRect(control.id), expected) << control.id;
        const LONG_PTR style = GetWindowLongPtrW(dialog.Item(control.id), GWL_STYLE);
        EXPECT_EQ((style & WS_VISIBLE) != 0, !control.hidden) << control.id;
        // The status line alone is a tab stop, so a new control with WS_TABSTOP fails here.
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
    // The template's size is that of the client area, without caption and frame.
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
    // A fresh device context holds the system's default font, so the caption's own font is
    // selected before measuring. The old one goes back before the context is released.
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, L"Last operation:", 15, &text);
    SelectObject(dc, old);
    ReleaseDC(caption, dc);
    EXPECT_EQ(Text(calc::IDC_LAST_OP_LABEL), "Last operation:");
    // The caption control may be wider than its text, so the gap of at least 4 pixels is measured
    // from the end of the drawn text.
    EXPECT_GE(ControlRect(calc::IDC_LAST_OP_VALUE).left -
                  (ControlRect(calc::IDC_LAST_OP_LABEL).left + text.cx),
              4);
    EXPECT_TRUE(Text(calc::IDC_LAST_OP_VALUE).ends_with(" secs"));
}

TEST_F(Win32Window, PrecisionFieldLeftShowsItsLeadingDigits) {
    HWND field = dialog.Item(calc::IDC_PRECISION);
    for (const char* typed : {"99999999999", "1234567890"}) {
        Click(calc::IDC_PRECISION);
        // Selects the whole content, so that the typed digits replace what the previous round
        // left.
        SendMessageW(field, EM_SETSEL, 0, -1);
        Type(typed);
        // For a single-line edit control this message returns the index of the first visible
        // character, not a line. Above 0 means the field has scrolled sideways while typing; after
        // the focus leaves it must be 0 again.
        EXPECT_GT(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << typed;
        Click(calc::IDC_STATUS_LINE);
        SetFocus(dialog.Item(calc::IDC_STATUS_LINE));
        EXPECT_EQ(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << typed;
    }
    EXPECT_EQ(Text(calc::IDC_PRECISION), "1234567890");
}

TEST_F(Win32Window, PrecisionFieldFollowsItsLabelInTheZOrder) {
    // GW_HWNDPREV gives the sibling just above in the Z order. It must be the label, because
    // accessibility proxies take the field's name from it.
    EXPECT_EQ(GetWindow(dialog.Item(calc::IDC_PRECISION), GW_HWNDPREV),
              dialog.Item(calc::IDC_PRECISION_LABEL));
    EXPECT_EQ(WindowText(dialog.Item(calc::IDC_PRECISION_LABEL)), "Division\r\nPrecision:");
}

TEST_F(Win32Window, RealWarningBoxIsOwnedByTheWindow) {
    // With an empty hook the real box opens, so the callback below has to close it or the test
    // would hang on it.
    dialog.View().SetWarningHook({});
    HWND owner = nullptr;
    bool shown = false;
    WhenWindowShows(L"Square Root of Negative", [&](HWND box) {
        shown = true;
        // The owner has to be read before IDOK closes the box.
        owner = GetWindow(box, GW_OWNER);
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // Enters 4, negates it and asks for the root of -4. The refused operation must leave -4 in the
    // display.
    Type("4");
    Click(calc::IDC_SIGN);
    Click(calc::IDC_SQRT);
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(PumpUntil([&] { return shown; }, 10000));
    EXPECT_EQ(owner, dialog.Window());
    EXPECT_EQ(Display(), "-4.");
}

TEST_F(Win32Window, AboutBoxFromTheWindowMenuShowsVersionAndDate) {
    wchar_t entry[64] = L"";
    // FALSE asks for the window's own copy of the system menu, the one that holds the added entry;
    // TRUE would reset it.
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
            // The icon's control is not looked up by id: each child is asked until one answers
            // with an icon.
            for (HWND child = GetWindow(about, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                hasIcon = hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            }
            SendMessageW(about, WM_COMMAND, IDOK, 0);
        });
        // The system uses the low four bits of a WM_SYSCOMMAND value itself, so 16 and 31 must
        // count as the same command. The call returns once the box is closed, by which time the
        // callback has filled the variables checked next.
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
        // Posted rather than sent, so that the key passes through the box's message loop, where
        // dialog handling turns Escape into a cancel. A sent message would go straight to the
        // focused control.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    SendMessageW(dialog.Window(), WM_SYSCOMMAND, IDM_ABOUT, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(FindThreadWindow(L"About Quillaro"), nullptr);
}

}  // namespace
}  // namespace winui
