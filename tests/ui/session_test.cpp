// The Qt window's own of "Remember Session": two windows, and previews across starts. Each test
// has a data folder of its own. What both windows do is in tests/window_contract/.

#include <QTemporaryDir>
#include <filesystem>

#include "files/session_file.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class KeptSession : public testing::Test {
protected:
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

    QTemporaryDir folder;

private:
    const CDataHome m_home{Data()};
};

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

}  // namespace
}  // namespace ui
