/*
 * Checks CWindowView through a recording subclass: nested wait cursors switch the cursor only at
 * the outermost Begin and End, and an installed hook replaces the system's box or beep. Toolkit
 * calls land in the fixture's list as words, so one comparison covers both their order and their
 * number. The list outlives each view, which lets a test read what destruction recorded.
 */
#include "frontend/window_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

struct NoSurface : IDisplaySurface {
    void DisplayTextChanged(std::optional<std::int64_t>) override {}
    void DisplayViewChanged() override {}
    void DisplayBusyReadoutChanged() override {}
};

// A window whose toolkit calls are recorded: "beep", "box", "wait" and "arrow".
class CRecordingView : public CWindowView {
public:
    // The callback captures the caller's list rather than m_calls, so it still works while the
    // base class is destroyed, when this class's own members are already gone.
    CRecordingView(CDisplayModel& display, std::vector<std::string>& calls)
        : CWindowView(display, [&calls](bool shown) { calls.push_back(shown ? "wait" : "arrow"); }),
          m_calls(calls) {}

    std::string ItemText(int) const override { return {}; }
    void SetItemText(int, std::string_view) override {}
    void EnableItem(int, bool) override {}
    void FocusItem(int) override {}
    std::string Title() const override { return {}; }
    void SetTitle(std::string_view) override {}

private:
    void SystemBeep() override { m_calls.push_back("beep"); }
    void SystemWarning(std::string_view, std::string_view) override { m_calls.push_back("box"); }

    std::vector<std::string>& m_calls;
};

using Calls = std::vector<std::string>;

struct WindowViewTest : ::testing::Test {
    NoSurface surface;
    CDisplayModel display{surface};
    Calls calls;
};

TEST_F(WindowViewTest, TheWaitCursorShowsFromTheFirstBeginToTheLastEnd) {
    {
        CRecordingView view(display, calls);
        view.EndWaitCursor();  // without a Begin: nothing
        view.BeginWaitCursor();
        view.BeginWaitCursor();
        // Two Begins less one End leave one open, so the cursor stays; the stray End above must
        // not have counted as minus one.
        view.EndWaitCursor();
        EXPECT_TRUE(view.IsWaitCursorShown());
        view.EndWaitCursor();
        EXPECT_FALSE(view.IsWaitCursorShown());
        EXPECT_EQ(calls, (Calls{"wait", "arrow"}));

        // Left open, so that the closing brace destroys a busy view, which must bring the arrow
        // back itself.
        view.BeginWaitCursor();
    }
    EXPECT_EQ(calls, (Calls{"wait", "arrow", "wait", "arrow"})) << "a view gone while busy";
}

TEST_F(WindowViewTest, HooksTakeTheBoxAndTheBeepUntilCleared) {
    CRecordingView view(display, calls);
    int hooked = 0;
    view.SetWarningHook([&](std::string_view text, std::string_view caption) {
        EXPECT_EQ(text, "Too big");
        EXPECT_EQ(caption, "Error");
        ++hooked;
    });
    view.SetBeepHook([&] { ++hooked; });
    view.ShowWarning("Too big", "Error");
    view.Beep();
    EXPECT_EQ(hooked, 2);
    // An empty list shows that the hooks ran instead of the system calls, not besides them.
    EXPECT_EQ(calls, Calls{});

    view.SetWarningHook({});
    view.SetBeepHook({});
    view.ShowWarning("Too big", "Error");
    view.Beep();
    EXPECT_EQ(calls, (Calls{"box", "beep"}));
}

}  // namespace
}  // namespace frontend
