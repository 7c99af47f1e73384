/*
 * Works out the digit figures shown over a text too long for its view, and the height to reserve
 * for them. Positions count characters, including sign and point, while the figures count digits,
 * so the tally translates between them.
 */
#include "frontend/display_overlay.h"

#include <algorithm>

#include "frontend/display_lines.h"

namespace frontend {

std::vector<std::string> DisplayOverlayLines(const calc::CDigitTally& tally,
                                             const DisplayView& view) {
    const std::int64_t lines = WrappedLineCount(view.length, view.perLine);
    if (lines <= view.visible) {
        return {};
    }
    std::vector<std::string> overlay{calc::DigitCountText(tally.Count())};
    if (view.first > 0) {
        const std::int64_t start = view.first * view.perLine;
        const std::int64_t end = std::min(view.length, (view.first + view.visible) * view.perLine);
        const std::int64_t firstDigit = tally.DigitsBefore(start) + 1;
        const std::int64_t lastDigit = tally.DigitsBefore(end);
        if (lastDigit >= firstDigit) {
            overlay.push_back(calc::DigitRangeText(firstDigit, lastDigit));
        }
    }
    return overlay;
}

int OverlayStripHeight(std::int64_t length, std::int64_t perLine, std::int64_t fullVisible,
                       const OverlayBoxMetrics& box) {
    if (WrappedLineCount(length, perLine) <= fullVisible) {
        return 0;
    }
    // Reserves two lines even while only the count is shown, so the text does not shift when
    // scrolling adds the range.
    return box.margin + 2 * (box.lineHeight + box.padding);
}

}  // namespace frontend
