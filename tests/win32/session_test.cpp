// "Remember Session" in the real Windows window: off, nothing is written; on, the session comes
// back at the next start; a bad file is set aside with one line. The session lives in a folder of
// the test's own instead of the user's data folder.

#include <filesystem>
#include <fstream>
#include <memory>

#include "files/session_file.h"
#include "tests/win32/win32_window.h"

namespace winui {
namespace {

namespace fs = std::filesystem;

// Runs real calculator windows on a session path inside a scratch folder named after the process
// id, and checks what reaches the disk and what a later window takes from it. Start creates a
// window on File() and lets Settle pump its messages until no job is running. One window's
// lifetime stands for one run of the program, so a test ends a run by closing the scope that owns
// the window.
class Win32Session : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("quillaro-session-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // SetUp leaves the Quillaro subfolder out, so an empty scratch folder proves that nothing was
    // written.
    std::string File() const { return (folder / "Quillaro" / "session").string(); }

    // A window as the program shows it, once its session (if any) has come back.
    std::unique_ptr<CCalculatorDlg> Start() {
        auto window = std::make_unique<CCalculatorDlg>(GetModuleHandleW(nullptr), File());
        EXPECT_TRUE(window->Create());
        window->View().SetWarningHook([](std::string_view text, std::string_view caption) {
            ADD_FAILURE() << "box " << caption << ": " << text;
        });
        Settle(*window);
        return window;
    }

    static void Settle(CCalculatorDlg& window) {
        // The queue is drained before the job is checked, so an idle window still handles its
        // pending messages. After 200 rounds of 10 ms, about two seconds, it returns even if the
        // job still runs.
        for (int i = 0; i < 200; ++i) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (!window.PreTranslateMessage(message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            if (!window.Controller().IsJobRunning()) {
                return;
            }
            Sleep(10);
        }
    }

    fs::path folder;
};

TEST_F(Win32Session, OffWritesNothing) {
    {
        auto window = Start();
        EXPECT_FALSE(window->IsRememberingSession());
        window->Controller().Paste("12");
        window->SetAlwaysOnTop(true);
    }
    // Checked after the window is destroyed, so a write on closing would show too.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(Win32Session, ComesBackAtTheNextStartUntilSwitchedOff) {
    int fontPixels = 0;
    {
        auto window = Start();
        window->Controller().Paste("12");
        window->Controller().OnCommand(calc::IDC_ADD);
        window->Controller().Paste("30");
        window->Controller().OnCommand(calc::IDC_EQUALS);
        // The sum must finish and enter the history before the next paste replaces 42 on the
        // display.
        Settle(*window);
        window->Controller().Paste("-7.5");
        // Read before zooming, so the later check holds for any default font size.
        fontPixels = window->Display().FontPixels();
        window->Display().Zoom(3);
        window->SetAlwaysOnTop(true);
        window->SetRememberSession(true);
        EXPECT_TRUE(fs::exists(File()));
    }
    auto window = Start();
    EXPECT_TRUE(window->IsRememberingSession());
    EXPECT_EQ(window->Display().Text(), "-7.5");
    ASSERT_EQ(window->Controller().History().Entries().size(), 1u);
    EXPECT_EQ(window->Controller().History().Entries()[0].Line(), "12. + 30. = 42.");
    EXPECT_EQ(window->Display().FontPixels(), fontPixels + 3);
    EXPECT_TRUE(window->IsAlwaysOnTop());
    window->SetRememberSession(false);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(Win32Session, BadFileIsSetAsideWithOneLine) {
    fs::create_directories(fs::path(File()).parent_path());
    std::string bytes = files::EncodeSession({});
    bytes.resize(bytes.size() - 2);
    // The temporary stream closes at the end of this statement, so the shortened file is complete
    // before Start reads it.
    std::ofstream(File(), std::ios::binary) << bytes;
    auto window = Start();
    EXPECT_EQ(window->View().ItemText(calc::IDC_STATUS_LINE),
              "The kept session was truncated and was set aside as " + File() + ".bad.");
    EXPECT_TRUE(fs::exists(File() + ".bad"));
}

}  // namespace
}  // namespace winui
