// Start-up texts, and the busy state as the window sees it: its texts and enabled states in
// order, the elapsed time afterwards, and ESC during a job.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "calc/busy_state.h"
#include "calc/calculator.h"
#include "calc/control_ids.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using calc::BUSY_CONTROLS;

// A text view that also records every change the window would show, in order.
class CRecordingView : public calc::CTextView {
public:
    // One line per call, such as "item 1036 (working...)". Tests clear the list before a step, so
    // that a comparison sees only what that step caused.
    std::vector<std::string> changes;

    void SetItemText(int id, std::string_view text) override {
        // The base class still does the work in each override, so ItemText, Title, IsItemEnabled
        // and WaitCursorDepth answer as they would for a plain text view.
        CTextView::SetItemText(id, text);
        changes.push_back("item " + std::to_string(id) + " " + std::string(text));
    }
    void EnableItem(int id, bool enabled) override {
        CTextView::EnableItem(id, enabled);
        changes.push_back((enabled ? "enable " : "disable ") + std::to_string(id));
    }
    void SetTitle(std::string_view title) override {
        CTextView::SetTitle(title);
        changes.push_back("title " + std::string(title));
    }
    void FocusItem(int id) override {
        CTextView::FocusItem(id);
        changes.push_back("focus " + std::to_string(id));
    }
    void BeginWaitCursor() override {
        CTextView::BeginWaitCursor();
        changes.push_back("wait cursor");
    }
    void EndWaitCursor() override {
        CTextView::EndWaitCursor();
        changes.push_back("end wait cursor");
    }
    void SetDisplayText(std::string text) override {
        // Recorded before the base call, because the text is moved away in the next statement and
        // could no longer be read.
        changes.push_back("display " + text);
        CTextView::SetDisplayText(std::move(text));
    }
    // The controller may hand over a display text either way, so both overloads record the same
    // "display " line. The pointer must not be null, since its text is read here.
    void SetDisplayText(std::shared_ptr<std::string> text) override {
        changes.push_back("display " + *text);
        CTextView::SetDisplayText(std::move(text));
    }
};

class BusyState : public testing::Test {
protected:
    // The title and status line need their opening texts before Initialize, which appends to them:
    // "Quillaro v" becomes "Quillaro v1.04a". Clearing the record afterwards lets each test start
    // from an empty list.
    BusyState() {
        view.SetTitle("Quillaro v");
        view.SetItemText(calc::IDC_STATUS_LINE, "Contact  -  ");
        controller.Initialize();
        view.changes.clear();
    }

    // Sends the commands one after another without waiting for a job, so a command after "="
    // reaches a controller that may still be busy. Call Drain in between when the result is
    // needed.
    void Type(std::initializer_list<int> ids) {
        for (const int id : ids) {
            controller.OnCommand(id);
        }
    }

    // Runs what the job posts to the dispatcher until the controller reports that no job is left.
    // There is no limit on the number of rounds, so a job that never ends would hang the test.
    void Drain() {
        while (controller.IsJobRunning()) {
            dispatcher.WaitAndRun(100);
        }
    }

    // What entering (true) or leaving (false) the busy state shows, in order; the elapsed
    // time is written as "secs".
    static std::vector<std::string> BusyChanges(bool busy) {
        std::vector<std::string> changes;
        const std::string title = "title Quillaro v1.04a";
        const auto keypad = [&](const char* verb) {
            for (const int id : BUSY_CONTROLS) {
                changes.push_back(verb + std::to_string(id));
            }
        };
        if (busy) {
            changes = {"wait cursor", title + " - Working [hit ESC to abort]"};
            keypad("disable ");
            changes.push_back("item 1037 If this takes too long, hit ESC to abort.");
            changes.push_back("item 1036 (working...)");
        } else {
            changes = {"item 1036 secs", "item 1037 Contact  -  Mar 15 2005"};
            keypad("enable ");
            changes.push_back("focus 1037");
            changes.push_back(title);
            changes.push_back("end wait cursor");
        }
        return changes;
    }

    // The recorded changes with each "%f secs" time replaced by "secs".
    std::vector<std::string> Changes() const {
        std::vector<std::string> changes = view.changes;
        for (std::string& change : changes) {
            // The pattern is anchored at both ends and asks for six decimals: "item 1036 0.000150
            // secs" becomes "item 1036 secs", while "item 1036 (working...)" or a badly written
            // time stays as it is and fails the comparison.
            change = std::regex_replace(change, std::regex("^item 1036 [0-9]+\\.[0-9]{6} secs$"),
                                        "item 1036 secs");
        }
        return changes;
    }

