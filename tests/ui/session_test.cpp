// "Remember Session" in the real window: off, nothing is written; on, the session comes back at
// the next start; a bad file is set aside with one line. Each test has a data folder of its own.

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "calc/control_ids.h"
#include "files/session_file.h"
#include "tests/ui/calculator_window.h"
#include "ui/history_dlg.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Everything under folder, recursively.
std::vector<std::string> Contents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class KeptSession : public testing::Test {
protected:
    void SetUp() override {
        m_previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_previous); }

    fs::path Data() const { return fs::path(folder.path().toStdString()); }
    fs::path File() const { return Data() / "quillaro" / "session"; }

    // A window as the program shows it; a box fails the test.
    std::unique_ptr<CCalculatorDlg> Start() {
        auto window = std::make_unique<CCalculatorDlg>();
        window->View().SetWarningHook([](std::string_view text, std::string_view caption) {
            ADD_FAILURE() << "box " << caption << ": " << text;
        });
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();  // the restore starts once the window shows
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Controller().IsJobRunning(); }));
        return window;
    }

    // 12 + 30 = at precision 7, then 3 typed.
    static void Use(CCalculatorDlg& window) {
        window.View().SetItemText(calc::IDC_PRECISION, "7");
        window.Controller().OnPrecisionEdited();
        for (const int id : {calc::IDC_DIGIT1, calc::IDC_DIGIT2, calc::IDC_ADD, calc::IDC_DIGIT3,
                             calc::IDC_DIGIT0, calc::IDC_EQUALS}) {
            window.Controller().OnCommand(id);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Controller().IsJobRunning(); }));
        window.Controller().OnCommand(calc::IDC_DIGIT3);
    }

    QTemporaryDir folder;

private:
    QByteArray m_previous;
};

TEST_F(KeptSession, OffWritesNothing) {
    {
        auto window = Start();
        EXPECT_FALSE(window->IsRememberingSession());
        Use(*window);
        window->SetAlwaysOnTop(true);
        window->accept();
    }
    EXPECT_EQ(Contents(Data()), std::vector<std::string>{});
}

TEST_F(KeptSession, ComesBackAtTheNextStartUntilSwitchedOff) {
    {
        auto window = Start();
        Use(*window);
        window->SetAlwaysOnTop(true);
        window->Display().Zoom(4);
        window->SetRememberSession(true);
        EXPECT_TRUE(fs::exists(File()));  // on at once, for the next start
        window->accept();
    }
    auto window = Start();
    EXPECT_TRUE(window->IsRememberingSession());
    EXPECT_EQ(window->Display().Text(), "3.");
    EXPECT_FALSE(window->Controller().IsNewEntry());
    EXPECT_EQ(window->View().ItemText(calc::IDC_PRECISION), "7");
    EXPECT_EQ(window->Controller().Accumulator().m_nPrecision, 7);
    ASSERT_EQ(window->Controller().History().Entries().size(), 1u);
    EXPECT_EQ(window->Controller().History().Entries()[0].Line(), "12. + 30. = 42.");
    EXPECT_TRUE(window->IsAlwaysOnTop());
    EXPECT_EQ(window->Display().font().pixelSize(), 18);

    window->SetRememberSession(false);
    EXPECT_FALSE(fs::exists(File()));
    window->accept();
    EXPECT_EQ(Contents(Data()), std::vector<std::string>{"quillaro"});
}

// The last window to close wins, whole.
TEST_F(KeptSession, TwoWindowsTheLastToCloseWins) {
    auto first = Start();
    first->SetRememberSession(true);
    auto second = Start();
    ASSERT_TRUE(second->IsRememberingSession());
    second->Controller().Paste("222");
    first->Controller().Paste("111");
    second->accept();
    first->accept();
    EXPECT_EQ(Start()->Display().Text(), "111.");
}

// A result kept only as a preview stays one, with its digit count, across starts.
TEST_F(KeptSession, PreviewsComeBackAsPreviews) {
    files::SessionState kept;
    kept.history = {
        {{"12.", std::nullopt},
         "!",
         {},
         {{}, calc::NumberPreview{"123456789012", "789012345678.", 80000000, {80000000, 0}}}}};
    files::SaveSession(File().string(), kept);
    for (int start = 0; start < 2; ++start) {
        auto window = Start();
        ASSERT_EQ(window->Controller().History().Entries().size(), 1u) << start;
        const calc::CHistoryNumber& result = window->Controller().History().Entries()[0].result;
        EXPECT_FALSE(result.IsWhole());
        EXPECT_EQ(result.PreviewReason(), "too large to keep whole: 80,000,000 digits");
        EXPECT_EQ(window->Controller().History().Entries()[0].Line(),
                  "12. ! = 123456789012\u2026789012345678. (80,000,000 digits)");
        window->accept();
    }
}

TEST_F(KeptSession, BadFileIsSetAsideWithOneLine) {
    fs::create_directories(File().parent_path());
    std::string bytes = files::EncodeSession({});
    bytes.back() ^= 1;
    std::ofstream(File(), std::ios::binary) << bytes;
    auto window = Start();
    EXPECT_EQ(window->View().ItemText(calc::IDC_STATUS_LINE),
              "The kept session was corrupt and was set aside as " + File().string() + ".bad.");
    EXPECT_EQ(window->Display().Text(), "0.");
    EXPECT_TRUE(fs::exists(File().string() + ".bad"));
    // Still on: the next close keeps a sound session.
    window->accept();
    EXPECT_TRUE(files::LoadSession(File().string()).state.has_value());
}

}  // namespace
}  // namespace ui
