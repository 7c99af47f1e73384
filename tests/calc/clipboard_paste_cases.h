#pragma once
// Clipboard texts and what a paste of each makes of the display, shared by the calculator's
// suite (through both conversions from a clipboard's form) and by both windows' suites (through
// the real clipboard). The texts are UTF-8; a window that keeps Unicode text as UTF-16 puts
// their UTF-16 form, with its terminating NUL, on its clipboard.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc_test {

struct ClipboardPasteCase {
    const char* name;
    std::string utf8;
    std::optional<std::string> display;  // nullopt: refused
    // Where UTF-16 text differs: a NUL at its end is its terminator, not part of the text.
    std::optional<std::optional<std::string>> utf16Display = std::nullopt;

    std::optional<std::string> Utf16Display() const { return utf16Display.value_or(display); }
};

inline const std::vector<ClipboardPasteCase>& ClipboardPasteCases() {
    using namespace std::string_literals;
    static const std::vector<ClipboardPasteCase> cases{
        {"Plain", " -12.50 \r\n", "-12.5"},
        {"Integer", "120", "120."},
        {"MinusSign",
         "\u2212"
         "5",
         std::nullopt},
        {"FullwidthDigits", "\uFF11\uFF12", std::nullopt},
        {"FullwidthMinus", "\uFF0D\uFF13", std::nullopt},
        {"ByteOrderMark",
         "\uFEFF"
         "12",
         std::nullopt},
        {"NoBreakSpace", "12\u00A0", std::nullopt},
        {"EmojiAfterDigits", "12\U0001F600", std::nullopt},
        {"NulInside",
         "1\0"
         "2"s,
         std::nullopt},
        {"NulAtTheEnd", "12\0"s, std::nullopt, std::optional<std::string>("12.")},
    };
    return cases;
}

}  // namespace calc_test