    CRecordingView view;
    calc::CQueueDispatcher dispatcher;
    // Declared after the view and the dispatcher, because members are built in this order and
    // destroyed in reverse: both exist for as long as the controller does.
    calc::CCalculatorController controller{view, dispatcher};
};

TEST_F(BusyState, StartUpAppendsVersionAndDateAndShowsZero) {
    // Uses its own view, queue and controller, so the opening texts and what Initialize makes of
    // them stand side by side in the test.
    CRecordingView fresh;
    fresh.SetTitle("Quillaro v");
    fresh.SetItemText(calc::IDC_STATUS_LINE, "Contact  -  ");
    calc::CQueueDispatcher queue;
    calc::CCalculatorController started(fresh, queue);
    started.Initialize();
    EXPECT_EQ(fresh.Title(), "Quillaro v1.04a");
    EXPECT_EQ(fresh.ItemText(calc::IDC_STATUS_LINE), "Contact  -  Mar 15 2005");
    EXPECT_EQ(fresh.ItemText(calc::IDC_PRECISION), "50");
    EXPECT_EQ(fresh.ItemText(calc::IDC_LAST_OP_VALUE), "");
    EXPECT_EQ(fresh.DisplayText(), "0.");
    EXPECT_EQ(started.PendingOp(), 0);
    EXPECT_TRUE(started.IsNewEntry());
}

TEST_F(BusyState, EvaluationShowsTheBusyTextsInOrder) {
    Type({calc::IDC_DIGIT5, calc::IDC_ADD, calc::IDC_DIGIT3});
    // Typing the operands changes the display too; without this the comparison would begin with
    // those lines.
    view.changes.clear();
    Type({calc::IDC_EQUALS});
    // "=" returns with the job still pending, so only the entering half has been recorded at this
    // point.
    EXPECT_EQ(Changes(), BusyChanges(true));
    view.changes.clear();
    Drain();
    // The busy state is left before the result is written, since leaving it can fail too.
    std::vector<std::string> expected = BusyChanges(false);
    expected.push_back("display 8.");
    EXPECT_EQ(Changes(), expected);
    // Zero means that each wait cursor begun was also ended.
    EXPECT_EQ(view.WaitCursorDepth(), 0);
}

TEST_F(BusyState, ConstantIsTimedInsideTheBusyState) {
    // No Drain is needed: the constant is finished within the command itself, so entering, leaving
    // and the display text are all recorded when Type returns.
    Type({calc::IDC_PI});
    std::vector<std::string> expected = BusyChanges(true);
    for (const std::string& change : BusyChanges(false)) {
        expected.push_back(change);
    }
    // The digits are taken from the view itself, since only the place of the display line in the
    // order matters here.
    expected.push_back("display " + view.DisplayText());
    EXPECT_EQ(Changes(), expected);
}

TEST_F(BusyState, TruncateAndRefusalsRunAsJobsAndShowTheirBoxWhenNoLongerBusy) {
    Type({calc::IDC_DIGIT2, calc::IDC_POINT, calc::IDC_DIGIT5});
    view.changes.clear();
    Type({calc::IDC_TRUNC});
    EXPECT_TRUE(controller.IsJobRunning());
    EXPECT_EQ(Changes(), BusyChanges(true));
    Drain();
    EXPECT_EQ(view.DisplayText(), "2.");

    // Goes on from the "2." on the display, so the job is asked for 2 ^ .5, which is refused.
    Type({calc::IDC_POWER, calc::IDC_POINT, calc::IDC_DIGIT5, calc::IDC_EQUALS});
    // Discards events up to now. The box must therefore appear during Drain, or the list below
    // would be empty.
    view.TakeEvents();
    Drain();
    EXPECT_EQ(view.TakeEvents(),
              (std::vector<calc::CTextView::Event>{{calc::CTextView::Event::WARNING,
                                                    "Powers to rational exponents cannot be "
                                                    "calculated",
                                                    "Cannot Compute"}}));
    EXPECT_TRUE(view.IsItemEnabled(calc::IDC_EQUALS));
    EXPECT_EQ(view.DisplayText(), "0.");
}

