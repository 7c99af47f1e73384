// The abort storm on the real window: a thousand long jobs started from the keyboard and aborted
// with Escape, with pastes and keys between and during them. Every Escape gives back the window
// at once, nothing of an abandoned job ever shows, and the calculator computes afterwards.

#include <QClipboard>
#include <chrono>
#include <cstdio>
#include <string>

#include "calc/busy_state.h"
#include "tests/ui/calculator_window.h"

namespace ui {
namespace {

constexpr int kJobs = 1000;

class AbortStormWindow : public CalculatorWindowTest {
protected:
    // Each runs for seconds unless aborted; returns what the display shows meanwhile.
    std::string StartLongJob(int i) {
        switch (i % 3) {
            case 0:
                Type("1000000!");
                return "1000000.";
            case 1:
                Type("7^30000000=");
                return "30000000.";
            default:
                Type("3^50000000=");
                return "50000000.";
        }
    }

    // A paste between the jobs; returns the beeps it causes.
    int PasteBetween(int i) {
        const bool refused = i % 2 == 1;
        QApplication::clipboard()->setText(refused ? QStringLiteral("12 34")
                                                   : QStringLiteral("-123.4500"));
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Display(), refused ? "0." : "-123.45") << i;
        Key(Qt::Key_Escape);
        return refused ? 1 : 0;
    }

    // Keys during the job: none of them may act.
    void KeysWhileBusy(int i) {
        Key(Qt::Key_5);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_V, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        EXPECT_TRUE(dialog.Controller().IsJobRunning()) << i;
    }

    void ExpectIdleAndReset(int i) {
        EXPECT_FALSE(dialog.Controller().IsJobRunning()) << i;
        EXPECT_EQ(Display(), "0.") << i;
        EXPECT_EQ(dialog.windowTitle(), "Quillaro v1.04a") << i;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << i;
        EXPECT_TRUE(Enabled(calc::IDC_EQUALS)) << i;
        EXPECT_TRUE(Enabled(calc::IDC_PRECISION)) << i;
    }
};

TEST_F(AbortStormWindow, ThousandAbortedJobsLeaveAWindowThatComputes) {
    const auto start = std::chrono::steady_clock::now();
    int expectedBeeps = 0;
    for (int i = 0; i < kJobs; ++i) {
        expectedBeeps += PasteBetween(i);
        const std::string entry = StartLongJob(i);
        ASSERT_TRUE(dialog.Controller().IsJobRunning()) << i;
        if (i % 4 == 0) {
            KeysWhileBusy(i);
        }
        // Some aborts come at once, some after the event loop has run; late results of earlier
        // jobs may arrive meanwhile and must be dropped.
        if (i % 5 != 0) {
            QTest::qWait(i % 3);
        }
        EXPECT_EQ(Display(), entry) << i;
        Key(Qt::Key_Escape);
        ExpectIdleAndReset(i);
    }
    QTest::qWait(100);
    ExpectIdleAndReset(kJobs);
    EXPECT_EQ(TakeBeeps(), expectedBeeps);

    Type("12*12=");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Display(), "144.");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("[ figures  ] %d jobs started and aborted in the window in %.2f s\n", kJobs,
                took.count());
}

}  // namespace
}  // namespace ui
