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

namespace ui {

struct DisplayView {
    std::int64_t length;   // characters of the text
    std::int64_t perLine;  // characters a line
    std::int64_t first;    // the first visible line
    std::int64_t visible;  // whole lines in view
};

std::vector<std::string> DisplayOverlayLines(const calc::CDigitTally& tally,
                                             const DisplayView& view);

}  // namespace ui
