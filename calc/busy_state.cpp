#include "calc/busy_state.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "calc/constants.h"

namespace calc {

void CBusyState::Initialize() {
    m_view.SetTitle(m_view.Title() + std::string(VERSION_TEXT));
    m_strTitle = m_view.Title();
    m_view.SetItemText(IDC_STATUS_LINE,
                       m_view.ItemText(IDC_STATUS_LINE) + std::string(BUILD_DATE_TEXT));
    m_strStatusText = m_view.ItemText(IDC_STATUS_LINE);
}

void CBusyState::SetBusy(bool busy) {
    if (busy == m_bBusy) {
        return;
    }
    // Busy from the first change on, and until the last change of leaving is done: a call that
    // fails half-way (for want of memory) leaves the state that a repeated SetBusy(false) ends.
    if (busy) {
        m_bBusy = true;
        m_view.BeginWaitCursor();
        m_view.SetTitle(m_strTitle + std::string(BUSY_TITLE_SUFFIX));
        EnableKeypad(false);
        m_view.SetItemText(IDC_STATUS_LINE, BUSY_STATUS_TEXT);
        m_view.SetItemText(IDC_LAST_OP_VALUE, BUSY_LAST_OP_TEXT);
        m_stopwatch.Reset();
        m_stopwatch.Start();
        m_view.BusyChanged(true);
    } else {
        m_view.BusyChanged(false);
        m_stopwatch.Stop();
        ShowElapsedTime();
        m_view.SetItemText(IDC_STATUS_LINE, m_strStatusText);
        EnableKeypad(true);
        // Once the keypad is back, so that the focus can return to the key that began the job.
        m_view.RestoreFocusAfterBusy();
        m_view.SetTitle(m_strTitle);
        m_view.EndWaitCursor();
        m_bBusy = false;
    }
}

void CBusyState::EnableKeypad(bool enabled) {
    for (const int id : BUSY_CONTROLS) {
        m_view.EnableItem(id, enabled);
    }
}

void CBusyState::ShowElapsedTime() {
    char text[ELAPSED_TIME_TEXT_SIZE];
    m_view.SetItemText(IDC_LAST_OP_VALUE, FormatElapsedTime(m_stopwatch.ElapsedSeconds(), text));
}

std::string_view FormatElapsedTime(double seconds, std::span<char, ELAPSED_TIME_TEXT_SIZE> out) {
    // As printf's "%f secs" in the C locale, whatever locale the program runs in.
    constexpr std::string_view suffix = " secs";
    const auto [end, error] = std::to_chars(out.data(), out.data() + out.size() - suffix.size(),
                                            seconds, std::chars_format::fixed, 6);
    if (error != std::errc()) {
        return "inf secs";  // beyond any stopwatch reading
    }
    std::copy(suffix.begin(), suffix.end(), end);
    return {out.data(), static_cast<std::size_t>(end - out.data()) + suffix.size()};
}

}  // namespace calc
