/*
 * Builds the display text of a result in one reserved string, adding the trailing point that marks
 * an integer. The two functions differ in whether a zero integer part is written.
 */
#include "calc/display_text.h"

namespace calc {

std::string EvaluationText(const CBigNumber& result) {
    const bool hasFraction = result.FracDigitCount() > 0;
    if (result.IntDigitCount() == 0 && !hasFraction) {
        return std::string(ZERO_TEXT);
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(result.TextLength()) + 3);
    if (result.IntDigitCount() == 0) {
        // ToText writes ".5": the leading zero goes in front of the point, after the sign.
        text = result.IsNegative() ? "-0" : "0";
        // The sign is already in text, so AppendText is told to omit it: -0.5 becomes "-0" and
        // then ".5".
        result.AppendText(text, false);
    } else {
        result.AppendText(text, true);
    }
    if (!hasFraction) {
        text += '.';
    }
    return text;
}

std::string UnaryResultText(const CBigNumber& result) {
    std::string text;
    text.reserve(static_cast<std::size_t>(result.TextLength()) + 2);
    result.AppendText(text, true);
    if (result.FracDigitCount() == 0) {
        text += '.';
    }
    return text;
}

}  // namespace calc
