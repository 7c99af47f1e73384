/*
 * Reduces a display text to its length, the position of its point and whether it has a sign, then
 * answers digit questions by arithmetic on these three. Reset finds them from the whole text, and
 * Edit carries them through a replacement, so it must see each edit in order. The functions at the
 * end turn counts into text for the window.
 */
#include "calc/digit_count.h"

#include <algorithm>

#include "engine/digit_words.h"

namespace calc {

void CDigitTally::Reset(std::string_view text) {
    m_length = static_cast<std::int64_t>(text.size());
    // The digits before the point are looked through on all threads when they are many (a
    // result's text has its point at the end).
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t point =
        text.find('.', sign + engine::LeadingDigits(text.data() + sign, text.size() - sign));
    m_point = point == std::string_view::npos ? -1 : static_cast<std::int64_t>(point);
    m_negative = sign == 1;
}

void CDigitTally::Edit(std::int64_t start, std::int64_t end, std::string_view inserted,
                       std::string_view textAfter) {
    const auto added = static_cast<std::int64_t>(inserted.size());
    // A point at or after the replaced range only shifts: in "12.5", replacing [0, 1) with "345"
    // moves it from 2 to 4. One before start stays where it is.
    if (m_point >= end) {
        m_point += added - (end - start);
    } else if (m_point < 0 || m_point >= start) {
        // No point yet, or the point was replaced: the inserted text may bring one.
        const std::size_t found = inserted.find('.');
        m_point = found == std::string_view::npos ? -1 : start + static_cast<std::int64_t>(found);
    }
    m_length += added - (end - start);
    // The edit may have added or removed the leading "-", so the sign is read anew.
    m_negative = !textAfter.empty() && textAfter.front() == '-';
}

DigitCount CountDigits(std::string_view text) {
    CDigitTally tally;
    tally.Reset(text);
    return tally.Count();
}

DigitCount CDigitTally::Count() const {
    const std::int64_t sign = m_negative ? 1 : 0;
    if (m_point < 0) {
        return {m_length - sign, 0};
    }
    // "-12.5" has length 5 and its point at 3, giving 2 integer digits and 1 fraction digit.
    return {m_point - sign, m_length - m_point - 1};
}

std::int64_t CDigitTally::DigitsBefore(std::int64_t position) const {
    position = std::clamp<std::int64_t>(position, 0, m_length);
    std::int64_t digits = position;
    if (m_negative && position > 0) {
        --digits;
    }
    // A point exactly at position is not yet passed, so it is not subtracted.
    if (m_point >= 0 && position > m_point) {
        --digits;
    }
    return digits;
}

std::string GroupThousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 5565709 gets one before index 1
        // and one before index 4.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

namespace {

std::string Grouped(std::int64_t value) {
    // A negative value would become huge in the unsigned cast, so it shows as 0.
    return GroupThousands(static_cast<std::uint64_t>(std::max<std::int64_t>(value, 0)));
}

}  // namespace

std::string DigitCountText(DigitCount count) {
    // An integer with a trailing point, such as "5.", also lands here and reads "1 digit".
    if (count.fraction == 0) {
        return Grouped(count.integer) + (count.integer == 1 ? " digit" : " digits");
    }
    return Grouped(count.integer) + " integer, " + Grouped(count.fraction) + " fraction digits";
}

std::string DigitRangeText(std::int64_t first, std::int64_t last) {
    return "digits " + Grouped(first) + "\u2013" + Grouped(last);
}

}  // namespace calc
