#include "calc/busy_state.h"

#include <cstdio>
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
    m_bBusy = busy;
    if (busy) {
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
        m_view.FocusItem(IDC_STATUS_LINE);
        EnableKeypad(true);
        m_view.SetTitle(m_strTitle);
        m_view.EndWaitCursor();
    }
}

void CBusyState::EnableKeypad(bool enabled) {
    for (const int id : BUSY_CONTROLS) {
        m_view.EnableItem(id, enabled);
    }
}

void CBusyState::ShowElapsedTime() {
    char text[64];
    std::snprintf(text, sizeof text, "%f secs", m_stopwatch.ElapsedSeconds());
    m_view.SetItemText(IDC_LAST_OP_VALUE, text);
}

}  // namespace calc
