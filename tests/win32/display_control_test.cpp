// The display control in the dialog: wrapping by arithmetic, painting the visible lines only,
// the scroll bar and the wheel, edits at the caret, and rewrapping on a resize.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win32/win32_window.h"
#include "win32/wide_string.h"

namespace winui {
namespace {

class Win32Display : public Win32WindowTest {
protected:
    // n characters that tell their position: "0123456789012...".
    static std::string Digits(std::int64_t n) {
        std::string text(static_cast<std::size_t>(n), '0');
        for (std::int64_t i = 0; i < n; ++i) {
            text[static_cast<std::size_t>(i)] = static_cast<char>('0' + i % 10);
        }
        return text;
    }

    CDisplayControl& display() { return dialog.Display(); }
    HWND Window() { return display().Window(); }

    SCROLLINFO ScrollBar() {
        SCROLLINFO info{};
        // GetScrollInfo needs the structure's size and the mask filled in before the call.
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Window(), SB_VERT, &info);
        return info;
    }

    // Which visible lines hold ink, painted by the control into a bitmap; the last entry is the
    // strip below the whole lines.
    std::vector<bool> InkedLinesAndRest() {
        RECT client{};
        GetClientRect(Window(), &client);
        HDC screen = GetDC(Window());
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        InvalidateRect(Window(), nullptr, FALSE);
        SendMessageW(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        const COLORREF background = GetPixel(dc, 0, 0);
        const auto whole = static_cast<std::size_t>(display().VisibleLineCount());
        std::vector<bool> inked(whole + 1, false);
        const int top = display().TextTop();
        for (int y = top; y < client.bottom - 2; ++y) {
            const auto line =
                std::min(whole, static_cast<std::size_t>((y - top) / display().LineHeight()));
            for (int x = 0; x < client.right; ++x) {
                inked[line] = inked[line] || GetPixel(dc, x, y) != background;
            }
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(Window(), screen);
        return inked;
    }
    std::vector<bool> InkedLines() {
        std::vector<bool> inked = InkedLinesAndRest();
        inked.pop_back();
        return inked;
    }
};

TEST_F(Win32Display, WrapsByCharacterCountAndScrollsByLine) {
    const std::int64_t perLine = display().CharsPerLine();
    ASSERT_GT(perLine, 10);
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_LE(perLine * display().CellWidth(), client.right);
    // The line count is the length divided by the line width, rounded up, but at least 1 for an
    // empty text. At 60 characters a line, 61 characters take 2 lines and a million take 1,000,059
    // / 60 = 16,667.
    for (const auto& [length, lines] : {std::pair<std::int64_t, std::int64_t>{0, 1},
                                        {perLine, 1},
                                        {perLine + 1, 2},
                                        {1'000'000, (1'000'000 + perLine - 1) / perLine}}) {
        display().SetText(Digits(length));
        EXPECT_EQ(display().LineCount(), lines) << length;
        // The range counts from 0 and includes its end, so 16,667 lines give a maximum of 16,666.
        EXPECT_EQ(ScrollBar().nMax, lines - 1) << length;
        // The system clamps the page to the range.
        EXPECT_EQ(ScrollBar().nPage,
                  static_cast<UINT>(std::min(lines, display().VisibleLineCount())));
    }
    SendMessageW(Window(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(display().FirstVisibleLine(), display().VisibleLineCount());
    SendMessageW(Window(), WM_VSCROLL, SB_BOTTOM, 0);
    // The end of scrolling puts the last line at the bottom of the view, not at the top: with
    // 16,667 lines and 10 visible, the first one is 16,657.
    EXPECT_EQ(display().FirstVisibleLine(), display().LineCount() - display().VisibleLineCount());
    EXPECT_EQ(ScrollBar().nPos, display().FirstVisibleLine());
    SendMessageW(Window(), WM_VSCROLL, SB_LINEDOWN, 0);  // no further than the end
    EXPECT_EQ(display().FirstVisibleLine(), display().LineCount() - display().VisibleLineCount());
    SendMessageW(Window(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(display().FirstVisibleLine(), 0);
    // The wheel, sent where the window has it: to the focused status line's parent.
    RECT frame{};
    GetWindowRect(Window(), &frame);
    // A negative delta scrolls down. The position is in screen coordinates, which is why it is
    // taken from GetWindowRect. Only movement is checked, not the number of lines per notch.
    SendMessageW(dialog.Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM(frame.left + 5, frame.top + 5));
    EXPECT_GT(display().FirstVisibleLine(), 0);
}

TEST_F(Win32Display, PaintsTheVisibleLinesOnly) {
    const std::int64_t perLine = display().CharsPerLine();
    display().SetText(Digits(perLine * 2 + 1));
    std::vector<bool> expected(static_cast<std::size_t>(display().VisibleLineCount()), false);
    expected[0] = expected[1] = expected[2] = true;
    EXPECT_EQ(InkedLines(), expected);
    display().SetText(Digits(10'000'000));
    display().ScrollToLine(display().LineCount() - 1);  // the last whole page
    // Fewer lines: the overlay has its strip now.
    expected.assign(static_cast<std::size_t>(display().VisibleLineCount()), true);
    EXPECT_EQ(InkedLines(), expected);
    // No line is cut: the strip below the last whole line stays blank, at any height.
    for (const int extra : {0, 1, 5, 9}) {
        RECT rect{};
        GetClientRect(Window(), &rect);
        SetWindowPos(Window(), nullptr, 0, 0, rect.right, display().LineHeight() * 6 + 4 + extra,
                     SWP_NOMOVE | SWP_NOZORDER);
        display().ScrollToLine(3);
        EXPECT_FALSE(InkedLinesAndRest().back()) << extra;
    }
}

// The face asked for is there (the system did not substitute another) and has a fixed pitch.
TEST_F(Win32Display, FontIsAnInstalledFixedPitchFace) {
    auto* font = reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW asked{};
    GetObjectW(font, sizeof asked, &asked);
    HDC dc = GetDC(Window());
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Window(), dc);
    EXPECT_NE(asked.lfFaceName[0], L'\0');
    EXPECT_EQ(std::wstring(face), std::wstring(asked.lfFaceName));
    // The bit is set for a variable pitch.
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_GE(display().LineHeight(), 14);
}

TEST_F(Win32Display, EditsAtTheCaretScrollItIntoView) {
    const std::int64_t perLine = display().CharsPerLine();
    const std::int64_t visible = display().VisibleLineCount();
    const std::string text = Digits(perLine * (visible + 5));
    display().SetText(text);
    display().Select(-1, -1);
    EXPECT_EQ(display().SelectionStart(), 0);
    display().Select(static_cast<std::int64_t>(text.size()), -1);
    display().ReplaceSelection("..");
    EXPECT_EQ(display().Text(), text + "..");
    EXPECT_EQ(display().SelectionStart(), display().SelectionEnd());
    EXPECT_EQ(display().SelectionEnd(), static_cast<std::int64_t>(text.size()) + 2);
    EXPECT_EQ(display().FirstVisibleLine(), display().LineCount() - display().VisibleLineCount());
    display().Select(5, 2);
    EXPECT_EQ(display().SelectionStart(), 2);
    EXPECT_EQ(display().SelectionEnd(), 5);
    display().ScrollCaret();
    EXPECT_EQ(display().FirstVisibleLine(), 0);
}

TEST_F(Win32Display, ResizeKeepsTheFirstVisibleCharacterInView) {
    display().SetText(Digits(100'000));
    display().ScrollToLine(100);
    const std::int64_t firstChar = 100 * display().CharsPerLine();
    RECT frame{};
    GetWindowRect(dialog.Window(), &frame);
    SetWindowPos(dialog.Window(), nullptr, 0, 0, frame.right - frame.left + 200,
                 frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    const std::int64_t perLine = display().CharsPerLine();
    // firstChar / 100 is the old line width, so this checks that widening the window really gave
    // longer lines.
    EXPECT_GT(perLine, firstChar / 100);
    EXPECT_EQ(display().FirstVisibleLine(), firstChar / perLine);
}

// The overlay's box as the Win32 display paints it; its lines, as both windows show them, are
// in tests/window_contract/.
TEST_F(Win32Display, DigitCountBoxHasTheButtonColourAndAStripOfItsOwn) {
    display().SetText(Digits(1'000'000) + ".5");
    // Painted in a box of the button colour in the top right corner.
    RECT client{};
    GetClientRect(Window(), &client);
    HDC screen = GetDC(Window());
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc, client.right - 6, 5), GetSysColor(COLOR_BTNFACE));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(Window(), screen);
    // The box has a strip of its own above the text, with room for both of its lines: it covers
    // no digit, before and after the view leaves the top.
    const int fullHeightLines = (client.bottom - 4) / display().LineHeight();
    EXPECT_LT(display().VisibleLineCount(), fullHeightLines);
    EXPECT_LE(display().OverlayBox().bottom, display().TextTop());
    const int top = display().TextTop();
    Key(VK_NEXT);
    ASSERT_EQ(display().OverlayLines().size(), 2u);
    EXPECT_LE(display().OverlayBox().bottom, display().TextTop());
    EXPECT_EQ(display().TextTop(), top);
}

// What the system's accessibility proxy reads as the display's name and value.
TEST_F(Win32Display, WindowTextMessagesGiveTheReadingWholeOrWhatFits) {
    const auto read = [this](std::size_t capacity) {
        std::wstring text(capacity, L'?');
        const auto copied =
            SendMessageW(Window(), WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(text.data()));
        EXPECT_EQ(text[static_cast<std::size_t>(copied)], L'\0');
        return Narrow(text.substr(0, static_cast<std::size_t>(copied)));
    };
    // The reading itself, as both windows give it, is in tests/window_contract/; here, the
    // messages that ask for it.
    const std::string text = "-" + Digits(99'999) + ".25";
    display().SetText(text);
    const std::string reading = "99,999 integer, 2 fraction digits: " + text;
    EXPECT_EQ(SendMessageW(Window(), WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(reading.size()));
    EXPECT_EQ(read(reading.size() + 1), reading);
    // A short buffer gets what fits, within the count or past it.
    EXPECT_EQ(read(7), "99,999");
    EXPECT_EQ(read(41), reading.substr(0, 40));
    EXPECT_EQ(read(1), "");
}

}  // namespace
}  // namespace winui
