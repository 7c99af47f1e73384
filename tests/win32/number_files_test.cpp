// Saving and opening numbers in the real Windows window: Ctrl+S, Ctrl+O, the context menu, a
// file dropped from the shell. The system's file dialog is replaced by a chooser that names the
// file.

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

std::size_t Count(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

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
        dialog.SetFileChooser([this](frontend::FileRequest, const std::wstring& name) {
            suggested = Narrow(name);
            return chosen.wstring();
        });
    }
    void TearDown() override {
        Win32WindowTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Save(const fs::path& path) {
        chosen = path;
        Key('S', false, true);
        ASSERT_TRUE(WaitForJob());
    }
    void Open(const fs::path& path) {
        chosen = path;
        Key('O', false, true);
        ASSERT_TRUE(WaitForJob());
    }

    fs::path folder;
    fs::path chosen;
    std::string suggested;
};

TEST_F(Win32NumberFiles, SaveAndOpenAMillionDigits) {
    std::string digits(1000000, '0');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[i] = static_cast<char>('1' + i % 9);
    }
    dialog.Controller().Paste(digits);
    const fs::path file = folder / "big.txt";
    Save(file);
    EXPECT_EQ(suggested, "quillaro-1000000-digits.txt");
    EXPECT_EQ(ReadBytes(file), digits + ".");
    EXPECT_EQ(Count(folder), 1u);
    Key(VK_ESCAPE);
    Open(file);
    EXPECT_EQ(Display(), digits + ".");
}

TEST_F(Win32NumberFiles, FailuresAndRefusalsChangeNothing) {
    WriteBytes(folder / "kept.txt", "earlier\r\n");
    Type("7");
    Save(folder / "gone" / "kept.txt");
    const std::vector<Warning> saveBox = TakeWarnings();
    ASSERT_EQ(saveBox.size(), 1u);
    EXPECT_EQ(saveBox[0].caption, frontend::SAVE_ERROR_CAPTION);
    EXPECT_NE(saveBox[0].text.find("gone"), std::string::npos) << saveBox[0];

    struct Row {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Row rows[] = {{"letters.txt", "12a4", "is not a number."},
                        {"empty.txt", "", "is empty."},
                        {"binary.txt",
                         std::string("1\0"
                                     "2",
                                     3),
                         "is not a text file."}};
    for (const Row& row : rows) {
        WriteBytes(folder / row.name, row.text);
        Open(folder / row.name);
        EXPECT_EQ(TakeWarnings(),
                  (std::vector<Warning>{
                      {"The file \"" + (folder / row.name).string() + "\" " + row.reason,
                       std::string(frontend::OPEN_ERROR_CAPTION)}}))
            << row.name;
    }
    Open(folder);
    EXPECT_EQ(TakeWarnings(),
              (std::vector<Warning>{{"The file \"" + folder.string() + "\" is a directory.",
                                     std::string(frontend::OPEN_ERROR_CAPTION)}}));
    EXPECT_EQ(Display(), "7.");
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), "earlier\r\n");
}

TEST_F(Win32NumberFiles, EscapeAbandonsTheSaveAndKeepsTheDisplay) {
    WriteBytes(folder / "kept.txt", "earlier\r\n");
    dialog.Controller().Paste(std::string(1000000, '3'));
    chosen = folder / "kept.txt";
    Key('S', false, true);
    EXPECT_TRUE(dialog.Controller().IsBusy());
    Key(VK_ESCAPE);
    EXPECT_FALSE(dialog.Controller().IsBusy());
    RunFor(100);
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), "earlier\r\n");
    EXPECT_EQ(Display().size(), 1000001u);
}

TEST_F(Win32NumberFiles, DroppedFileOpens) {
    WriteBytes(folder / "n.txt", " 31.250\r\n");
    SendMessageW(dialog.Window(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf((folder / "n.txt").wstring())), 0);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "31.25");
}

TEST_F(Win32NumberFiles, SaveHistoryWritesOneLineAnEntry) {
    Type("2+3=");
    ASSERT_TRUE(WaitForJob());
    chosen = folder / "history.txt";
    dialog.SaveHistoryAs();
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(ReadBytes(chosen), "2. + 3. = 5.\n");
}

// Chooses the menu entry by its access key once the menu is open.
void ChooseFromMenu(wchar_t key) {
    static wchar_t s_key;
    s_key = key;
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (HWND menu = FindWindowW(L"#32768", nullptr)) {
            KillTimer(nullptr, timer);
            PostMessageW(menu, WM_CHAR, s_key, 0);
        }
    });
}

TEST_F(Win32NumberFiles, RightClickOnTheDisplayOpensTheMenuThatSaves) {
    Type("42");
    chosen = folder / "menu.txt";
    ChooseFromMenu(L's');
    HWND display = dialog.Display().Window();
    Deliver({display, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5), 0, {}});
    Deliver({display, WM_RBUTTONUP, 0, MAKELPARAM(5, 5), 0, {}});
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(ReadBytes(chosen), "42.");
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
