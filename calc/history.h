#pragma once
// The session's history of finished evaluations: left operand, operator, right operand and
// result, as display texts. Held in memory only, within a bound on the bytes it holds (the
// buffers of the numbers' texts, and the size of an entry for each, so that many tiny entries
// count too): when an entry would pass it, the oldest entries go first, and the count of those
// dropped is kept for a line that says so. A number too long to keep whole within the bound keeps
// only its preview.
//
// A number shares its text with the display and the jobs rather than copying it, unless the text
// sits in a buffer far longer than itself, and a text that several numbers share counts once. The
// texts are never written to, so a job may still read one that the history holds. CHistory is for
// the interface thread only; a CHistoryNumber may be made on a worker.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "calc/digit_count.h"
#include "calc/view.h"

namespace calc {

// What is kept of a number held only as a preview.
struct NumberPreview {
    std::string head, tail;  // empty for a text short enough to be its own preview
    std::int64_t length = 0;
    DigitCount count;
    bool operator==(const NumberPreview&) const = default;
};

// A number of the history.
class CHistoryNumber {
public:
    CHistoryNumber() = default;
    // A number of which only the preview is kept (one kept from an earlier session, say).
    explicit CHistoryNumber(NumberPreview preview);
    // Shares text, whose digits count is, or copies it when its buffer is far longer than it;
    // keepWhole false keeps only the preview and lets go of the text.
    CHistoryNumber(SharedText text, DigitCount count, bool keepWhole);
    // Counts the digits of a shared text: one pass over it.
    CHistoryNumber(SharedText text, bool keepWhole);
    // Copies text.
    CHistoryNumber(std::string_view text, bool keepWhole);

    bool IsEmpty() const { return m_nLength == 0; }
    // Whether Text() is the whole number.
    bool IsWhole() const { return m_bWhole; }
    std::string_view Text() const { return m_text.text; }
    // The whole text when it is short; otherwise its head, "…", its tail and its digit count,
    // as in "123456789012…789012345678. (5,565,709 digits)".
    std::string Preview() const;
    std::int64_t Length() const { return m_nLength; }
    // Why only the preview is kept, as in "too large to keep whole: 211,284,808 digits"; empty
    // for a whole number.
    std::string PreviewReason() const;
    // Whether text has this number's length, head and tail: for a preview, whether text is very
    // likely the number it was made from (the display, say, still showing it).
    bool MayBe(std::string_view text) const;
    // The text this number keeps alive, shared with whatever else holds it; null when only the
    // preview is kept.
    const std::string* HeldText() const { return m_text.owner.get(); }
    void DropWhole();
    // What the preview is made of.
    NumberPreview PreviewParts() const { return {m_strHead, m_strTail, m_nLength, m_count}; }

private:
    SharedText m_text;  // whole, or empty when only the preview is kept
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

    // The buffers of the texts its numbers keep alive, each text once, and the entry's own size.
    std::size_t HeldBytes() const;
    // The distinct texts its numbers keep alive, then nulls where there are fewer.
    std::array<const std::string*, 3> HeldTexts() const;
    // "left op right = result" with whole numbers, or with previews where a number is not held
    // whole.
    std::string Line() const;
    // The same line in pieces, handed to write in order, without joining them.
    void WriteLine(const std::function<void(std::string_view)>& write) const;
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
    // The bytes entry would add to HeldBytes(): its own size and the texts no other entry holds.
    std::size_t AddedBytes(const HistoryEntry& entry) const;
    // Lets go of the first count texts entry holds (HeldTexts order); returns the characters of
    // those that no entry holds any more.
    std::size_t Release(const HistoryEntry& entry, std::size_t count);
    void DropOldest();

    std::size_t m_nBound;
    std::deque<HistoryEntry> m_entries;
    // Each text the entries keep alive, with the count of entries that hold it.
    std::unordered_map<const std::string*, std::size_t> m_holders;
    std::size_t m_nHeld = 0;
    std::size_t m_nDropped = 0;
};

}  // namespace calc
