// The quotient of the long division: its first digit group fixes the scale S0, and the quotient is
// the exact quotient truncated to max(precision, S0) fraction digits, computed in one step.
#include <algorithm>
#include <vector>

#include "engine/big_number.h"
#include "engine/progress.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"
#include "engine/truncated_division.h"

namespace {

namespace natural = engine::natural;

struct Alignment {
    std::int64_t firstScale;    // S0: the scale of the first quotient digit group
    std::int64_t divisorWidth;  // W: the digits of the aligned divisor
};

// The digits of a natural number from the most significant one down, then zeros.
class LeadingDigits {
public:
    explicit LeadingDigits(const natural::Natural& n) : m_limbs(n.limbs), m_index(n.limbs.size()) {
        if (!n.IsZero()) {
            const auto topDigits =
                static_cast<int>(natural::DigitCount(n) - natural::kLimbDigits * (m_index - 1));
            Load(topDigits);
        }
    }
    unsigned Next() {
        if (m_power == 0) {
            if (m_index == 0) {
                return 0;
            }
            Load(natural::kLimbDigits);
        }
        const unsigned digit = m_limb / m_power;
        m_limb %= m_power;
        m_power /= 10;
        return digit;
    }

private:
    void Load(int digits) {
        m_limb = m_limbs[--m_index];
        m_power = 1;
        for (int i = 1; i < digits; ++i) {
            m_power *= 10;
        }
    }

    const std::vector<natural::Limb>& m_limbs;
    std::size_t m_index;
    natural::Limb m_limb = 0;
    natural::Limb m_power = 0;
};

// The dividend's digits (a of them, with the leading zeros of a number below 1) are padded to
// A' = max(a, b + 1); the divisor's are padded to A' when no digit of the dividend is below the
// divisor's digit at the same position, else to A' - 1. Each pad moves the scale.
Alignment Align(const engine::ScaledNatural& x, std::int64_t a, const engine::ScaledNatural& y,
                std::int64_t b) {
    const std::int64_t dividendWidth = std::max(a, b + 1);
    const auto xDigits = static_cast<std::int64_t>(natural::DigitCount(x.value));
    const auto yDigits = static_cast<std::int64_t>(natural::DigitCount(y.value));
    std::int64_t scale = x.scale - y.scale + dividendWidth - xDigits;

    std::int64_t width = dividendWidth;
    LeadingDigits xs(x.value);
    LeadingDigits ys(y.value);
    for (std::int64_t i = 0; i < yDigits; ++i) {
        if (xs.Next() < ys.Next()) {
            width = dividendWidth - 1;
            break;
        }
    }
    scale -= std::max<std::int64_t>(0, width - yDigits);
    return {scale, width};
}

// Digits written out with the point removed, leading zeros included.
std::int64_t PointlessLength(const CBigNumber& x) {
    return x.IntDigitCount() + x.FracDigitCount();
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
    const engine::ScaledNatural x = engine::ToScaledNatural(dividend);
    const engine::ScaledNatural y = engine::ToScaledNatural(divisor);
    const Alignment alignment = Align(x, PointlessLength(dividend), y, PointlessLength(divisor));
    const bool negative = dividend.IsNegative() != divisor.IsNegative();

    if (remainder != nullptr) {
        // The precision is the divisor's width, so the integer part of the quotient is complete.
        const std::int64_t precision = alignment.divisorWidth;
        engine::GuardQuotient(dividend, divisor, precision);
        // Two divisions of about the same size.
        engine::ProgressSteps steps(2);
        steps.Next(1);
        CBigNumber quotient =
            engine::TruncatedQuotient(x, y, std::max(precision, alignment.firstScale), negative);
        steps.Next(1);
        remainder->Assign(engine::TruncatedRemainder(x, y, dividend.IsNegative()));
        return quotient;
    }
    const std::int64_t fracDigits =
        std::max<std::int64_t>(dividend.m_nPrecision, alignment.firstScale);
    // A quotient that ends does so within `ending` fraction digits: when the precision asks for
    // many more, or for more than there is room for, those come first, and the rest only when it
    // has not ended there (1 / 4 at any precision is 0.25). Otherwise one division to the
    // precision is cheaper than two (by up to a fifth when the precision is two or three times
    // `ending`; the second reciprocal costs next to nothing from eight times on).
    const std::int64_t ending = engine::EndingFracDigits(x, y);
    if (ending >= fracDigits ||
        (fracDigits / 8 < ending &&
         engine::HasRoomForDigits(engine::QuotientDigits(dividend, divisor)))) {
        engine::GuardQuotient(dividend, divisor);
        return engine::TruncatedQuotient(x, y, fracDigits, negative);
    }
    engine::GuardQuotient(dividend, divisor, ending);
    // Each part costs about its digits.
    engine::ProgressSteps steps(static_cast<double>(fracDigits));
    steps.Next(static_cast<double>(ending));
    const engine::QuotientPrefix prefix = engine::QuotientUpTo(x, y, ending);
    if (prefix.remainder.IsZero()) {
        return engine::FromScaledNatural(prefix.digits, ending, negative);
    }
    steps.Next(static_cast<double>(fracDigits - ending));
    engine::GuardQuotient(dividend, divisor);
    return engine::ExtendQuotient(prefix, y, fracDigits, negative);
}
