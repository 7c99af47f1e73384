#pragma once
// The display's layout by arithmetic, without any toolkit: the text is one paragraph wrapped
// anywhere in a fixed-width font, so every line holds the same number of characters and no
// line ever has to be measured. Line breaks in the text are not interpreted.

#include <cstdint>

namespace frontend {

// Characters that fit textWidth pixels of cells cellWidth wide; at least 1.
std::int64_t CharsPerLine(double textWidth, double cellWidth);

// Lines that length characters wrap into, perLine to a line; at least 1, also for no text.
std::int64_t WrappedLineCount(std::int64_t length, std::int64_t perLine);

// Whole lines of lineHeight pixels that fit textHeight pixels; at least 1.
std::int64_t FittingLineCount(int textHeight, int lineHeight);

// The first visible line after scrolling the least that shows the line of character position
// caret, visible lines being on screen from first on, of lineCount in all.
std::int64_t FirstLineShowingCaret(std::int64_t caret, std::int64_t perLine, std::int64_t lineCount,
                                   std::int64_t first, std::int64_t visible);

// The line that holds the first visible character again when the lines are rewrapped from
// oldPerLine (0 when there was no layout yet) to newPerLine characters.
std::int64_t FirstLineAfterRewrap(std::int64_t first, std::int64_t oldPerLine,
                                  std::int64_t newPerLine);

// A selection [start, end) of the display text; the caret is at end.
struct TextSelection {
    std::int64_t start;
    std::int64_t end;

    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// The selection after selecting [start, end) in a text of length characters, as an edit
// control does: both clamped to the text, (n, n) puts the caret at n, a negative start
// removes the selection and keeps the caret of current, a negative end means the end of the
// text, and start > end selects the same range.
TextSelection SelectRange(TextSelection current, std::int64_t start, std::int64_t end,
                          std::int64_t length);

}  // namespace frontend
