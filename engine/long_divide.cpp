// The quotient of the long division: its first digit group fixes the scale S0, and the quotient is
// the exact quotient truncated to max(precision, S0) fraction digits, computed in one step.
#include <algorithm>

#include "engine/base/progress.h"
#include "engine/big_number.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"
#include "engine/truncated_division.h"

namespace {

namespace natural = engine::natural;

struct Alignment {
    std::int64_t firstScale;    // S0: the scale of the first quotient digit group
    std::int64_t divisorWidth;  // W: the digits of the aligned divisor
};

// The digits of a natural number from the most significant one down, then zeros; its limbs are
// read a chunk at a time, so that a long dividend need not be held as limbs.
class LeadingDigits {
public:
    explicit LeadingDigits(const natural::LimbSource& n) : m_source(n), m_index(n.Size()) {
        if (m_index != 0) {
            Load();
            m_power = 1;
            while (m_limb / m_power >= 10) {
                m_power *= 10;
            }
        }
    }
    // Its digit count.
    std::int64_t Count() const { return m_count; }

    unsigned Next() {
        if (m_power == 0) {
            if (m_index == 0) {
                return 0;
            }
            Load();
            m_power = natural::kBase / 10;
        }
        const unsigned digit = m_limb / m_power;
        m_limb %= m_power;
        m_power /= 10;
        return digit;
    }

private:
    static constexpr std::size_t kChunk = 64;

    // Limb m_index - 1, the buffer holding limbs [m_index - m_buffered, m_index).
    void Load() {
        if (m_buffered == 0) {
            m_buffered = std::min(kChunk, m_index);
            m_source.Read(m_index - m_buffered, m_index, m_buffer);
        }
        m_limb = m_buffer[--m_buffered];
        --m_index;
        if (m_count == 0) {
            m_count = static_cast<std::int64_t>(m_index) * natural::kLimbDigits;
            for (natural::Limb rest = m_limb; rest != 0; rest /= 10) {
                ++m_count;
            }
        }
    }

    const natural::LimbSource& m_source;
    std::size_t m_index;
    natural::Limb m_buffer[kChunk];
    std::size_t m_buffered = 0;
    natural::Limb m_limb = 0;
    natural::Limb m_power = 0;
    std::int64_t m_count = 0;
};

// The dividend's digits (a of them, with the leading zeros of a number below 1) are padded to
// A' = max(a, b + 1); the divisor's are padded to A' when no digit of the dividend is below the
// divisor's digit at the same position, else to A' - 1. Each pad moves the scale.
Alignment Align(const CBigNumber& x, std::int64_t a, const CBigNumber& y, std::int64_t b) {
    const std::int64_t dividendWidth = std::max(a, b + 1);
    const engine::PairLimbs xLimbs(x);
    const engine::PairLimbs yLimbs(y);
    LeadingDigits xs(xLimbs);
    LeadingDigits ys(yLimbs);
    const std::int64_t yDigits = ys.Count();
    std::int64_t scale = x.FracDigitCount() - y.FracDigitCount() + dividendWidth - xs.Count();

    std::int64_t width = dividendWidth;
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
    // The dividend's limbs are made from its pairs as the division reads them.
    const engine::PairLimbs x(dividend);
    const std::int64_t xScale = dividend.FracDigitCount();
    const engine::ScaledNatural y = engine::ToScaledNatural(divisor);
    const Alignment alignment =
        Align(dividend, PointlessLength(dividend), divisor, PointlessLength(divisor));
    const bool negative = dividend.IsNegative() != divisor.IsNegative();

    if (remainder != nullptr) {
        // The precision is the divisor's width, so the integer part of the quotient is complete.
        const std::int64_t precision = alignment.divisorWidth;
        engine::GuardQuotient(dividend, divisor, precision);
        // Two divisions of about the same size.
        engine::ProgressSteps steps(2);
        steps.Next(1);
        CBigNumber quotient = engine::TruncatedQuotient(
            x, xScale, y, std::max(precision, alignment.firstScale), negative);
        steps.Next(1);
        remainder->Assign(engine::TruncatedRemainder(engine::ToScaledNatural(dividend), y,
                                                     dividend.IsNegative()));
        return quotient;
    }
    const std::int64_t fracDigits =
        std::max<std::int64_t>(dividend.m_nPrecision, alignment.firstScale);
    // A quotient that ends does so within `ending` fraction digits: when the precision asks for
    // many more, or for more than there is room for, those come first, and the rest only when it
    // has not ended there (1 / 4 at any precision is 0.25). Otherwise one division to the
    // precision is cheaper than two (by up to a fifth when the precision is two or three times
    // `ending`; the second reciprocal costs next to nothing from eight times on).
    const std::int64_t ending = engine::EndingFracDigits(xScale, y);
    if (ending >= fracDigits ||
        (fracDigits / 8 < ending &&
         engine::HasRoomForDigits(engine::QuotientDigits(dividend, divisor)))) {
        engine::GuardQuotient(dividend, divisor);
        return engine::TruncatedQuotient(x, xScale, y, fracDigits, negative);
    }
    engine::GuardQuotient(dividend, divisor, ending);
    // Each part costs about its digits.
    engine::ProgressSteps steps(static_cast<double>(fracDigits));
    steps.Next(static_cast<double>(ending));
    const engine::QuotientPrefix prefix = engine::QuotientUpTo(x, xScale, y, ending);
    if (prefix.remainder.IsZero()) {
        return engine::FromScaledNatural(prefix.digits, ending, negative);
    }
    steps.Next(static_cast<double>(fracDigits - ending));
    engine::GuardQuotient(dividend, divisor);
    return engine::ExtendQuotient(prefix, y, fracDigits, negative);
}
