/*
 * Turns clipboard text into a display entry in two steps. The two converters cut the text just
 * after its first character outside ASCII, and what they keep of that character makes PastedNumber
 * refuse the whole. ParsePastedText builds on PastedNumber, which trims and checks through views,
 * so a string is allocated only for an accepted number. The views that PastedNumber and
 * PasteTextFromUtf8 return point into the caller's text, which must outlive them.
 */
#include "calc/paste_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/number_chars.h"

namespace calc {

namespace {

// The length of the run of digits at the start of text, eight bytes at a time: a byte is a
// digit when its high nibble is 3 and adding 6 to it leaves the high nibble alone.
std::size_t DigitRun(std::string_view text) {
    constexpr std::uint64_t HIGH = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t THREES = 0x3030303030303030;
    constexpr std::uint64_t SIXES = 0x0606060606060606;
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        // The second test runs only when every byte is at most 0x3F, so adding 6 cannot carry into
        // the next byte. '9' (0x39) becomes 0x3F and passes; ':' (0x3A) becomes 0x40 and fails.
        if ((word & HIGH) != THREES || ((word + SIXES) & HIGH) != THREES) {
            break;
        }
    }
    // Counts the last bytes when fewer than eight remain, and finds the exact end inside a block
    // that failed the test.
    while (i < text.size() && engine::IsDigit(text[i])) {
        ++i;
    }
    return i;
}

}  // namespace

std::optional<std::string_view> PastedNumber(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && engine::IsNumberSpace(text[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && engine::IsNumberSpace(text[begin])) {
        ++begin;
    }
    const std::string_view number = text.substr(begin, end - begin);
    if (number.empty()) {
        return std::nullopt;
    }

    // An optional "-", digits, and at most one "." among them.
    std::size_t i = number.front() == '-' ? 1 : 0;
    i += DigitRun(number.substr(i));
    const bool point = i < number.size() && number[i] == '.';
    if (point) {
        i += 1 + DigitRun(number.substr(i + 1));
    }
    // Not a number without a digit: "-", "." and "-." are refused.
    const std::size_t digits = number.size() - (number.front() == '-' ? 1 : 0) - (point ? 1 : 0);
    // For "1.2.3" i stops at 3 of 5, before the second point. The digit count holds only once i
    // has reached the end: "-1.5" gives 4 - 1 - 1 = 2.
    if (i != number.size() || digits == 0) {
        return std::nullopt;
    }
    return number;
}

std::optional<PastedEntry> ParsePastedText(std::string_view text) {
    const std::optional<std::string_view> accepted = PastedNumber(text);
    if (!accepted) {
        return std::nullopt;
    }
    std::string_view number = *accepted;
    const bool point = number.find('.') != std::string_view::npos;

    // Room for digits typed next, so that the first of them does not copy a long entry.
    constexpr std::size_t TYPING_ROOM = 4096;
    std::string display;
    if (!point) {
        display.reserve(number.size() + 1 + TYPING_ROOM);
        display.append(number);
        display += '.';
        return PastedEntry{std::move(display), false};
    }
    // The point ends the search at the latest, so a position is always found: "0.50" becomes "0.5"
    // and ".0" becomes ".".
    number = number.substr(0, number.find_last_not_of('0') + 1);
    display.reserve(number.size() + TYPING_ROOM);
    display.append(number);
    return PastedEntry{std::move(display), true};
}

std::string_view PasteTextFromUtf8(std::string_view bytes) {
    const auto other = std::find_if(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    return bytes.substr(
        0, static_cast<std::size_t>(other - bytes.begin()) + (other == bytes.end() ? 0 : 1));
}

std::string PasteTextFromUtf16(std::u16string_view units) {
    while (!units.empty() && units.back() == u'\0') {
        units.remove_suffix(1);
    }
    const auto other =
        std::find_if(units.begin(), units.end(), [](char16_t unit) { return unit > 0x7F; });
    std::string text(units.begin(), other);
    if (other == units.end()) {
        return text;
    }
    char32_t code = *other;
    if (code >= 0xD800 && code <= 0xDFFF) {
        // The end check comes before other[1] is read. 0xD83D followed by 0xDE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        const bool pair =
            code < 0xDC00 && other + 1 != units.end() && other[1] >= 0xDC00 && other[1] <= 0xDFFF;
        code = pair ? 0x10000 + ((code - 0xD800) << 10) + (other[1] - 0xDC00) : U'\uFFFD';
    }
    // code is above 0x7F here, so two bytes are the shortest form. U+2212 takes three: E2 88 92.
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
    } else {
        if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        }
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

}  // namespace calc
