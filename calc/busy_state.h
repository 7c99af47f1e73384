#pragma once
// The busy state every computation shows while it runs: wait cursor, a title suffix, the status
// line's abort hint, "(working...)" beside "Last operation:", the keypad disabled, and the time
// the busy period took afterwards ("%f secs").

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calc/keypad.h"
#include "calc/stopwatch.h"
#include "calc/view.h"

namespace calc {

// The controls disabled while busy, in the order they are disabled and enabled again.
inline constexpr auto BUSY_CONTROLS = [] {
    std::array<int, keypad_detail::BusyCount()> ids{};
    std::size_t next = 0;
    for (const KeypadControl& control : KEYPAD) {
        if (control.busyDisables) {
            ids[next++] = control.id;
        }
    }
    return ids;
}();

inline constexpr std::string_view BUSY_TITLE_SUFFIX = " - Working [hit ESC to abort]";
inline constexpr std::string_view BUSY_STATUS_TEXT = "If this takes too long, hit ESC to abort.";
inline constexpr std::string_view BUSY_LAST_OP_TEXT = "(working...)";

// The elapsed time as "%f secs" writes it in the C locale ("0.000150 secs"), into out.
inline constexpr std::size_t ELAPSED_TIME_TEXT_SIZE = 64;
std::string_view FormatElapsedTime(double seconds, std::span<char, ELAPSED_TIME_TEXT_SIZE> out);

class CBusyState {
public:
    explicit CBusyState(IView& view) : m_view(view) {}

    // Appends VERSION_TEXT to the window title and BUILD_DATE_TEXT to the status line, and
    // keeps both texts (read back from the view) to restore after each busy period.
    void Initialize();

    // Enters (true) or leaves (false) the busy state; a call that would not change the state
    // does nothing, so the wait cursor stays balanced.
    void SetBusy(bool busy);
    void EnableKeypad(bool enabled);
    void ShowElapsedTime();
    bool IsBusy() const { return m_bBusy; }
    // The time so far of the running busy period; 0 when not busy.
    double RunningSeconds() const { return m_bBusy ? m_stopwatch.RunningSeconds() : 0.0; }

private:
    IView& m_view;
    std::string m_strTitle;
    std::string m_strStatusText;
    CStopwatch m_stopwatch;
    bool m_bBusy = false;
};

}  // namespace calc
