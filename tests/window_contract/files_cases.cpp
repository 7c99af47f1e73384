// Saving and opening numbers and the History with Ctrl+S, Ctrl+O and the display's menu, through
// a chooser that names the file in place of the system's file dialog.

#include <random>

#include "frontend/file_commands.h"
#include "tests/files/scratch_folder.h"
#include "tests/window_contract/contract_window.h"

namespace window_contract {
namespace {

namespace fs = std::filesystem;

using files_test::ReadBytes;
using files_test::WriteBytes;

// A folder of the case's own, removed afterwards, and the window's file keys on its files.
class CWindowFiles {
public:
    explicit CWindowFiles(ContractWindow& window)
        : m_window(window),
          m_folder(fs::temp_directory_path() /
                   ("quillaro-window-files-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(m_folder);
    }
    ~CWindowFiles() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path operator/(const char* name) const { return m_folder / name; }
    const fs::path& Folder() const { return m_folder; }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
    }

    void Save(const fs::path& path) { Run(path, 'S'); }
    void Open(const fs::path& path) { Run(path, 'O'); }

private:
    void Run(const fs::path& path, int key) {
        m_window.ChooseFilesAt(path);
        m_window.Press({key, false, true});
        ASSERT_TRUE(m_window.WaitForJob());
    }

    ContractWindow& m_window;
    fs::path m_folder;
};

// Pastes a number of n digits, "123...".
void ShowDigits(ContractWindow& window, std::size_t n) {
    std::string digits(n, '0');
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = static_cast<char>('1' + i % 9);
    }
    window.Controller().Paste(digits);
}

TEST_P(FilesContract, SaveAndOpenAMillionDigits) {
    CWindowFiles files(*window);
    ShowDigits(*window, 1000000);
    const std::string shown = window->Display();
    files.Save(files / "big.txt");
    EXPECT_EQ(window->suggestedFile, "quillaro-1000000-digits.txt");
    EXPECT_EQ(ReadBytes(files / "big.txt"), shown);  // exactly what a copy takes: no line end
    EXPECT_EQ(files.Count(), 1u);

    window->Press({calc::KEY_ESCAPE});
    files.Open(files / "big.txt");
    EXPECT_EQ(window->Display(), shown);
    EXPECT_FALSE(window->Controller().IsNewEntry());
    window->Type("7");  // an entry in progress, as after a paste of "123...9."
    EXPECT_EQ(window->Display(), shown + "7");
}

TEST_P(FilesContract, OpenFollowsThePasteRules) {
    CWindowFiles files(*window);
    WriteBytes(files / "n.txt", "  -12.500\r\n");
    files.Open(files / "n.txt");
    EXPECT_EQ(window->Display(), "-12.5");
    EXPECT_TRUE(window->Controller().IsDisplayNegative());
    EXPECT_TRUE(window->Controller().IsPointEntered());
    WriteBytes(files / "n.txt", "120\n");
    files.Open(files / "n.txt");
    EXPECT_EQ(window->Display(), "120.");
}

// The reasons that come from the file, not from the system's error texts.
TEST_P(FilesContract, RefusedOpensChangeNothingAndSayWhy) {
    CWindowFiles files(*window);
    struct Row {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Row rows[] = {
        {"letters.txt", "12a4", "is not a number."},
        {"empty.txt", "", "is empty."},
        {"blank.txt", " \n", "is empty."},
        {"binary.txt",
         std::string("12\0"
                     "34",
                     5),
         "is not a text file."},
        {"two-lines.txt", "12\n34\n", "is not a number."},
    };
    window->Type("7");
    const auto expectRefused = [&](const fs::path& path, const std::string& reason) {
        files.Open(path);
        EXPECT_EQ(window->TakeWarnings(),
                  (std::vector<Warning>{{"The file \"" + path.string() + "\" " + reason,
                                         std::string(frontend::OPEN_ERROR_CAPTION)}}))
            << path;
        EXPECT_EQ(window->Display(), "7.");
        EXPECT_TRUE(window->Enabled(calc::IDC_DIGIT1));  // the busy state has ended
    };
    for (const Row& row : rows) {
        WriteBytes(files / row.name, row.text);
        expectRefused(files / row.name, row.reason);
    }
    expectRefused(files.Folder(), "is a directory.");
}

// A save that fails says so, names the file, and leaves the file that was there.
TEST_P(FilesContract, FailedSaveSaysWhereAndKeepsTheEarlierFile) {
    CWindowFiles files(*window);
    WriteBytes(files / "kept.txt", "earlier\n");
    window->Type("7");
    files.Save(files.Folder() / "gone" / "kept.txt");
    const std::vector<Warning> box = window->TakeWarnings();
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].caption, frontend::SAVE_ERROR_CAPTION);
    EXPECT_NE(box[0].text.find((files.Folder() / "gone" / "kept.txt").string()), std::string::npos)
        << box[0];
    EXPECT_EQ(ReadBytes(files / "kept.txt"), "earlier\n");
    EXPECT_EQ(window->Display(), "7.");
}

TEST_P(FilesContract, EscapeAbandonsTheSaveAndKeepsTheDisplay) {
    CWindowFiles files(*window);
    WriteBytes(files / "kept.txt", "earlier\n");
    window->Controller().Paste(std::string(1000000, '3'));
    window->ChooseFilesAt(files / "kept.txt");
    window->Press({'S', false, true});
    EXPECT_TRUE(window->Controller().IsBusy());
    window->Press({calc::KEY_ESCAPE});
    EXPECT_FALSE(window->Controller().IsBusy());
    window->RunFor(100);  // time for a finished write to come back, were it not abandoned
    EXPECT_EQ(ReadBytes(files / "kept.txt"), "earlier\n");
    EXPECT_EQ(window->Display().size(), 1000001u);
}

TEST_P(FilesContract, ContextMenuOnTheDisplaySaves) {
    CWindowFiles files(*window);
    window->Type("42");
    window->ChooseFilesAt(files / "menu.txt");
    EXPECT_EQ(window->ChooseFromDisplayMenu("&Save Number As..."), false);
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_EQ(ReadBytes(files / "menu.txt"), "42.");
}

TEST_P(FilesContract, SaveHistoryWritesOneLineAnEntry) {
    CWindowFiles files(*window);
    window->Type("2+3=");
    ASSERT_TRUE(window->WaitForJob());
    window->Type("!");
    ASSERT_TRUE(window->WaitForJob());
    window->ChooseFilesAt(files / "history.txt");
    window->SaveHistory();
    ASSERT_TRUE(window->WaitForJob());
    EXPECT_EQ(window->suggestedFile, "quillaro-history.txt");
    EXPECT_EQ(ReadBytes(files / "history.txt"), "2. + 3. = 5.\n5. ! = 120.\n");
}

}  // namespace
}  // namespace window_contract
