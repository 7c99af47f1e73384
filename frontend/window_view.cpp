/*
 * Routes warnings, beeps and busy changes to a hook when one is set, and counts nested wait
 * periods so that the cursor changes only at the outermost ones.
 */
#include "frontend/window_view.h"

#include <utility>

namespace frontend {

CWindowView::~CWindowView() {
    // A view that goes while busy must not leave the wait cursor behind.
    if (m_nWaitCursor > 0) {
        m_showWaitCursor(false);
    }
}

calc::SharedText CWindowView::ShareDisplayText() const {
    std::shared_ptr<const std::string> text = m_display.ShareText();
    // The view is taken before the move empties text; it points into the string that the moved
    // pointer shares.
    const std::string_view view(*text);
    return {std::move(text), view};
}

void CWindowView::Beep() {
    if (m_beepHook) {
        m_beepHook();
    } else {
        SystemBeep();
    }
}

void CWindowView::ShowWarning(std::string_view text, std::string_view caption) {
    if (m_warningHook) {
        m_warningHook(text, caption);
    } else {
        SystemWarning(text, caption);
    }
}

void CWindowView::BeginWaitCursor() {
    if (m_nWaitCursor++ == 0) {
        m_showWaitCursor(true);
    }
}

void CWindowView::EndWaitCursor() {
    if (m_nWaitCursor > 0 && --m_nWaitCursor == 0) {
        m_showWaitCursor(false);
    }
}

void CWindowView::BusyChanged(bool busy) {
    if (m_busyHook) {
        m_busyHook(busy);
    }
}

}  // namespace frontend
