#include "calc/history.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace calc {
namespace {

// A preview shows this many characters at either end.
constexpr std::size_t kPreviewEnd = 12;

// The view is taken from the shared string, not from the argument, so it outlives the caller's
// text and the move of owner.
SharedText CopyOf(std::string_view text) {
    auto owner = std::make_shared<const std::string>(text);
    const std::string_view view(*owner);
    return {std::move(owner), view};
}

// The memory a held text keeps alive: its buffer, which edits and reuse may have left far longer
// than its characters; its characters when they fit in the string itself.
std::size_t BufferBytes(const std::string& text) {
    static const std::size_t kInlineCapacity = std::string().capacity();
    return text.capacity() > kInlineCapacity ? text.capacity() : text.size();
}

// A text in a buffer this much longer than it is kept as a copy, not shared: a short number on a
// display buffer that once held a long result would keep the whole buffer alive. Buffers grown by
// doubling stay below it.
bool WastesItsBuffer(const SharedText& text) {
    constexpr std::size_t kSlack = 64;
    return BufferBytes(*text.owner) > 2 * text.text.size() + kSlack;
}

}  // namespace

CHistoryNumber::CHistoryNumber(SharedText text, DigitCount count, bool keepWhole)
    : m_nLength(static_cast<std::int64_t>(text.text.size())), m_count(count), m_bWhole(true) {
    if (text.text.size() > 2 * kPreviewEnd + 1) {
        m_strHead = text.text.substr(0, kPreviewEnd);
        m_strTail = text.text.substr(text.text.size() - kPreviewEnd);
    }
    m_text = std::move(text);
    if (!keepWhole) {
        DropWhole();
    }
    if (m_text.owner && WastesItsBuffer(m_text)) {
        m_text = CopyOf(m_text.text);
    }
}

CHistoryNumber::CHistoryNumber(NumberPreview preview)
    : m_strHead(std::move(preview.head)),
      m_strTail(std::move(preview.tail)),
      m_nLength(preview.length),
      m_count(preview.count) {}

CHistoryNumber::CHistoryNumber(SharedText text, bool keepWhole)
    : CHistoryNumber(text, CountDigits(text.text), keepWhole) {}

CHistoryNumber::CHistoryNumber(std::string_view text, bool keepWhole)
    : CHistoryNumber(CopyOf(text), keepWhole) {}

std::string CHistoryNumber::Preview() const {
    if (m_strHead.empty()) {
        return std::string(m_text.text);
    }
    return m_strHead + "\u2026" + m_strTail + " (" + DigitCountText(m_count) + ")";
}

std::string CHistoryNumber::PreviewReason() const {
    return m_bWhole ? std::string() : "too large to keep whole: " + DigitCountText(m_count);
}

bool CHistoryNumber::MayBe(std::string_view text) const {
    if (m_bWhole) {
        return text == m_text.text;
    }
    return static_cast<std::int64_t>(text.size()) == m_nLength && text.starts_with(m_strHead) &&
           text.ends_with(m_strTail);
}

// Does nothing to a short number, so one made with keepWhole false can still be whole.
void CHistoryNumber::DropWhole() {
    if (!m_strHead.empty()) {
        m_text = {};
        m_bWhole = false;
    }
}

std::array<const std::string*, 3> HistoryEntry::HeldTexts() const {
    std::array<const std::string*, 3> texts{};
    std::size_t count = 0;
    for (const CHistoryNumber* number : {&left, &right, &result}) {
        const std::string* text = number->HeldText();
        // Compared by address, so equal characters in separate allocations both count.
        if (text != nullptr && std::find(texts.begin(), texts.end(), text) == texts.end()) {
            texts[count++] = text;
        }
    }
    return texts;
}

std::size_t HistoryEntry::HeldBytes() const {
    std::size_t bytes = sizeof(HistoryEntry);
    for (const std::string* text : HeldTexts()) {
        bytes += text == nullptr ? 0 : BufferBytes(*text);
    }
    return bytes;
}

