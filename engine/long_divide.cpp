// The quotient of the long division: its first digit group fixes the scale S0, and the quotient is
// the exact quotient truncated to max(precision, S0) fraction digits, computed in one step.
#include <algorithm>
#include <string_view>

#include "engine/big_number.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"
#include "engine/truncated_division.h"

namespace {

struct Alignment {
    std::int64_t firstScale;    // S0: the scale of the first quotient digit group
    std::int64_t divisorWidth;  // W: the digits of the aligned divisor
};

std::string_view StripLeadingZeros(std::string_view digits) {
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// The dividend's digits are padded to A' = max(A, B + 1); the divisor's are padded to A' when no
// digit of the dividend is below the divisor's digit at the same position, else to A' - 1. Each
// pad moves the scale. dx and dy are the pointless digit strings of the operands.
Alignment Align(std::string_view dx, std::int64_t fracX, std::string_view dy, std::int64_t fracY) {
    const auto a = static_cast<std::int64_t>(dx.size());
    const auto b = static_cast<std::int64_t>(dy.size());
    const std::int64_t dividendWidth = std::max(a, b + 1);
    const std::string_view x = StripLeadingZeros(dx);
    const std::string_view y = StripLeadingZeros(dy);
    std::int64_t scale = fracX - fracY + dividendWidth - static_cast<std::int64_t>(x.size());

    std::int64_t width = dividendWidth;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const char xDigit = i < x.size() ? x[i] : '0';
        if (xDigit < y[i]) {
            width = dividendWidth - 1;
            break;
        }
    }
    scale -= std::max<std::int64_t>(0, width - static_cast<std::int64_t>(y.size()));
    return {scale, width};
}

}  // namespace

CBigNumber LongDivide(const CBigNumber& dividend, const CBigNumber& divisor,
                      CBigNumber* remainder) {
    if (dividend.IsZero() || divisor.IsZero()) {
        if (remainder != nullptr) {
            remainder->Assign(CBigNumber());
        }
        return CBigNumber();
    }
    engine::GuardQuotient(dividend, divisor);
    const std::string dx = engine::PointlessDigits(dividend);
    const std::string dy = engine::PointlessDigits(divisor);
    const engine::ScaledNatural x{engine::natural::FromDigits(dx), dividend.FracDigitCount()};
    const engine::ScaledNatural y{engine::natural::FromDigits(dy), divisor.FracDigitCount()};
    const Alignment alignment = Align(dx, x.scale, dy, y.scale);

    // With a remainder wanted the precision is the divisor's width, so the integer part of the
    // quotient is complete.
    const std::int64_t precision =
        remainder != nullptr ? alignment.divisorWidth : dividend.m_nPrecision;
    CBigNumber quotient = engine::TruncatedQuotient(x, y, std::max(precision, alignment.firstScale),
                                                    dividend.IsNegative() != divisor.IsNegative());
    if (remainder != nullptr) {
        remainder->Assign(engine::TruncatedRemainder(x, y, dividend.IsNegative()));
    }
    return quotient;
}
