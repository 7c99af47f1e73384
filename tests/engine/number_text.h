#pragma once
// Helpers for engine tests: ordinary notation and the stored slots of a number.

#include <string>
#include <vector>

#include "engine/big_number.h"

// The value as a person writes it: "0.5" where ToText gives ".5", "-0.05", "0" for zero.
inline std::string Ordinary(const CBigNumber& x) {
    std::string text = x.ToText(true);
    const std::size_t point = text.find('.');
    if (point == 0 || (point == 1 && text[0] == '-')) {
        text.insert(point, "0");
    }
    return text;
}

inline std::string Ordinary(const char* text) {
    return Ordinary(CBigNumber(text));
}

inline CBigNumber WithPrecision(const char* text, int precision) {
    CBigNumber x(text);
    x.m_nPrecision = precision;
    return x;
}

// Every allocated slot of a part (spare slots included); empty for a null buffer.
inline std::vector<int> Slots(const unsigned char* buffer, int size) {
    return buffer ? std::vector<int>(buffer, buffer + size) : std::vector<int>{};
}
