// The built-in constants agree with pi, 1/pi and e recomputed here with the engine's own
// arithmetic, at guard digits beyond the constants' length.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/constants.h"
#include "engine/big_number.h"

namespace {

constexpr std::int32_t GUARD_DIGITS = 30;

// 10^-precision: terms below it no longer count. (A quotient may keep more digits than the
// precision asks for, so the terms never reach zero by themselves.)
CBigNumber Negligible(std::int32_t precision) {
    return CBigNumber("0." + std::string(static_cast<std::size_t>(precision) - 1, '0') + "1");
}

CBigNumber Quotient(const CBigNumber& dividend, std::int32_t divisor, std::int32_t precision) {
    CBigNumber scaled(dividend);
    scaled.m_nPrecision = precision;
    return scaled.Divide(CBigNumber(divisor));
}

// arctan(1 / x) = sum over k of (-1)^k / ((2k + 1) x^(2k + 1)).
CBigNumber ArctanOfInverse(std::int32_t x, std::int32_t precision) {
    CBigNumber power = Quotient(CBigNumber(1), x, precision);
    CBigNumber sum(power);
    const CBigNumber negligible = Negligible(precision);
    for (std::int32_t k = 1; power.IsGreaterThan(negligible); ++k) {
        power.Assign(Quotient(power, x * x, precision));
        const CBigNumber term = Quotient(power, 2 * k + 1, precision);
        sum.Assign(k % 2 ? sum.Subtract(term) : sum.Add(term));
    }
    return sum;
}

CBigNumber Pi(std::int32_t precision) {
    // Machin: pi = 16 arctan(1/5) - 4 arctan(1/239).
    return ArctanOfInverse(5, precision)
        .Multiply(CBigNumber(16))
        .Subtract(ArctanOfInverse(239, precision).Multiply(CBigNumber(4)));
}

CBigNumber E(std::int32_t precision) {
    CBigNumber term(1);
    CBigNumber sum(1);
    const CBigNumber negligible = Negligible(precision);
    for (std::int32_t k = 1; term.IsGreaterThan(negligible); ++k) {
        term.Assign(Quotient(term, k, precision));
        sum.Assign(sum.Add(term));
    }
    return sum;
}

// The text of x cut after `decimals` decimals, the last one rounded half up when `round`.
std::string Decimals(const CBigNumber& x, std::size_t decimals, bool round) {
    std::string text = x.ToText(true);
    const std::size_t point = text.find('.');
    const char next = text.at(point + decimals + 1);
    text.resize(point + decimals + 1);
    if (round && next >= '5') {
        std::size_t i = text.size() - 1;
        for (; text[i] == '9' || text[i] == '.'; --i) {
            if (text[i] == '9') {
                text[i] = '0';
            }
        }
        ++text[i];
    }
    return text[0] == '.' ? "0" + text : text;
}

// Pi to twice the guard digits, computed once for the two tests that need it.
const CBigNumber& PiWithGuard() {
    static const CBigNumber pi = Pi(10000 + 2 * GUARD_DIGITS);
    return pi;
}

TEST(Constants, PiHasItsLastDecimalRounded) {
    EXPECT_EQ(std::string(calc::PI_TEXT), Decimals(PiWithGuard(), 9999, true));
    EXPECT_EQ(calc::PI_TEXT.back(), '8');
}

TEST(Constants, InversePiIsTruncated) {
    CBigNumber one(1);
    one.m_nPrecision = 10000 + GUARD_DIGITS;
    const CBigNumber inverse = one.Divide(PiWithGuard());
    EXPECT_EQ(std::string(calc::INV_PI_TEXT), Decimals(inverse, 10000, false));
}

TEST(Constants, EIsTruncated) {
    EXPECT_EQ(std::string(calc::E_TEXT), Decimals(E(12777 + GUARD_DIGITS), 12777, false));
}

}  // namespace
