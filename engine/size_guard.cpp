#include "engine/size_guard.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "engine/big_number.h"

namespace engine {
namespace {

// A double holds 17 significant digits; more would not change the estimates.
constexpr std::int64_t kReadDigits = 17;

double Digits(const CBigNumber& x) {
    return static_cast<double>(x.IntDigitCount() + x.FracDigitCount());
}

// The first significant digits of |x| as an integer, and how many of them were read.
struct Leading {
    double mantissa = 0;
    std::int64_t count = 0;
};

Leading LeadingDigits(const CBigNumber& x, bool withFraction) {
    char text[kReadDigits + 1];
    Leading leading;
    leading.count = x.WriteIntDigits(text, kReadDigits, false);
    if (withFraction && leading.count < kReadDigits) {
        leading.count +=
            x.WriteFracDigits(text + leading.count, kReadDigits - leading.count, false);
    }
    for (std::int64_t i = 0; i < leading.count; ++i) {
        leading.mantissa = leading.mantissa * 10 + (text[i] - '0');
    }
    return leading;
}

// log10 |x| for |x| >= 1 (the leading digit is then an integer digit).
double Log10Magnitude(const CBigNumber& x) {
    const Leading leading = LeadingDigits(x, true);
    return std::log10(leading.mantissa) + static_cast<double>(x.IntDigitCount() - leading.count);
}

// The integer part of |x| (infinity when it is beyond a double).
double IntegerValue(const CBigNumber& x) {
    const Leading leading = LeadingDigits(x, false);
    return leading.mantissa *
           std::pow(10.0, static_cast<double>(x.IntDigitCount() - leading.count));
}

// log10 n! by Stirling's series cut after its first correction term, an upper bound for n >= 1.
double Log10Factorial(double n) {
    if (n < 2) {
        return 0;
    }
    if (std::isinf(n)) {
        return n;
    }
    const double lnFactorial =
        n * std::log(n) - n + 0.5 * std::log(2 * std::numbers::pi * n) + 1 / (12 * n);
    return lnFactorial / std::numbers::ln10;
}

bool IsWholeNonNegative(const CBigNumber& x) {
    return !x.IsNegative() && x.FracDigitCount() == 0;
}

}  // namespace

double ProductDigits(const CBigNumber& a, const CBigNumber& b) {
    return Digits(a) + Digits(b);
}

double QuotientDigits(const CBigNumber& dividend, const CBigNumber& divisor,
                      std::int64_t precision) {
    // |quotient| < 10^(int digits of the dividend + fraction digits of the divisor), and its
    // first digit lies at most (int digits of the divisor + fraction digits of the dividend)
    // places after the point; the division stops at the precision or at that first digit.
    const double intDigits =
        static_cast<double>(dividend.IntDigitCount() + divisor.FracDigitCount()) + 1;
    const double firstDigit =
        static_cast<double>(divisor.IntDigitCount() + dividend.FracDigitCount()) + 2;
    return intDigits + std::max(static_cast<double>(precision), firstDigit);
}

double QuotientDigits(const CBigNumber& dividend, const CBigNumber& divisor) {
    return QuotientDigits(dividend, divisor, dividend.m_nPrecision);
}

double PowerDigits(const CBigNumber& base, const CBigNumber& exponent) {
    const double fracDigits = static_cast<double>(base.FracDigitCount());
    const double log10Base = base.IntDigitCount() > 0 ? Log10Magnitude(base) : 0;
    if (fracDigits == 0 && log10Base == 0) {
        return 1;  // 0, 1 and -1 stay as short as they are
    }
    return IntegerValue(exponent) * (log10Base + fracDigits) + 1;
}

double FactorialDigits(const CBigNumber& n) {
    return n.IsNegative() ? 1 : Log10Factorial(IntegerValue(n)) + 1;
}

double CombinationDigits(const CBigNumber& n, const CBigNumber& r) {
    if (!IsWholeNonNegative(n) || !IsWholeNonNegative(r) || n.IsLessThan(r)) {
        return 1;
    }
    // C(n, r) = C(n, k) <= n^k with k = min(r, n - r); Stirling is closer while n fits a double.
    const CBigNumber rest = n.Subtract(r);
    const double k = IntegerValue(rest.IsLessThan(r) ? rest : r);
    if (k == 0) {
        return 1;
    }
    const double nValue = IntegerValue(n);
    const double bound = k * Log10Magnitude(n);
    const double stirling = Log10Factorial(nValue) - Log10Factorial(k) - Log10Factorial(nValue - k);
    return std::fmin(bound, stirling) + 1;
}

bool HasRoomForDigits(double digits) {
    if (digits < ROOMY_DIGITS) {
        return true;
    }
    // Written so that a NaN estimate is refused too.
    const double bytes = digits * BYTES_PER_DIGIT;
    return digits <= MAX_STORED_DIGITS && bytes <= static_cast<double>(AvailableMemoryBytes());
}

void RequireRoomForDigits(double digits) {
    if (!HasRoomForDigits(digits)) {
        throw std::bad_alloc();
    }
}

void GuardProduct(const CBigNumber& a, const CBigNumber& b) {
    RequireRoomForDigits(ProductDigits(a, b));
}

void GuardQuotient(const CBigNumber& dividend, const CBigNumber& divisor, std::int64_t precision) {
    RequireRoomForDigits(QuotientDigits(dividend, divisor, precision));
}

void GuardQuotient(const CBigNumber& dividend, const CBigNumber& divisor) {
    GuardQuotient(dividend, divisor, dividend.m_nPrecision);
}

void GuardPower(const CBigNumber& base, const CBigNumber& exponent) {
    RequireRoomForDigits(PowerDigits(base, exponent));
}

void GuardFactorial(const CBigNumber& n) {
    RequireRoomForDigits(FactorialDigits(n));
}

void GuardCombination(const CBigNumber& n, const CBigNumber& r) {
    RequireRoomForDigits(CombinationDigits(n, r));
}

}  // namespace engine
