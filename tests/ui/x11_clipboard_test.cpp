// Pastes of another X11 program's text, offered as UTF8_STRING only, as xclip offers it: the
// window reads the bytes as they are, so the shared paste rules see a byte order mark and a NUL
// at the end. Runs on a screen of its own (ui_x11_clipboard); skipped elsewhere.

#include <QProcess>
#include <QStandardPaths>

#include "tests/calc/clipboard_paste_cases.h"
#include "tests/ui/calculator_window.h"
#include "ui/x11_selection.h"

namespace ui {
namespace {

class X11Clipboard : public CalculatorWindowTest {
protected:
    void SetUp() override {
        CalculatorWindowTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "not on X11; the x11_window test runs these on a screen";
        }
        m_xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        ASSERT_FALSE(m_xclip.isEmpty()) << "xclip is one of the build's packages";
    }

    // xclip owns the clipboard with bytes, as UTF8_STRING only, until it is stopped.
    void Offer(QProcess& owner, const std::string& bytes) {
        owner.start(m_xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                              QStringLiteral("-t"), QStringLiteral("UTF8_STRING"),
                              QStringLiteral("-quiet")});
        ASSERT_TRUE(owner.waitForStarted());
        owner.write(bytes.data(), static_cast<qint64>(bytes.size()));
        owner.closeWriteChannel();
        const QByteArray expected(bytes.data(), static_cast<qsizetype>(bytes.size()));
        bool offered = false;
        for (int tries = 0; tries < 100 && !offered; ++tries) {
            offered = ReadX11ClipboardText(std::chrono::milliseconds(500)) == expected;
            QTest::qWait(20);
        }
        ASSERT_TRUE(offered);
    }

    QString m_xclip;
};

TEST_F(X11Clipboard, PastesTheOfferedBytesByTheSharedRules) {
    for (const calc_test::ClipboardPasteCase& c : calc_test::ClipboardPasteCases()) {
        QProcess owner;
        Offer(owner, c.utf8);
        Key(Qt::Key_Escape);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Display(), c.display.value_or("0.")) << c.name;
        EXPECT_EQ(TakeBeeps(), c.display ? 0 : 1) << c.name;
        owner.kill();
        owner.waitForFinished();
    }
}

// Sent in parts (INCR), as owners send long texts.
TEST_F(X11Clipboard, ThreeMillionDigitsArriveWhole) {
    QProcess owner;
    Offer(owner, std::string(3'000'000, '7'));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Display(), std::string(3'000'000, '7') + ".");
    owner.kill();
    owner.waitForFinished();
}

}  // namespace
}  // namespace ui
