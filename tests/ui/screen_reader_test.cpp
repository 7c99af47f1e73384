// What a screen reader gets from the window: the events Qt hands to the platform's bridge,
// watched through Qt's update handler, and the accessible tree they point at.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QProgressBar>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/ui/calculator_window.h"
#include "ui/busy_progress.h"
#include "ui/display_accessible.h"
#include "ui/result_notice.h"

namespace ui {
namespace {

struct Announcement {
    QAccessible::Event type;
    QObject* object;
    QString inserted;  // a text update's new text
    QString removed;   // and its old one
};

std::vector<Announcement>* g_announcements = nullptr;

constexpr int kBridgeWaitMs = 10000;

void Record(QAccessibleEvent* event) {
    Announcement announcement{event->type(), event->object(), {}, {}};
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        announcement.inserted = update->textInserted();
        announcement.removed = update->textRemoved();
    }
    g_announcements->push_back(announcement);
}

class ScreenReader : public CalculatorWindowTest {
protected:
    void SetUp() override {
        CalculatorWindowTest::SetUp();
        // The bridge comes up once it has reached the accessibility bus.
        const bool bridged = QGuiApplication::platformName() == QStringLiteral("xcb") &&
                             QTest::qWaitFor([] { return QAccessible::isActive(); }, kBridgeWaitMs);
        if (!bridged) {
            if (std::getenv("QUILLARO_ACCESSIBILITY_REQUIRED") != nullptr) {
                FAIL() << "Qt's accessibility bridge did not come up";
            }
            GTEST_SKIP() << "no accessibility bridge on this platform; the x11_window test "
                            "runs these under tests/ui/with_accessibility_bus.sh";
        }
        g_announcements = &announcements;
        m_previous = QAccessible::installUpdateHandler(&Record);
    }

    void TearDown() override {
        if (g_announcements != nullptr) {
            QAccessible::installUpdateHandler(m_previous);
        }
        g_announcements = nullptr;
        CalculatorWindowTest::TearDown();
    }

    // The display's text updates since the last call, as their new texts.
    QStringList TakeDisplayUpdates() {
        QStringList texts;
        for (const Announcement& announcement : std::exchange(announcements, {})) {
            if (announcement.object == &dialog.Display() &&
                announcement.type == QAccessible::TextUpdated) {
                texts.push_back(announcement.inserted);
            }
        }
        return texts;
    }

    std::vector<Announcement> announcements;

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

TEST_F(ScreenReader, EveryChangeOfTheDisplayIsAnnounced) {
    Type("5+3");
    EXPECT_EQ(TakeDisplayUpdates(), (QStringList{"5.", "3."}));
    Type("=");
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(TakeDisplayUpdates(), (QStringList{"8."}));
    Type("7");
    EXPECT_EQ(TakeDisplayUpdates(), (QStringList{"7."}));

    // A long text is announced with its digit count first, and cut, as its reading is.
    Key(Qt::Key_Escape);
    Type("3000!");
    ASSERT_TRUE(WaitForJob());
    const QStringList updates = TakeDisplayUpdates();
    ASSERT_FALSE(updates.empty());
    EXPECT_TRUE(updates.back().startsWith("9,131 digits: 4149359603437854"))
        << updates.back().left(60).toStdString();
    dialog.Controller().Paste(std::string(2 * kDisplayReadingChars, '7'));
    const QString reading = TakeDisplayUpdates().value(0);
    EXPECT_TRUE(reading.startsWith("200,000 digits: 777"));
    EXPECT_TRUE(reading.endsWith(QChar(0x2026)));
    EXPECT_LT(reading.size(), kDisplayReadingChars + 30);
}

// Screen readers speak text updates only for the focused control, which the display never is:
// each result also comes as a notification that appears.
TEST_F(ScreenReader, EachResultIsANotificationThatAppears) {
    auto* notice = const_cast<CResultNotice*>(&dialog.ResultNotice());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    // Presenting it, a screen reader reads its parents too: not the display's whole text.
    EXPECT_EQ(accessible->parent()->object(), &dialog);
    const auto shown = [&] {
        QStringList names;
        for (const Announcement& announcement : std::exchange(announcements, {})) {
            if (announcement.object == notice && announcement.type == QAccessible::ObjectShow) {
                names.push_back(accessible->text(QAccessible::Name));
            }
        }
        return names;
    };
    Type("5+3");
    EXPECT_EQ(shown(), QStringList());  // keys are spoken as they are pressed
    Type("=");
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessible->text(QAccessible::Name) == "8."; }));
    EXPECT_EQ(shown(), QStringList{"8."});

    Type("*1=");  // the same result again appears anew
    ASSERT_TRUE(WaitForJob());
    QStringList again;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        again += shown();
        return !again.isEmpty();
    }));
    EXPECT_EQ(again, QStringList{"8."});

    Key(Qt::Key_Escape);
    Type("3000!");
    ASSERT_TRUE(WaitForJob());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessible->text(QAccessible::Name).size() > 3; }));
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_EQ(name,
              "9,131 digits: " + QString::fromStdString(Display().substr(0, kResultNoticeChars)) +
                  QChar(0x2026));
}

TEST_F(ScreenReader, UpdatesSayWhatTheTextWas) {
    Type("12");
    announcements.clear();
    Key(Qt::Key_Escape);
    ASSERT_FALSE(announcements.empty());
    EXPECT_EQ(announcements.back().removed, "12.");
    EXPECT_EQ(announcements.back().inserted, "0.");
}

TEST_F(ScreenReader, BusyPeriodIsAProgressBarWithTheReadoutAndTheShare) {
    const CBusyProgress& progress = dialog.BusyProgress();
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(const_cast<CBusyProgress*>(&progress));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    EXPECT_TRUE(bar->state().invisible);
    EXPECT_EQ(bar->parent()->object(), &dialog.Display());

    Type("29999999");
    announcements.clear();
    Type("!");
    ASSERT_TRUE(dialog.Controller().IsJobRunning());
    EXPECT_FALSE(bar->state().invisible);
    EXPECT_TRUE(bar->text(QAccessible::Name).startsWith("0.0 s elapsed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Display().BusyShare().has_value(); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), *dialog.Display().BusyText());
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 100);
    const int percent = bar->valueInterface()->currentValue().toInt();
    EXPECT_EQ(percent, static_cast<int>(*dialog.Display().BusyShare() * 100));
    const auto told = [&](QAccessible::Event type) {
        return std::count_if(announcements.begin(), announcements.end(), [&](const auto& a) {
            return a.object == &progress && a.type == type;
        });
    };
    EXPECT_GT(told(QAccessible::NameChanged), 1);
    EXPECT_GT(told(QAccessible::ValueChanged), 0);

    Key(Qt::Key_Escape);
    EXPECT_TRUE(bar->state().invisible);
    // The focus went from the key to the window, which names the busy state in its title, and
    // back; never to the status line.
    QList<QObject*> focused;
    for (const Announcement& announcement : announcements) {
        if (announcement.type == QAccessible::Focus) {
            focused.push_back(announcement.object);
        }
    }
    EXPECT_EQ(focused, (QList<QObject*>{dialog.Item(calc::IDC_FACTORIAL), &dialog,
                                        dialog.Item(calc::IDC_FACTORIAL)}));
}

}  // namespace
}  // namespace ui
