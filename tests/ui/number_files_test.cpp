// The Qt window's own of numbers and files: the system's refusals, failed saves, drag and drop,
// the file dialog and Ctrl+Q. The system's file dialog is replaced by a
// chooser that names the file. What both windows do is in tests/window_contract/.

#include <sys/resource.h>

#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "files/number_file.h"
#include "frontend/file_commands.h"
#include "limits/locked_folder.h"
#include "tests/files/scratch_folder.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

using files_test::ReadBytes;
using files_test::WriteBytes;

// The files of folder, by name.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Warning> OpenBox(const fs::path& path, const std::string& reason) {
    return {{"The file \"" + path.string() + "\" " + reason,
             std::string(frontend::OPEN_ERROR_CAPTION)}};
}

std::vector<Warning> SaveBox(const fs::path& path, const std::string& reason) {
    return {{"The file \"" + path.string() + "\" cannot be saved: " + reason,
             std::string(frontend::SAVE_ERROR_CAPTION)}};
}

class NumberFiles : public CalculatorWindowTest {
protected:
    void SetUp() override {
        CalculatorWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        dialog.SetFileChooser([this](frontend::FileRequest, const QString&) {
            return QString::fromStdString(chosen.string());
        });
    }

    fs::path Folder() const { return fs::path(folder.path().toStdString()); }

    // Pastes a number of n digits, "123...".
    void ShowDigits(std::size_t n) {
        std::string digits(n, '0');
        for (std::size_t i = 0; i < n; ++i) {
            digits[i] = static_cast<char>('1' + i % 9);
        }
        dialog.Controller().Paste(digits);
    }

    void Save(const fs::path& path) {
        chosen = path;
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(WaitForJob());
    }

    void Open(const fs::path& path) {
        chosen = path;
        Key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(WaitForJob());
    }

    QTemporaryDir folder;
    fs::path chosen;
};

// What the system says of a file: too large to be a number, or not there. The refusals that
// come from the file's text are in tests/window_contract/.
TEST_F(NumberFiles, RefusedOpensChangeNothingAndSayWhy) {
    const fs::path huge = Folder() / "huge.txt";
    { std::ofstream touch(huge); }
    fs::resize_file(huge, files::kMaxNumberFileBytes + 1);  // sparse
    struct Row {
        fs::path path;
        std::string reason;
    };
    const Row rows[] = {
        {huge, "is larger than any number can be."},
        {Folder() / "missing.txt", "cannot be read: No such file or directory."},
    };
    Type("7");
    for (const Row& row : rows) {
        Open(row.path);
        EXPECT_EQ(TakeWarnings(), OpenBox(row.path, row.reason)) << row.path;
        EXPECT_EQ(Display(), "7.");
        EXPECT_TRUE(Enabled(calc::IDC_DIGIT1));  // the busy state has ended
    }
}

// Each failure leaves the earlier file byte for byte and no temporary file beside it.
class FailedSaves : public NumberFiles {
protected:
    void SetUp() override {
        NumberFiles::SetUp();
        WriteBytes(Folder() / "kept.txt", "earlier\n");
        ShowDigits(1000000);
    }
    void ExpectKept() {
        EXPECT_EQ(ReadBytes(Folder() / "kept.txt"), "earlier\n");
        EXPECT_EQ(Names(Folder()), std::vector<std::string>{"kept.txt"});
        EXPECT_EQ(Display().size(), 1000001u);  // the display as it was
    }
};

TEST_F(FailedSaves, DiskFull) {
    // The system refuses to let the file grow past 64 KiB, as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 << 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Save(Folder() / "kept.txt");
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(TakeWarnings(), SaveBox(Folder() / "kept.txt", "File too large."));
    ExpectKept();
}

TEST_F(FailedSaves, ReadOnlyFolder) {
    std::string reason;
    {
        const testing_limits::CLockedFolder locked(Folder());
        if (const char* why = locked.WhyUnsupported()) {
            GTEST_SKIP() << why;
        }
        reason = locked.Reason();
        Save(Folder() / "kept.txt");
    }
    EXPECT_EQ(TakeWarnings(), SaveBox(Folder() / "kept.txt", reason + "."));
    ExpectKept();
}

TEST_F(FailedSaves, FolderGone) {
    const fs::path gone = Folder() / "gone" / "kept.txt";
    Save(gone);
    EXPECT_EQ(TakeWarnings(), SaveBox(gone, "No such file or directory."));
    ExpectKept();
}

// The abandoned job's temporary file goes with it: seen once the window, which joins its
// worker, has gone.
TEST(AbandonedSave, LeavesNoTemporaryFile) {
    QTemporaryDir folder;
    const fs::path target = fs::path(folder.path().toStdString()) / "kept.txt";
    WriteBytes(target, "earlier\n");
    {
        CCalculatorDlg window;
        window.SetFileChooser([&](frontend::FileRequest, const QString&) {
            return QString::fromStdString(target.string());
        });
        window.Controller().Paste(std::string(1000000, '4'));
        window.SaveNumberAs();
        window.Controller().OnReset();
    }
    EXPECT_EQ(ReadBytes(target), "earlier\n");
    EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{"kept.txt"});
}

TEST_F(NumberFiles, DroppedFileOpensAndDroppedTextPastes) {
    const fs::path file = Folder() / "n.txt";
    WriteBytes(file, "31.25\n");
    const auto drop = [this](QMimeData& data) {
        const QPoint at = dialog.Display().geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
    };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    drop(files);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "31.25");
    QMimeData text;
    text.setText(QStringLiteral(" 42 "));
    drop(text);
    EXPECT_EQ(Display(), "42.");
}

// Without a chooser the window asks its file dialog, which suggests the digit count's name;
// the folder is chosen there.
TEST_F(NumberFiles, TheFileDialogSuggestsANameAndSaves) {
    dialog.SetFileChooser({});
    Type("42");
    QString suggested;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            suggested = files->selectedFiles().value(0);
            files->setDirectory(QString::fromStdString(Folder().string()));
            static_cast<QDialog*>(files)->accept();
        }
    });
    poll.start(10);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitForJob());
    EXPECT_TRUE(suggested.endsWith("/quillaro-2-digits.txt")) << suggested.toStdString();
    EXPECT_EQ(ReadBytes(Folder() / "quillaro-2-digits.txt"), "42.");
}

TEST_F(NumberFiles, CtrlQQuits) {
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Display(), "0.");  // not sqrt
}

}  // namespace
}  // namespace ui
