// Copy and paste through the keys, with the system clipboard's text.

#include <cstring>
#include <thread>

#include "tests/calc/clipboard_paste_cases.h"
#include "tests/win32/win32_window.h"

namespace winui {
namespace {

class Win32Clipboard : public Win32WindowTest {
protected:
    // Puts text and its zero on the clipboard as CF_TEXT; nullptr empties the clipboard.
    void SetClipboard(const char* text, std::size_t length) {
        ASSERT_TRUE(OpenClipboard(dialog.Window()));
        EmptyClipboard();
        if (text != nullptr) {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
            auto* data = static_cast<char*>(GlobalLock(block));
            std::memcpy(data, text, length);
            data[length] = '\0';
            GlobalUnlock(block);
            SetClipboardData(CF_TEXT, block);
        }
        CloseClipboard();
    }
    void SetClipboard(std::string_view text) { SetClipboard(text.data(), text.size()); }
    // Puts the UTF-16 form of utf8 and its terminating NUL on the clipboard as CF_UNICODETEXT.
    void SetUnicodeClipboard(std::string_view utf8) {
        const int units =
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        ASSERT_TRUE(OpenClipboard(dialog.Window()));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (units + 1) * sizeof(wchar_t));
        auto* data = static_cast<wchar_t*>(GlobalLock(block));
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), data, units);
        data[units] = L'\0';
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
};

// The Unicode text as it is: no best-fit look-alikes, nothing cut at a NUL.
TEST_F(Win32Clipboard, PastesTheUnicodeTextByTheSharedRules) {
    for (const calc_test::ClipboardPasteCase& c : calc_test::ClipboardPasteCases()) {
        Key(VK_ESCAPE);
        SetUnicodeClipboard(c.utf8);
        Key('V', false, true);
        const std::optional<std::string> expected = c.Utf16Display();
        EXPECT_EQ(Display(), expected.value_or("0.")) << c.name;
        EXPECT_EQ(TakeBeeps(), expected ? 0 : 1) << c.name;
    }
}

TEST_F(Win32Clipboard, CopyPutsExactlyTheDisplayAndPasteTakesItBack) {
    Key('C', false, true);
    EXPECT_EQ(Clipboard(), "0.");
    Type("12.5");
    Key('C', false, true);
    EXPECT_EQ(Clipboard(), "12.5");
    EXPECT_EQ(Display(), "12.5");  // Ctrl+C is not "Comb"
    EXPECT_EQ(dialog.Controller().PendingOp(), 0);
    Key(VK_ESCAPE);
    Key('V', false, true);
    EXPECT_EQ(Display(), "12.5");
    Type("1");
    EXPECT_EQ(Display(), "12.51");
}

TEST_F(Win32Clipboard, CutKeysCopyThenErase) {
    for (const Stroke& cut : {Stroke{'X', false, true}, Stroke{VK_DELETE, true, false}}) {
        SetClipboard("");
        Type("375");
        Key(cut.key, cut.shift, cut.ctrl);
        EXPECT_EQ(Clipboard(), "375.");
        EXPECT_EQ(Display(), "0.");
    }
}

TEST_F(Win32Clipboard, PasteKeysAndNonKeys) {
    SetClipboard("  -12.500  ");
    Key(VK_INSERT, true);
    EXPECT_EQ(Display(), "-12.5");
    EXPECT_TRUE(dialog.Controller().IsDisplayNegative());
    EXPECT_TRUE(dialog.Controller().IsPointEntered());
    Type("3");
    EXPECT_EQ(Display(), "-12.53");
    SetClipboard("9");
    Key(VK_INSERT, false, true);
    Key(VK_DELETE, false, true);
    EXPECT_EQ(Display(), "-12.53");
    EXPECT_EQ(Clipboard(), "9");
    SetClipboard("120");
    Key('V', false, true);
    EXPECT_EQ(Display(), "120.");
    Type("4");
    EXPECT_EQ(Display(), "1204.");
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(Win32Clipboard, RefusedPastesBeepAndChangeNothing) {
    Type("7");
    for (const std::string_view text :
         {"1 2", "1.2.3", "--1", "1-2", "12a", "1,5", "", "   ", "1\xB2", "\xEF\xBC\x91"}) {
        SetClipboard(text);
        Key('V', false, true);
        EXPECT_EQ(Display(), "7.") << text;
        EXPECT_EQ(TakeBeeps(), 1) << text;
    }
    // A zero inside the text is a character of it, also when the text was put as CF_TEXT.
    SetClipboard(std::string_view("5\0x", 3));
    Key('V', false, true);
    EXPECT_EQ(Display(), "7.");
    // An empty clipboard is refused like an empty text.
    SetClipboard(nullptr, 0);
    Key('V', false, true);
    EXPECT_EQ(Display(), "7.");
    EXPECT_EQ(TakeBeeps(), 2);
}

TEST_F(Win32Clipboard, ClipboardHeldByAnotherProgramIsReported) {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
        OpenClipboard(owner);
        SetEvent(opened);
        WaitForSingleObject(release, INFINITE);
        CloseClipboard();
        DestroyWindow(owner);
    });
    WaitForSingleObject(opened, INFINITE);
    Type("64");
    Key('X', false, true);
    Key('V', false, true);
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    const Warning open{"Error opening system clipboard.", "Clipboard Error"};
    EXPECT_EQ(TakeWarnings(), (std::vector<Warning>{open, open}));
    // The cut's erase runs although its copy failed.
    EXPECT_EQ(Display(), "0.");
}

TEST_F(Win32Clipboard, PrecisionFieldTakesPastesOfDigitsOnly) {
    Click(calc::IDC_PRECISION);
    ASSERT_EQ(GetFocus(), dialog.Item(calc::IDC_PRECISION));
    for (const char* refused : {"12a", "-5", "1 2", ""}) {
        SetClipboard(refused);
        Key('V', false, true);
        EXPECT_EQ(Text(calc::IDC_PRECISION), "50") << refused;
    }
    SetClipboard("7");
    SendMessageW(dialog.Item(calc::IDC_PRECISION), EM_SETSEL, 0, -1);
    Key('V', false, true);
    EXPECT_EQ(Text(calc::IDC_PRECISION), "7");
    EXPECT_EQ(Display(), "0.");  // the field's paste is not the calculator's
}

TEST_F(Win32Clipboard, MillionDigitRoundTrip) {
    const std::string digits(1'000'000, '7');
    SetClipboard(digits);
    Key('V', false, true);
    EXPECT_EQ(Display(), digits + ".");
    Key('X', false, true);
    EXPECT_EQ(Clipboard(), digits + ".");
    EXPECT_EQ(Display(), "0.");
}

}  // namespace
}  // namespace winui
