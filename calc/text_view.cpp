#include "calc/text_view.h"

#include <algorithm>
#include <utility>

namespace calc {

std::string CTextView::DisplayText() const {
    return m_buffer.substr(m_nStart);
}

std::int64_t CTextView::DisplayTextLength() const {
    return static_cast<std::int64_t>(m_buffer.size() - m_nStart);
}

void CTextView::SetDisplayText(std::string text) {
    m_buffer = std::move(text);
    m_nStart = 0;
    m_nSelStart = m_nSelEnd = 0;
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
    m_nSelStart = std::min(start, end);
    m_nSelEnd = std::max(start, end);
}

void CTextView::ReplaceDisplaySelection(std::string_view text) {
    const auto removed = static_cast<std::size_t>(m_nSelEnd - m_nSelStart);
    const auto at = m_nStart + static_cast<std::size_t>(m_nSelStart);
    if (m_nSelStart == 0 && text.size() <= m_nStart + removed) {
        // At the front: use the room before the text instead of moving it.
        m_nStart = m_nStart + removed - text.size();
        std::copy(text.begin(), text.end(),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_nStart));
    } else if (m_nSelStart == 0 && removed == 0) {
        // No room left at the front: make some, in proportion to the text, so that a run of
        // insertions at the front stays linear overall.
        const std::size_t room = text.size() + (m_buffer.size() - m_nStart) / 2 + 16;
        std::string grown(room, '\0');
        grown.append(m_buffer, m_nStart);
        m_buffer = std::move(grown);
        m_nStart = room - text.size();
        std::copy(text.begin(), text.end(),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_nStart));
    } else {
        m_buffer.replace(at, removed, text);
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
    return std::exchange(m_events, {});
}

}  // namespace calc
