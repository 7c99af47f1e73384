// What a screen reader gets from the window through the system's events and the display's
// window text: a change of the display is announced, and the focus is where it was.

#include <vector>

#include "tests/win32/win32_window.h"

namespace winui {
namespace {

// The value and name change events of the display, with the reading right after each, as a
// screen reader using the system's proxies would get them (an out-of-context hook, whose events
// come as messages to this thread).
class Win32Announcements : public Win32WindowTest {
protected:
    struct Event {
        DWORD kind;
        std::string reading;
        bool operator==(const Event&) const = default;
    };

    void SetUp() override {
        Win32WindowTest::SetUp();
        s_pTest = this;
        m_hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                 OnEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(m_hook, nullptr);
    }
    void TearDown() override {
        UnhookWinEvent(m_hook);
        s_pTest = nullptr;
        Win32WindowTest::TearDown();
    }

    std::vector<Event> TakeEvents() {
        RunFor(100);
        return std::exchange(m_events, {});
    }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child,
                                 DWORD, DWORD) {
        if (s_pTest != nullptr && window == s_pTest->dialog.Display().Window() &&
            object == OBJID_CLIENT && child == CHILDID_SELF) {
            s_pTest->m_events.push_back({kind, WindowText(window)});
        }
    }

    static inline Win32Announcements* s_pTest = nullptr;
    HWINEVENTHOOK m_hook = nullptr;
    std::vector<Event> m_events;
};

TEST_F(Win32Announcements, ResultAndKeysAreAnnouncedAndTheFocusComesBack) {
    Type("5+3");
    TakeEvents();
    Type("=");
    ASSERT_TRUE(WaitForJob());
    const std::vector<Event> result{{EVENT_OBJECT_VALUECHANGE, "8."},
                                    {EVENT_OBJECT_NAMECHANGE, "8."}};
    EXPECT_EQ(TakeEvents(), result);
    // The key that started the job has the focus again, not the status line.
    EXPECT_EQ(GetFocus(), dialog.Item(calc::IDC_EQUALS));
    Type("7");
    const std::vector<Event> typed{{EVENT_OBJECT_VALUECHANGE, "7."},
                                   {EVENT_OBJECT_NAMECHANGE, "7."}};
    EXPECT_EQ(TakeEvents(), typed);
}

TEST_F(Win32Announcements, LongResultIsReadWithItsDigitCountFirst) {
    Type("3000!");
    ASSERT_TRUE(WaitForJob());
    const std::vector<Event> events = TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().reading.starts_with("9,131 digits: 41493596"))
        << events.back().reading;
}

}  // namespace
}  // namespace winui
