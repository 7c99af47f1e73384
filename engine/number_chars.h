#pragma once
// The characters of a number text: the white space that parsing and pasting skip, and the digits.
// Only ASCII counts; a byte with the high bit set is neither.

namespace engine {

inline bool IsNumberSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace engine
