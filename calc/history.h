#pragma once
// The session's history of finished evaluations: left operand, operator, right operand and
// result, as display texts. Held in memory only, within a bound on the bytes it holds (the
// numbers' characters, and the size of an entry for each, so that many tiny entries count too):
// when an entry would pass it, the oldest entries go first, and the count of those dropped is
// kept for a line that says so. A number too long to keep whole within the bound keeps only its
// preview.
//
// Interface thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "calc/digit_count.h"

namespace calc {

// A number of the history.
class CHistoryNumber {
public:
    CHistoryNumber() = default;
    // keepWhole false keeps only the preview.
    CHistoryNumber(std::string_view text, bool keepWhole);

    bool IsEmpty() const { return m_nLength == 0; }
    // Whether Text() is the whole number.
    bool IsWhole() const { return m_bWhole; }
    const std::string& Text() const { return m_strText; }
    // The whole text when it is short; otherwise its head, "…", its tail and its digit count,
    // as in "123456789012…789012345678. (5,565,709 digits)".
    std::string Preview() const;
    std::int64_t Length() const { return m_nLength; }
    // The characters this number holds in the history.
    std::size_t HeldChars() const { return m_strText.size(); }
    void DropWhole();

private:
    std::string m_strText;  // whole, or empty when only the preview is kept
    std::string m_strHead, m_strTail;
    std::int64_t m_nLength = 0;
    DigitCount m_count;
    bool m_bWhole = false;
};

struct HistoryEntry {
    CHistoryNumber left;
    std::string operatorText;  // a button's caption: "+", "^", "!", "sqrt", ...
    CHistoryNumber right;      // empty for a function of one number
    CHistoryNumber result;

    // The numbers' characters and the entry's own size.
    std::size_t HeldBytes() const;
    // "left op right = result" with whole numbers, or with previews where a number is not held
    // whole.
    std::string Line() const;
};

class CHistory {
public:
    static constexpr std::size_t kDefaultBound = std::size_t{64} << 20;
    explicit CHistory(std::size_t boundBytes = kDefaultBound) : m_nBound(boundBytes) {}

    // Whether a number of this many characters would be kept whole.
    bool FitsWhole(std::int64_t length) const;
    // Adds entry as the newest, dropping the oldest ones as needed to stay within the bound.
    void Add(HistoryEntry entry);

    const std::deque<HistoryEntry>& Entries() const { return m_entries; }
    std::size_t DroppedCount() const { return m_nDropped; }
    // Empty while nothing was dropped, otherwise a line such as "3 oldest entries were dropped
    // to keep the history within 64 MB."
    std::string DroppedLine() const;
    std::size_t HeldBytes() const { return m_nHeld; }

private:
    std::size_t m_nBound;
    std::deque<HistoryEntry> m_entries;
    std::size_t m_nHeld = 0;
    std::size_t m_nDropped = 0;
};

}  // namespace calc
