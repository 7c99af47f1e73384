#pragma once
// How many digits a display text holds and where a range of it lies among them, kept up to date
// through the display's edits without passing over the text again, and the texts a window shows
// about them ("5,565,709 digits", "digits 1,200,001–1,204,000").
//
// A display text is an optional leading "-", decimal digits and at most one ".".

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

struct DigitCount {
    std::int64_t integer = 0;
    std::int64_t fraction = 0;
    bool operator==(const DigitCount&) const = default;
};

class CDigitTally {
public:
    // One pass over text: for a text set whole.
    void Reset(std::string_view text);
    // The text's [start, end) has been replaced by inserted; textAfter is the whole text after the
    // edit (only its first character is read). Costs the length of inserted.
    void Edit(std::int64_t start, std::int64_t end, std::string_view inserted,
              std::string_view textAfter);

    DigitCount Count() const;
    // How many digits lie before the character position (0 to the text's length).
    std::int64_t DigitsBefore(std::int64_t position) const;

private:
    std::int64_t m_length = 0;
    std::int64_t m_point = -1;  // the position of ".", -1 when none
    bool m_negative = false;
};

// One pass over text.
DigitCount CountDigits(std::string_view text);
// 5565709 gives "5,565,709".
std::string GroupThousands(std::uint64_t value);
// "5,565,709 digits", "1 digit", or with a fraction "1 integer, 9,999 fraction digits".
std::string DigitCountText(DigitCount count);
// The digits first to last, counted from 1: "digits 1,200,001–1,204,000" (UTF-8 en dash).
std::string DigitRangeText(std::int64_t first, std::int64_t last);

}  // namespace calc
