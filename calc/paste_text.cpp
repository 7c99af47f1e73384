#include "calc/paste_text.h"

#include <utility>

namespace calc {

namespace {

bool IsPasteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<PastedEntry> ParsePastedText(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsPasteSpace(text[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && IsPasteSpace(text[begin])) {
        ++begin;
    }
    std::string_view number = text.substr(begin, end - begin);
    if (number.empty()) {
        return std::nullopt;
    }

    std::size_t point = std::string_view::npos;
    for (std::size_t i = number.front() == '-' ? 1 : 0; i < number.size(); ++i) {
        const char c = number[i];
        if (IsDigit(c)) {
            continue;
        }
        if (c != '.' || point != std::string_view::npos) {
            return std::nullopt;
        }
        point = i;
    }

    if (point == std::string_view::npos) {
        std::string display;
        display.reserve(number.size() + 1);
        display.append(number);
        display += '.';
        return PastedEntry{std::move(display), false};
    }
    number = number.substr(0, number.find_last_not_of('0') + 1);
    return PastedEntry{std::string(number), true};
}

}  // namespace calc
