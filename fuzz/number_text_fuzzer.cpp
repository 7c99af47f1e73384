// The number parser and writer on arbitrary bytes.
//
// Any byte string parses or counts as zero, and never crashes. The number it gives is in normal
// form and is the number an independent reading of the text by the parsing rules finds; printed
// and parsed again it is the same number; the digit writers give the digits of its text, cut at
// any capacity.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/big_number.h"
#include "engine/number_chars.h"
#include "fuzz/fuzz_support.h"

namespace {

using engine::IsDigit;
using engine::IsNumberSpace;

// The canonical text (as ToText(true) writes it) of the number a display text stands for: white
// space anywhere is ignored; at most one sign, standing first or last; at most one point; digits
// otherwise. Anything else is no number and reads as "0".
std::string ReadByTheRules(std::string_view text) {
    std::string s;
    std::copy_if(text.begin(), text.end(), std::back_inserter(s),
                 [](char c) { return !IsNumberSpace(c); });
    const auto signs =
        std::count_if(s.begin(), s.end(), [](char c) { return c == '-' || c == '+'; });
    const auto points = std::count(s.begin(), s.end(), '.');
    const bool onlyNumberCharacters = std::all_of(
        s.begin(), s.end(), [](char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.'; });
    if (signs > 1 || points > 1 || !onlyNumberCharacters) {
        return "0";
    }
    bool negative = false;
    if (signs == 1) {
        const std::size_t at = s.find_first_of("+-");
        if (at != 0 && at != s.size() - 1) {
            return "0";
        }
        negative = s[at] == '-';
        s.erase(at, 1);
    }
    const std::size_t point = s.find('.');
    std::string intDigits = s.substr(0, point);
    std::string fracDigits = point == std::string::npos ? "" : s.substr(point + 1);
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    fracDigits.erase(fracDigits.find_last_not_of('0') + 1);
    if (intDigits.empty() && fracDigits.empty()) {
        return "0";
    }
    return (negative ? "-" : "") + intDigits + (fracDigits.empty() ? "" : "." + fracDigits);
}

// What WriteIntDigits (or WriteFracDigits) writes into a buffer of exactly capacity + 1 bytes.
template <typename Writer>
std::string Written(std::int64_t capacity, Writer write) {
    const auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(capacity) + 1);
    const std::int64_t count = write(buffer.get(), capacity);
    fuzz::Require(count >= 0 && count <= capacity, "digit writer count out of range");
    fuzz::Require(buffer[static_cast<std::size_t>(count)] == '\0', "digit writer unterminated");
    return std::string(buffer.get(), static_cast<std::size_t>(count));
}

void CheckDigitWriters(const CBigNumber& x, const std::string& text, std::int64_t capacity) {
    const std::string magnitude = text[0] == '-' ? text.substr(1) : text;
    const std::size_t point = magnitude.find('.');
    const std::string intDigits = x.IsZero() ? "" : magnitude.substr(0, point);
    const std::string fracDigits = point == std::string::npos ? "" : magnitude.substr(point + 1);
    const auto cut = [capacity](const std::string& s) {
        return s.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(capacity, 0)));
    };
    fuzz::Require(Written(capacity,
                          [&](char* out, std::int64_t n) {
                              return x.WriteIntDigits(out, n, false);
                          }) == cut(intDigits),
                  "WriteIntDigits differs from ToText", text);
    fuzz::Require(Written(capacity,
                          [&](char* out, std::int64_t n) {
                              return x.WriteFracDigits(out, n, false);
                          }) == cut(fracDigits),
                  "WriteFracDigits differs from ToText", text);
    fuzz::Require(x.IntDigitCount() == static_cast<std::int64_t>(intDigits.size()) &&
                      x.FracDigitCount() == static_cast<std::int64_t>(fracDigits.size()),
                  "digit counts differ from ToText", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CBigNumber number(text);
    fuzz::RequireNormalForm(number, "parsed number");
    fuzz::Require(!number.IsZero() || !number.IsNegative(), "parsing gave a signed zero");

    const std::string printed = number.ToText(true);
    fuzz::Require(printed == ReadByTheRules(text), "parsed value differs from the rules",
                  "input: " + std::string(text) + "\nengine: " + printed);

    const CBigNumber again(printed);
    fuzz::Require(again.Equals(number) && again.ToText(true) == printed,
                  "printed and parsed again is another number", printed);

    if (text.find('\0') == std::string_view::npos) {
        const std::string terminated(text);
        fuzz::Require(CBigNumber(terminated.c_str()).Equals(number),
                      "the zero-terminated text parses to another number", printed);
    }

    CheckDigitWriters(number, printed, static_cast<std::int64_t>(size % 64));
    CheckDigitWriters(number, printed, static_cast<std::int64_t>(printed.size()));
    return 0;
}
