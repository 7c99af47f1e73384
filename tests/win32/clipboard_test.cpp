// The Win32 clipboard's own: its Unicode and byte texts, a clipboard held by another program,
// and the precision field's pastes. The copies and pastes both windows share are in
// tests/window_contract/.

#include <thread>

#include "tests/calc/clipboard_paste_cases.h"
#include "tests/win32/win32_window.h"

namespace winui {
namespace {

class Win32Clipboard : public Win32WindowTest {
protected:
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

// CF_TEXT's bytes as they are: no best-fit look-alikes.
TEST_F(Win32Clipboard, RefusedTextBytesBeepAndChangeNothing) {
    Type("7");
    for (const std::string_view text : {"1\xB2", "\xEF\xBC\x91"}) {
        SetClipboard(text);
        Key('V', false, true);
        EXPECT_EQ(Display(), "7.") << text;
        EXPECT_EQ(TakeBeeps(), 1) << text;
    }
    // A zero inside the text is a character of it, also when the text was put as CF_TEXT.
    SetClipboard(std::string_view("5\0x", 3));
    Key('V', false, true);
    EXPECT_EQ(Display(), "7.");
    EXPECT_EQ(TakeBeeps(), 1);
}

TEST_F(Win32Clipboard, ClipboardHeldByAnotherProgramIsReported) {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The clipboard is held from a second thread with a window of its own, so the dialog's
    // attempts to open it fail.
    std::thread holder([&] {
        HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
        OpenClipboard(owner);
        SetEvent(opened);
        WaitForSingleObject(release, INFINITE);
        CloseClipboard();
        DestroyWindow(owner);
    });
    // Waiting here guarantees that the holder has tried to open the clipboard before the keys are
    // sent. It lets go only after both keys are done.
    WaitForSingleObject(opened, INFINITE);
    Type("64");
    Key('X', false, true);
    Key('V', false, true);
    SetEvent(release);
    // The thread waits on release, so it must have finished before the handles are closed.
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
    // Selecting everything makes the 7 replace "50" instead of being inserted into it.
    SendMessageW(dialog.Item(calc::IDC_PRECISION), EM_SETSEL, 0, -1);
    Key('V', false, true);
    EXPECT_EQ(Text(calc::IDC_PRECISION), "7");
    EXPECT_EQ(Display(), "0.");  // the field's paste is not the calculator's
}

}  // namespace
}  // namespace winui
