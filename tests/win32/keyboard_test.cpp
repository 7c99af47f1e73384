// Keys through the dialog's filter: they press the buttons the key tables name, on whatever
// control has the focus, with Shift and Ctrl read from the thread's key state.

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

using Win32Keys = Win32WindowTest;

struct KeyCase {
    const char* name;
    std::vector<Stroke> keys;
    const char* display;
};

TEST_F(Win32Keys, KeysPressTheirButtons) {
    const KeyCase cases[] = {
        {"shift 8 is *", {{'1'}, {'2'}, {'8', true}, {'3'}, {VK_RETURN}}, "36."},
        {"ctrl 8 is * too", {{'6'}, {'8', false, true}, {'7'}, {VK_OEM_PLUS}}, "42."},
        {"= evaluates, shift = adds", {{'2'}, {VK_OEM_PLUS, true}, {'3'}, {VK_OEM_PLUS}}, "5."},
        {"ctrl = adds", {{'2'}, {VK_OEM_PLUS, false, true}, {'3'}, {VK_RETURN}}, "5."},
        {"keypad digits and operators",
         {{VK_NUMPAD9}, {VK_SUBTRACT}, {VK_NUMPAD4}, {VK_DECIMAL}, {VK_NUMPAD5}, {VK_RETURN}},
         "4.5"},
        {"shifted digits without a button do nothing",
         {{'7'}, {'2', true}, {'3', true}, {'4', true}, {'7', true}, {'9', true}, {'0', true}},
         "7."},
        {"ctrl digits act like their shifted forms", {{'5'}, {'1', false, true}}, "120."},
        {"backspace, sign and navigation keys",
         {{'1'},
          {'2'},
          {'3'},
          {VK_BACK},
          {'S'},
          {VK_TAB},
          {VK_SPACE},
          {VK_LEFT},
          {VK_HOME},
          {VK_F1}},
         "-12."},
        {"delete erases, ctrl delete and ctrl insert do nothing",
         {{'4'}, {VK_DELETE, false, true}, {VK_INSERT, false, true}, {VK_DELETE}, {'6'}},
         "6."},
        {"c and shift c press Comb",
         {{'5'}, {'C'}, {'2'}, {'C', true}, {'3'}, {VK_RETURN}},
         "120."},
        {"t truncates", {{'2'}, {VK_OEM_PERIOD}, {'7'}, {'T'}}, "2."},
        {"escape resets", {{'8'}, {VK_ADD}, {VK_ESCAPE}, {VK_OEM_PLUS}}, "0."},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.Controller().OnReset();
        for (const Stroke& stroke : c.keys) {
            Key(stroke.key, stroke.shift, stroke.ctrl);
            ASSERT_TRUE(WaitForJob());
        }
        EXPECT_EQ(Display(), c.display);
        // Nothing moves the focus away from the buttons and the status line, nor loses it.
        EXPECT_NE(GetFocus(), dialog.Item(calc::IDC_PRECISION));
        EXPECT_NE(GetFocus(), nullptr);
    }
    EXPECT_EQ(TakeBeeps(), 0);
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(Win32Keys, PressedButtonTakesTheFocusAndShowsThePress) {
    Type("9");
    HWND nine = dialog.Item(calc::IDC_DIGIT9);
    EXPECT_EQ(GetFocus(), nine);
    EXPECT_TRUE(SendMessageW(nine, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(
        PumpUntil([nine] { return !(SendMessageW(nine, BM_GETSTATE, 0, 0) & BST_PUSHED); }, 5000));
}

TEST_F(Win32Keys, ClickOnTheDisplayPlacesNoCaretAndKeysStillAct) {
    Type("5");
    Click(calc::IDC_DIGIT1);
    HWND display = dialog.Item(calc::IDC_DISPLAY);
    ClickWindow(display);
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_STATUS_LINE));
    // A right click opens the window's menu, closed here as soon as it shows.
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (FindWindowW(L"#32768", nullptr) != nullptr) {
            KillTimer(nullptr, timer);
            EndMenu();
        }
    });
    Deliver({display, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), 0, {}});
    Deliver({display, WM_RBUTTONUP, 0, MAKELPARAM(5, 5), 0, {}});
    Type("2");
    EXPECT_EQ(Display(), "512.");
    EXPECT_EQ(dialog.Display().SelectionStart(), dialog.Display().SelectionEnd());
}

TEST_F(Win32Keys, PrecisionFieldEditsAndEnterTakesTheNewPrecision) {
    Type("1/3");
    Click(calc::IDC_PRECISION);
    ASSERT_EQ(GetFocus(), dialog.Item(calc::IDC_PRECISION));
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_BACK);
    Type("7x");  // the field takes digits only
    EXPECT_EQ(Text(calc::IDC_PRECISION), "7");
    EXPECT_EQ(Display(), "3.");
    Key(VK_RETURN);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "0.3333333");
    // Enter in the field pressed "=", which took the focus and has it again after the job.
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_EQUALS));
}

TEST_F(Win32Keys, EscapeInThePrecisionFieldResetsAndKeepsTheField) {
    Type("4+");
    Click(calc::IDC_PRECISION);
    Key(VK_END);
    Type("0");
    Key(VK_ESCAPE);
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_RESET));
    EXPECT_EQ(Text(calc::IDC_PRECISION), "500");
    EXPECT_EQ(dialog.Controller().Accumulator().m_nPrecision, 500);
    EXPECT_EQ(dialog.Controller().PendingOp(), 0);
    EXPECT_FALSE(dialog.IsEnded());
}

TEST_F(Win32Keys, TabLeavesThePrecisionFieldForTheStatusLine) {
    Click(calc::IDC_PRECISION);
    Key(VK_END);
    Type("1");
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_STATUS_LINE));
    EXPECT_EQ(dialog.Controller().Accumulator().m_nPrecision, 501);
}

TEST_F(Win32Keys, AltF4ClosesTheIdleWindow) {
    Key(VK_F4, false, false, true);
    PumpFor(100);
    EXPECT_TRUE(dialog.IsEnded());
}

}  // namespace
}  // namespace winui