TEST_F(BusyState, EscDuringAJobAbandonsItAndRestoresEverything) {
    Type({calc::IDC_DIGIT5, calc::IDC_ADD, calc::IDC_DIGIT3, calc::IDC_EQUALS});
    ASSERT_TRUE(controller.IsJobRunning());
    for (const int id : BUSY_CONTROLS) {
        EXPECT_FALSE(view.IsItemEnabled(id)) << id;
    }
    // A second "=" while the job runs starts nothing.
    Type({calc::IDC_EQUALS});
    // The reset takes effect before it returns: the checks below run without draining the
    // dispatcher first.
    controller.OnReset();
    EXPECT_FALSE(controller.IsJobRunning());
    for (const int id : BUSY_CONTROLS) {
        EXPECT_TRUE(view.IsItemEnabled(id)) << id;
    }
    EXPECT_EQ(view.Title(), "Quillaro v1.04a");
    EXPECT_EQ(view.ItemText(calc::IDC_STATUS_LINE), "Contact  -  Mar 15 2005");
    EXPECT_TRUE(std::regex_match(view.ItemText(calc::IDC_LAST_OP_VALUE),
                                 std::regex("[0-9]+\\.[0-9]{6} secs")));
    EXPECT_EQ(view.WaitCursorDepth(), 0);
    // The abandoned result never arrives.
    dispatcher.WaitAndRun(200);
    EXPECT_EQ(view.DisplayText(), "0.");
    EXPECT_EQ(controller.PendingOp(), 0);
    // And the calculator works on.
    Type({calc::IDC_DIGIT2, calc::IDC_MULTIPLY, calc::IDC_DIGIT4, calc::IDC_EQUALS});
    Drain();
    EXPECT_EQ(view.DisplayText(), "8.");
}

}  // namespace

namespace {

TEST(ElapsedTime, IsWrittenAsPrintfWritesItInTheCLocale) {
    // The cases around half a millionth show the rounding to six decimals: 0.0000004999 goes down
    // to 0.000000 and 0.0000005001 goes up to 0.000001.
    const std::pair<double, std::string_view> cases[] = {
        {0.0, "0.000000 secs"},          {0.00015, "0.000150 secs"},
        {1.5, "1.500000 secs"},          {0.0000004999, "0.000000 secs"},
        {0.0000005001, "0.000001 secs"}, {123456.7890123, "123456.789012 secs"},
    };
    for (const auto& [seconds, text] : cases) {
        char buffer[calc::ELAPSED_TIME_TEXT_SIZE];
        EXPECT_EQ(calc::FormatElapsedTime(seconds, buffer), text) << seconds;
    }
}

// Switches the C library to a German locale, by its POSIX name or by its Windows name, and says
// why not where it cannot. Where the system has none installed, glibc's localedef builds one
// into a temporary folder (LOCPATH), so that the test runs on every machine rather than only
// where someone generated the locale.
std::string SetGermanLocale() {
    const auto set = [] {
        const char* const names[] = {"de_DE.UTF-8", "German_Germany.1252"};
        return std::any_of(std::begin(names), std::end(names), [](const char* name) {
            return std::setlocale(LC_ALL, name) != nullptr;
        });
    };
    if (set()) {
        return "";
    }
#ifdef _WIN32
    return "Windows knows no German locale";
#else
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillaro-locale-" + std::to_string(getpid()));
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    std::filesystem::create_directories(folder);
    // localedef reports warnings about the system's sources with status 1 and still writes.
    const int status = std::system(command.c_str());
    setenv("LOCPATH", folder.c_str(), 1);
    const bool ok = set();
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    return ok ? ""
              : "no German locale, and localedef made none (status " + std::to_string(status) +
                    "; it needs the locale sources, Debian's package locales)";
#endif
}

TEST(ElapsedTime, KeepsItsPointUnderALocaleWithADecimalComma) {
    // The window's toolkit switches the C library to the user's locale at start-up.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const std::string failure = SetGermanLocale();
    ASSERT_EQ(failure, "");
    calc::CTextView view;
    calc::CQueueDispatcher dispatcher;
    calc::CCalculatorController controller(view, dispatcher);
    controller.Initialize();
    controller.OnPi();
    const std::string shown = view.ItemText(calc::IDC_LAST_OP_VALUE);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(std::regex_match(shown, std::regex("[0-9]+\\.[0-9]{6} secs"))) << shown;
}

}  // namespace
