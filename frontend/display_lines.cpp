/*
 * Converts between character positions, wrapped lines and pixels by integer arithmetic alone; the
 * divisions rely on perLine, cell width and line height being positive.
 */
#include "frontend/display_lines.h"

#include <algorithm>

namespace frontend {

std::int64_t CharsPerLine(double textWidth, double cellWidth) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(textWidth / cellWidth));
}

std::int64_t WrappedLineCount(std::int64_t length, std::int64_t perLine) {
    // Rounds up: at 10 per line, 20 characters give 2 lines and 21 give 3.
    return std::max<std::int64_t>(1, (length + perLine - 1) / perLine);
}

std::int64_t FittingLineCount(int textHeight, int lineHeight) {
    return std::max(1, textHeight / lineHeight);
}

std::int64_t FirstLineShowingCaret(std::int64_t caret, std::int64_t perLine, std::int64_t lineCount,
                                   std::int64_t first, std::int64_t visible) {
    const std::int64_t line = std::min(caret / perLine, lineCount - 1);
    if (line < first) {
        return line;
    }
    if (line >= first + visible) {
        return line - visible + 1;
    }
    return first;
}

std::int64_t FirstLineAfterRewrap(std::int64_t first, std::int64_t oldPerLine,
                                  std::int64_t newPerLine) {
    return first * oldPerLine / newPerLine;
}

TextSelection SelectRange(TextSelection current, std::int64_t start, std::int64_t end,
                          std::int64_t length) {
    if (start < 0) {
        return {current.end, current.end};
    }
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::min(start, length);
    return {std::min(start, end), std::max(start, end)};
}

}  // namespace frontend
