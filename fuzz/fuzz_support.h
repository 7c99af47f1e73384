#pragma once
// What every fuzz target checks: a broken promise prints what was expected and aborts, which
// libFuzzer reports as a crash and keeps the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/big_number.h"

namespace fuzz {

// Long texts are shown by their ends, which is where the digits go wrong.
inline std::string Abbreviated(std::string_view text) {
    constexpr std::size_t kShown = 60;
    if (text.size() <= 2 * kShown) {
        return std::string(text);
    }
    return std::string(text.substr(0, kShown)) + "...(" + std::to_string(text.size()) +
           " chars)..." + std::string(text.substr(text.size() - kShown));
}

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "\nFUZZ CHECK FAILED: %.*s\n%s\n", static_cast<int>(what.size()),
                 what.data(), Abbreviated(detail).c_str());
    std::abort();
}

inline void Require(bool condition, std::string_view what, std::string_view detail = {}) {
    if (!condition) {
        Fail(what, detail);
    }
}

// The stored form's invariants that every finished number keeps (engine/big_number.h). A zero
// may carry its sign (a truncated -0.5 does); it prints as "0" all the same.
inline void RequireNormalForm(const CBigNumber& x, std::string_view what) {
    const std::string text = x.ToText(true);
    Require(x.IntLen() >= 0 && x.IntLen() <= x.IntSize(), what, "integer length out of range");
    Require(x.FracLen() >= 0 && x.FracLen() <= x.FracSize(), what, "fraction length out of range");
    const bool zero = x.IntLen() == 0 && x.FracLen() == 0;
    Require(x.IsZero() == zero, what, "a zero that holds buffers, or buffers without digits");
    const unsigned char* pInt = x.IntBuffer();
    for (int i = 0; i < x.IntLen(); ++i) {
        const bool top = i == x.IntLen() - 1;
        const unsigned char b = pInt[i];
        const bool ok = top ? (b >= 10 && b <= 99) ||
                                  (b > CBigNumber::LEAD_FLAG && b <= CBigNumber::LEAD_FLAG + 9)
                            : b <= 99;
        Require(ok, what, "integer slot " + std::to_string(i) + " = " + std::to_string(b));
    }
    const unsigned char* pFrac = x.FracBuffer();
    for (int i = 0; i < x.FracLen(); ++i) {
        const bool last = i == x.FracLen() - 1;
        const unsigned char b = pFrac[i];
        const bool ok =
            last ? b > CBigNumber::TAIL_FLAG && b <= CBigNumber::TAIL_FLAG + 99 : b <= 99;
        Require(ok, what, "fraction slot " + std::to_string(i) + " = " + std::to_string(b));
    }
    if (!zero) {
        Require(static_cast<std::int64_t>(text.size()) == x.TextLength(), what,
                "TextLength differs from ToText: " + text);
    }
}

}  // namespace fuzz
