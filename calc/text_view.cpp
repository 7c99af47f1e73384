#include "calc/text_view.h"

#include <algorithm>
#include <utility>

#include "calc/sole_owner.h"

namespace calc {

std::string CTextView::DisplayText() const {
    return m_pBuffer->substr(m_nStart);
}

char CTextView::DisplayCharAt(std::int64_t index) const {
    return (*m_pBuffer)[m_nStart + static_cast<std::size_t>(index)];
}

std::int64_t CTextView::DisplayTextLength() const {
    return static_cast<std::int64_t>(m_pBuffer->size() - m_nStart);
}

SharedText CTextView::ShareDisplayText() const {
    return {m_pBuffer, std::string_view(*m_pBuffer).substr(m_nStart)};
}

void CTextView::SetDisplayText(std::string text) {
    if (IsSoleOwner(m_pBuffer)) {
        // Swapped rather than assigned, which allocates nothing either: assigning a short text
        // would keep the old text's buffer, however long, and whoever shares the display next
        // would keep it alive with the short one.
        m_pBuffer->swap(text);
    } else {
        m_pBuffer = std::make_shared<std::string>(std::move(text));
    }
    m_nStart = 0;
    m_nSelStart = m_nSelEnd = 0;
}

void CTextView::SetDisplayText(std::shared_ptr<std::string> text) {
    m_pBuffer = std::move(text);
    m_nStart = 0;
    m_nSelStart = m_nSelEnd = 0;
}

std::string& CTextView::OwnBuffer() {
    if (!IsSoleOwner(m_pBuffer)) {
        // Copies the room before the text too, so m_nStart and the selection stay valid for the
        // new buffer.
        m_pBuffer = std::make_shared<std::string>(*m_pBuffer);
    }
    return *m_pBuffer;
}

void CTextView::SelectDisplay(std::int64_t start, std::int64_t end) {
    const std::int64_t length = DisplayTextLength();
    if (start < 0) {
        m_nSelStart = m_nSelEnd;
        return;
    }
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::min(start, length);
    // Put in order because ReplaceDisplaySelection uses the difference as a length: (5, 2) on ten
    // characters is kept as 2 and 5.
    m_nSelStart = std::min(start, end);
    m_nSelEnd = std::max(start, end);
}

void CTextView::ReplaceDisplaySelection(std::string_view text) {
    std::string& buffer = OwnBuffer();
    const auto removed = static_cast<std::size_t>(m_nSelEnd - m_nSelStart);
    const auto at = m_nStart + static_cast<std::size_t>(m_nSelStart);
    // With m_nStart 10, two characters selected and five inserted, m_nStart becomes 7: the new
    // text fills 7 to 11 and the rest still begins at 12.
    if (m_nSelStart == 0 && text.size() <= m_nStart + removed) {
        // At the front: use the room before the text instead of moving it.
        m_nStart = m_nStart + removed - text.size();
        std::copy(text.begin(), text.end(), buffer.begin() + static_cast<std::ptrdiff_t>(m_nStart));
    } else if (m_nSelStart == 0 && removed == 0) {
        // No room left at the front: make some, in proportion to the text, so that a run of
        // insertions at the front stays linear overall.
        const std::size_t room = text.size() + (buffer.size() - m_nStart) / 2 + 16;
        // Built apart from the buffer, so a failed allocation leaves the text as it was. One
        // character put before 100 gives a room of 67, of which 66 stay free.
        std::string grown(room, '\0');
        grown.append(buffer, m_nStart);
        buffer = std::move(grown);
        m_nStart = room - text.size();
        std::copy(text.begin(), text.end(), buffer.begin() + static_cast<std::ptrdiff_t>(m_nStart));
    } else {
        buffer.replace(at, removed, text);
    }
    m_nSelStart += static_cast<std::int64_t>(text.size());
    m_nSelEnd = m_nSelStart;
}

std::string CTextView::ItemText(int id) const {
    const auto it = m_items.find(id);
    return it == m_items.end() ? std::string() : it->second;
}

void CTextView::SetItemText(int id, std::string_view text) {
    m_items[id] = text;
}

void CTextView::EnableItem(int id, bool enabled) {
    m_enabled[id] = enabled;
}

bool CTextView::IsItemEnabled(int id) const {
    const auto it = m_enabled.find(id);
    return it == m_enabled.end() || it->second;
}

void CTextView::Beep() {
    m_events.push_back({Event::BEEP, {}, {}});
}

void CTextView::ShowWarning(std::string_view text, std::string_view caption) {
    m_events.push_back({Event::WARNING, std::string(text), std::string(caption)});
}

std::vector<CTextView::Event> CTextView::TakeEvents() {
    // Leaves an empty log behind, so an event is handed out once.
    return std::exchange(m_events, {});
}

}  // namespace calc
