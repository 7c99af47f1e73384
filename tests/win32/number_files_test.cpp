// The Win32 window's own of numbers and files: a file dropped from the shell, Ctrl+Q and the
// common file dialog. The system's file dialog is replaced by a chooser that
// names the file. What both windows do is in tests/window_contract/.

#include <shlobj.h>

#include <filesystem>

#include "frontend/file_commands.h"
#include "tests/files/scratch_folder.h"
#include "tests/win32/win32_window.h"
#include "win32/wide_string.h"

namespace winui {
namespace {

namespace fs = std::filesystem;

using files_test::ReadBytes;
using files_test::WriteBytes;

// A file list as the shell hands it over with WM_DROPFILES.
HDROP DropOf(const std::wstring& file) {
    const std::size_t bytes = sizeof(DROPFILES) + (file.size() + 2) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(file.begin(), file.end(),
              reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES)));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

class Win32NumberFiles : public Win32WindowTest {
protected:
    void SetUp() override {
        Win32WindowTest::SetUp();
        folder =
            fs::temp_directory_path() / ("quillaro-files-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        dialog.SetFileChooser(
            [this](frontend::FileRequest, const std::wstring&) { return chosen.wstring(); });
    }
    void TearDown() override {
        Win32WindowTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    fs::path chosen;
};

TEST_F(Win32NumberFiles, DroppedFileOpens) {
    WriteBytes(folder / "n.txt", " 31.250\r\n");
    SendMessageW(dialog.Window(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf((folder / "n.txt").wstring())), 0);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "31.25");
}

TEST_F(Win32NumberFiles, CtrlQStaysTheSquareRootKey) {
    Type("9");
    Key('Q', false, true);
    ASSERT_TRUE(WaitForJob());
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(Display(), "3.");
}

}  // namespace
}  // namespace winui

namespace winui {
namespace {

// Without a chooser the window asks the common file dialog, which suggests the digit count's
// name; a full name typed there is where the number goes.
TEST_F(Win32NumberFiles, TheFileDialogSuggestsANameAndSaves) {
    dialog.SetFileChooser({});
    Type("42");
    static std::wstring s_target;
    static std::wstring s_suggested;
    s_target = (folder / "answer.txt").wstring();
    s_suggested.clear();
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
        HWND files = FindWindowW(L"#32770", L"Save Number As");
        if (files == nullptr) {
            return;
        }
        KillTimer(nullptr, timer);
        // The name field: an edit of its own in the old dialog, a combo box's in the new one.
        HWND name = GetDlgItem(files, 0x047C);                      // cmb13
        name = name != nullptr ? name : GetDlgItem(files, 0x0480);  // edt1
        wchar_t text[MAX_PATH] = L"";
        GetWindowTextW(name, text, MAX_PATH);
        s_suggested = text;
        SetWindowTextW(name, s_target.c_str());
        PostMessageW(files, WM_COMMAND, IDOK, 0);
    });
    Key('S', false, true);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Narrow(s_suggested), "quillaro-2-digits.txt");
    EXPECT_EQ(ReadBytes(folder / "answer.txt"), "42.");
}

}  // namespace
}  // namespace winui