std::string HistoryEntry::Line() const {
    std::string line;
    WriteLine([&line](std::string_view piece) { line += piece; });
    return line;
}

void HistoryEntry::WriteLine(const std::function<void(std::string_view)>& write) const {
    const auto shown = [&write](const CHistoryNumber& number) {
        if (number.IsWhole()) {
            write(number.Text());
        } else {
            write(number.Preview());
        }
    };
    shown(left);
    write(" ");
    write(operatorText);
    if (!right.IsEmpty()) {
        write(" ");
        shown(right);
    }
    write(" = ");
    shown(result);
}

bool CHistory::FitsWhole(std::int64_t length) const {
    return length >= 0 && static_cast<std::size_t>(length) <= m_nBound;
}

void CHistory::Add(HistoryEntry entry) {
    // An entry that alone would pass the bound keeps its longest numbers as previews.
    CHistoryNumber* numbers[] = {&entry.left, &entry.right, &entry.result};
    // Longest first, so short numbers stay whole where dropping a long one is enough. A text two
    // of them share leaves the entry only when both let go, hence the fresh measurement before
    // each drop.
    std::sort(std::begin(numbers), std::end(numbers),
              [](const auto* a, const auto* b) { return a->Length() > b->Length(); });
    for (CHistoryNumber* number : numbers) {
        if (entry.HeldBytes() <= m_nBound) {
            break;
        }
        number->DropWhole();
    }
    // Dropping an entry may let go of a text the new one shares, so its cost is counted afresh.
    while (!m_entries.empty() && m_nHeld + AddedBytes(entry) > m_nBound) {
        DropOldest();
    }
    // Taken before the counts are raised: afterwards the entry's own texts would be found in
    // m_holders and cost nothing.
    const std::size_t added = AddedBytes(entry);
    m_entries.push_back(std::move(entry));
    std::size_t counted = 0;  // so that running out of memory here leaves the counts as they were
    try {
        for (const std::string* text : m_entries.back().HeldTexts()) {
            if (text != nullptr) {
                ++m_holders[text];
                ++counted;
            }
        }
    } catch (...) {
        // Must precede the pop, which may destroy the texts whose sizes Release reads. m_nHeld has
        // not grown yet, so the result is ignored.
        Release(m_entries.back(), counted);
        m_entries.pop_back();
        throw;
    }
    m_nHeld += added;
}

std::size_t CHistory::AddedBytes(const HistoryEntry& entry) const {
    std::size_t bytes = sizeof(HistoryEntry);
    for (const std::string* text : entry.HeldTexts()) {
        if (text != nullptr && !m_holders.contains(text)) {
            bytes += BufferBytes(*text);
        }
    }
    return bytes;
}

std::size_t CHistory::Release(const HistoryEntry& entry, std::size_t count) {
    std::size_t freed = 0;
    const auto texts = entry.HeldTexts();
    for (std::size_t i = 0; i < count && texts[i] != nullptr; ++i) {
        const auto found = m_holders.find(texts[i]);
        if (--found->second == 0) {
            m_holders.erase(found);
            freed += BufferBytes(*texts[i]);
        }
    }
    return freed;
}

void CHistory::DropOldest() {
    m_nHeld -= sizeof(HistoryEntry) + Release(m_entries.front(), 3);
    m_entries.pop_front();
    ++m_nDropped;
}

std::string CHistory::DroppedLine() const {
    if (m_nDropped == 0) {
        return {};
    }
    // 64 << 20 leaves no remainder and shifts back to 64, given in MB; 1,000,000 leaves one and is
    // given in bytes.
    const std::string bound = m_nBound % (1 << 20) == 0 ? GroupThousands(m_nBound >> 20) + " MB"
                                                        : GroupThousands(m_nBound) + " bytes";
    return GroupThousands(m_nDropped) +
           (m_nDropped == 1 ? " oldest entry was" : " oldest entries were") +
           " dropped to keep the history within " + bound + ".";
}

}  // namespace calc
