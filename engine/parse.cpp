// Display text to number: validation, cleaning and splitting at the point.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/big_number.h"
#include "engine/digit_words.h"
#include "engine/number_chars.h"

using engine::IsDigit;
using engine::IsNumberSpace;

namespace {

// Both views point into the text that was split, so they are valid only as long as it is.
struct PlainParts {
    bool negative = false;
    std::string_view intDigits;   // without leading zeros
    std::string_view fracDigits;  // without trailing zeros
};

// The form of every display text, an optional leading "-", digits and at most one point, split
// without cleaning a copy; empty for any other text.
std::optional<PlainParts> SplitPlainNumber(std::string_view text) {
    PlainParts parts;
    if (!text.empty() && text.front() == '-') {
        parts.negative = true;
        text.remove_prefix(1);
    }
    // For "-0012.500" the sign is gone by now and point is 4, which leaves "12" and "5" once the
    // outer zeros are cut.
    const std::size_t point = engine::LeadingDigits(text.data(), text.size());
    std::string_view fraction;
    if (point < text.size()) {
        fraction = text.substr(point + 1);
        // A second point, a space or a trailing sign stops the digit count early, and the text is
        // left to the slower cleaning path.
        if (text[point] != '.' ||
            engine::LeadingDigits(fraction.data(), fraction.size()) != fraction.size()) {
            return std::nullopt;
        }
    }
    const std::string_view integer = text.substr(0, point);
    // With no digit but zeros the search gives npos; the minimum turns that into the length, so
    // that substr yields an empty view instead of throwing.
    parts.intDigits = integer.substr(std::min(integer.find_first_not_of('0'), integer.size()));
    const std::size_t lastDigit = fraction.find_last_not_of('0');
    parts.fracDigits = fraction.substr(0, lastDigit == std::string_view::npos ? 0 : lastDigit + 1);
    return parts;
}

}  // namespace

CBigNumber& CBigNumber::SetFromText(std::string_view text) {
    Clear();
    // Texts made of these marks alone, even malformed ones such as "--" or "0.0.0", give zero
    // without being validated.
    const bool onlyZeroMarks = std::all_of(text.begin(), text.end(),
                                           [](char c) { return c == '0' || c == '.' || c == '-'; });
    if (onlyZeroMarks) {
        return *this;  // also the empty text
    }
    if (const std::optional<PlainParts> parts = SplitPlainNumber(text)) {
        if (parts->intDigits.empty() && parts->fracDigits.empty()) {
            return *this;
        }
        // Set before packing, which does not touch the sign.
        m_bNegative = parts->negative ? 1 : 0;
        return PackDigits(parts->intDigits, parts->fracDigits);
    }
    // Spaces, a plus or a trailing sign lead here; cleaning erases in place, so it needs a copy of
    // its own.
    std::string cleaned(text);
    std::int64_t pointIndex = -1;
    // A refused text leaves the number as Clear made it, since the sign is written only on
    // success.
    if (!CleanNumberText(cleaned, *this, pointIndex)) {
        return *this;
    }
    std::string intDigits;
    std::string fracDigits;
    // A text like " -0" is cleaned down to nothing but has already set the sign, which zero must
    // not keep.
    if (SplitAtPoint(cleaned, pointIndex, intDigits, fracDigits) == 0) {
        m_bNegative = 0;
        return *this;
    }
    return PackDigits(intDigits, fracDigits);
}

// Works in place: " -007.50 " becomes "7.5" with pointIndex 1 and the number negative. When it
// returns false, text may already have lost its spaces and pointIndex may be set, so neither is to
// be used.
bool CBigNumber::CleanNumberText(std::string& text, CBigNumber& number, std::int64_t& pointIndex) {
    number.m_bNegative = 0;
    pointIndex = -1;
    if (std::any_of(text.begin(), text.end(), IsNumberSpace)) {
        text.erase(std::remove_if(text.begin(), text.end(), IsNumberSpace), text.end());
    }

    const std::int64_t length = static_cast<std::int64_t>(text.size());
    std::int64_t signAt = -1;
    bool minus = false;
    bool digitSeen = false;
    for (std::int64_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digitSeen = true;
            while (i + 1 < length && IsDigit(text[i + 1])) {
                ++i;
            }
        } else if (c == '-' || c == '+') {
            // One sign at most, and after a digit only as the very last character: "5-" passes and
            // counts as minus five, "5-3" does not.
            if (signAt >= 0 || (digitSeen && i != length - 1)) {
                return false;
            }
            signAt = i;
            minus = c == '-';
        } else if (c == '.') {
            if (pointIndex >= 0) {
                return false;
            }
            pointIndex = i;
        } else {
            return false;
        }
    }
    // A sign between the point and the first digit (".-5") is neither a leading nor a trailing
    // sign; such a text is not a number.
    if (signAt > 0 && signAt != length - 1) {
        return false;
    }

    if (signAt >= 0) {
        // Erasing a sign in front of the point moves the point one place left: in "-1.5" from 2 to
        // 1. A trailing sign leaves it where it is.
        if (pointIndex > signAt) {
            --pointIndex;
        }
        text.erase(static_cast<std::size_t>(signAt), 1);
    }

    // Leading zeros go up to the point (0.5 becomes .5).
    const std::size_t zeroLimit =
        pointIndex >= 0 ? static_cast<std::size_t>(pointIndex) : text.size();
    const std::size_t leadingZeros = std::min(text.find_first_not_of('0'), zeroLimit);
    text.erase(0, leadingZeros);
    if (pointIndex >= 0) {
        pointIndex -= static_cast<std::int64_t>(leadingZeros);
        // Trailing fraction zeros go, and the point with them when nothing follows it.
        const std::size_t lastKept = text.find_last_not_of('0');
        // The point itself is not a zero, so the search stops there at the latest and zeros of the
        // integer part survive: "100.00" is cut to "100." and then loses its point.
        text.erase(std::max(lastKept, static_cast<std::size_t>(pointIndex)) + 1);
        if (static_cast<std::int64_t>(text.size()) == pointIndex + 1) {
            text.pop_back();
            pointIndex = -1;
        }
    }
    number.m_bNegative = minus ? 1 : 0;
    return true;
}

// Returns how many of the two parts hold digits, so 0 means the value is zero.
int CBigNumber::SplitAtPoint(std::string_view text, std::int64_t pointIndex, std::string& intDigits,
                             std::string& fracDigits) {
    if (pointIndex < 0) {
        intDigits.assign(text);
        fracDigits.clear();
    } else {
        const auto point = static_cast<std::size_t>(pointIndex);
        intDigits.assign(text.substr(0, point));
        fracDigits.assign(text.substr(point + 1));
    }
    return (intDigits.empty() ? 0 : 1) + (fracDigits.empty() ? 0 : 1);
}
