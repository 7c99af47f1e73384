#include "calc/history.h"

#include <algorithm>

namespace calc {
namespace {

// A preview shows this many characters at either end.
constexpr std::size_t kPreviewEnd = 12;

}  // namespace

CHistoryNumber::CHistoryNumber(std::string_view text, bool keepWhole)
    : m_nLength(static_cast<std::int64_t>(text.size())), m_bWhole(keepWhole) {
    CDigitTally tally;
    tally.Reset(text);
    m_count = tally.Count();
    if (text.size() > 2 * kPreviewEnd + 1) {
        m_strHead = text.substr(0, kPreviewEnd);
        m_strTail = text.substr(text.size() - kPreviewEnd);
    }
    if (keepWhole || m_strHead.empty()) {
        m_strText = text;
        m_bWhole = true;
    }
}

std::string CHistoryNumber::Preview() const {
    if (m_strHead.empty()) {
        return m_strText;
    }
    return m_strHead + "\u2026" + m_strTail + " (" + DigitCountText(m_count) + ")";
}

void CHistoryNumber::DropWhole() {
    if (!m_strHead.empty()) {
        m_strText = std::string();
        m_bWhole = false;
    }
}

std::size_t HistoryEntry::HeldBytes() const {
    return sizeof(HistoryEntry) + left.HeldChars() + right.HeldChars() + result.HeldChars();
}

std::string HistoryEntry::Line() const {
    const auto shown = [](const CHistoryNumber& number) {
        return number.IsWhole() ? number.Text() : number.Preview();
    };
    std::string line = shown(left) + " " + operatorText;
    if (!right.IsEmpty()) {
        line += " " + shown(right);
    }
    return line + " = " + shown(result);
}

bool CHistory::FitsWhole(std::int64_t length) const {
    return length >= 0 && static_cast<std::size_t>(length) <= m_nBound;
}

void CHistory::Add(HistoryEntry entry) {
    // An entry that alone would pass the bound keeps its longest numbers as previews.
    CHistoryNumber* numbers[] = {&entry.left, &entry.right, &entry.result};
    std::sort(std::begin(numbers), std::end(numbers),
              [](const auto* a, const auto* b) { return a->Length() > b->Length(); });
    for (CHistoryNumber* number : numbers) {
        if (entry.HeldBytes() <= m_nBound) {
            break;
        }
        number->DropWhole();
    }
    const std::size_t held = entry.HeldBytes();
    while (!m_entries.empty() && m_nHeld + held > m_nBound) {
        m_nHeld -= m_entries.front().HeldBytes();
        m_entries.pop_front();
        ++m_nDropped;
    }
    m_nHeld += held;
    m_entries.push_back(std::move(entry));
}

std::string CHistory::DroppedLine() const {
    if (m_nDropped == 0) {
        return {};
    }
    const std::string bound = m_nBound % (1 << 20) == 0 ? GroupThousands(m_nBound >> 20) + " MB"
                                                        : GroupThousands(m_nBound) + " bytes";
    return GroupThousands(m_nDropped) +
           (m_nDropped == 1 ? " oldest entry was" : " oldest entries were") +
           " dropped to keep the history within " + bound + ".";
}

}  // namespace calc
