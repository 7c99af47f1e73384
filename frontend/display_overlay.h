#pragma once
// What the display shows over its text, so that the size of a long number and the place of the
// view in it can be seen at a glance: nothing while the whole text fits in view; otherwise its
// digit count ("5,565,709 digits") and, once the view has left the top, the digits in view
// ("digits 1,200,001–1,204,000"). Costs nothing per paint: the counts come from the tally,
// the positions from the line arithmetic.

#include <cstdint>
#include <string>
#include <vector>

#include "calc/digit_count.h"

namespace frontend {

struct DisplayView {
    std::int64_t length;   // characters of the text
    std::int64_t perLine;  // characters a line
    std::int64_t first;    // the first visible line
    std::int64_t visible;  // whole lines in view
};

std::vector<std::string> DisplayOverlayLines(const calc::CDigitTally& tally,
                                             const DisplayView& view);

// The band across the top of the display that the overlay takes, so that its box covers no
// digit: nothing while the whole text (length characters, perLine a line) fits in the lines of
// the display's whole height (fullVisible); else the box's margin and its height for two lines
// of lineHeight pixels with padding around them. Two lines whether the view has left the top yet
// or not, so that the text stays put when it does. The text begins below the band, and fewer
// lines are in view: it still does not fit, so the band stays.
struct OverlayBoxMetrics {
    int lineHeight;  // of the box's font
    int padding;     // between the box's frame and its text
    int margin;      // between the display's edges and the box
};
int OverlayStripHeight(std::int64_t length, std::int64_t perLine, std::int64_t fullVisible,
                       const OverlayBoxMetrics& box);

}  // namespace frontend
