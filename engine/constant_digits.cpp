#include "engine/constant_digits.h"

#include <cmath>
#include <utility>

#include "engine/base/progress.h"
#include "engine/constant_series.h"
#include "engine/inverse_square_root.h"
#include "engine/natural/limb_ops.h"
#include "engine/size_guard.h"

namespace engine {

namespace {

using natural::Natural;

// Correct decimals a term of Chudnovsky's series adds: log10(640320^3 / 1728).
constexpr double kChudnovskyDigitsPerTerm = 14.181647462725477;
// Digits kept beyond the approximation's scale when the series' sums are cut down: their cut
// moves the quotient by far less than a unit.
constexpr std::uint64_t kKeptSumDigits = 20;
// The approximations below are within 3 units of the true value; the cut is trusted only where
// the guard digits are at least 10^kSlackDigits units from a multiple of their power of ten.
constexpr int kSlackDigits = 2;
constexpr std::uint64_t kFirstGuardDigits = 24;

// Both cut by the same power of the base, the longer to at least scale + kKeptSumDigits digits:
// whole limbs move, with no pass over the digits.
void CutTogether(Natural& a, Natural& b, std::uint64_t scale) {
    const std::size_t kept =
        (scale + kKeptSumDigits + natural::kLimbDigits - 1) / natural::kLimbDigits + 1;
    const std::size_t longer = std::max(a.limbs.size(), b.limbs.size());
    if (longer > kept) {
        a = natural::ShiftRightLimbs(a, longer - kept);
        b = natural::ShiftRightLimbs(b, longer - kept);
    }
}

Natural Quotient(const Natural& a, const Natural& b) {
    Natural q;
    natural::DivideWithRemainder(a, b, &q, nullptr);
    return q;
}

// Limbs of 1 / sqrt(10005) beyond the scale's: its error, a few of their units, is multiplied
// by about 314 in pi.
constexpr std::uint64_t kRootGuardDigits = 12;

// pi 10^scale or 10^scale / pi, within a few units, for scale a multiple of kLimbDigits. With
// x = 1 / sqrt(10005) = X / kBase^k,
//   pi = 426880 10005 x q / t,  1 / pi = x t / (426880 q).
// Phases weigh as measured at 10^8 decimals.
Natural ScaledPi(std::uint64_t scale, bool inverse) {
    ProgressSteps steps(100);
    steps.Next(77);
    const auto terms = static_cast<std::uint64_t>(scale / kChudnovskyDigitsPerTerm) + 2;
    ChudnovskySums sums = ChudnovskySeries(terms, scale + kKeptSumDigits);
    CutTogether(sums.q, sums.t, scale);
    steps.Next(6);
    const std::size_t k = (scale + kRootGuardDigits) / natural::kLimbDigits + 1;
    const Natural x = InverseSquareRoot(10005, k);
    steps.Next(17);
    // The numerator over kBase^k, times 10^scale: shifted right by k limbs less scale's.
    const std::size_t shift = k - scale / natural::kLimbDigits;
    if (inverse) {
        return Quotient(natural::ShiftRightLimbs(natural::Multiply(x, sums.t), shift),
                        natural::MultiplySmall(sums.q, 426880));
    }
    const Natural factor = natural::MultiplySmall(natural::MultiplySmall(x, 426880), 10005);
    return Quotient(natural::ShiftRightLimbs(natural::Multiply(factor, sums.q), shift), sums.t);
}

// The smallest n with n! > 10^digits.
std::uint64_t FactorialTermsFor(std::uint64_t digits) {
    const double target = static_cast<double>(digits) * std::log(10.0);
    std::uint64_t low = 1, high = 2;
    while (std::lgamma(static_cast<double>(high) + 1) <= target) {
        high *= 2;
    }
    while (low < high) {
        const std::uint64_t mid = low + (high - low) / 2;
        if (std::lgamma(static_cast<double>(mid) + 1) <= target) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// e 10^scale, within a few units.
Natural ScaledE(std::uint64_t scale) {
    ProgressSteps steps(100);
    steps.Next(60);
    FactorialSums sums = FactorialSeries(FactorialTermsFor(scale + 2));
    CutTogether(sums.p, sums.q, scale);
    steps.Next(40);
    return natural::Add(natural::ShiftLeftDigits(natural::FromUint(1), scale),
                        Quotient(natural::ShiftLeftDigits(sums.p, scale), sums.q));
}

// The guard digits (the last `guard` of digits) are no closer than 10^kSlackDigits to a
// multiple of 10^guard, so that the approximation's error cannot carry into the digits kept.
bool CutIsSafe(const std::string& digits, std::uint64_t guard) {
    const std::string_view tail =
        std::string_view(digits).substr(digits.size() - guard, guard - kSlackDigits);
    return tail.find_first_not_of('0') != std::string_view::npos &&
           tail.find_first_not_of('9') != std::string_view::npos;
}

}  // namespace

double ConstantWorkDigits(Constant constant, std::int64_t decimals) {
    // Above the whole process's peak as measured at 10^7 and 10^8 decimals: pi 1.02-1.14 GB at
    // 10^8 (the series' top levels, whose sums are up to 2.5 times the decimals long, and their
    // transforms), e 0.70-0.75 GB.
    const double perDecimal = constant == Constant::E ? 2.0 : 3.0;
    return perDecimal * static_cast<double>(decimals);
}

std::string ConstantText(Constant constant, std::int64_t decimals) {
    RequireRoomForDigits(ConstantWorkDigits(constant, decimals));
    const auto kept = static_cast<std::uint64_t>(decimals);
    for (std::uint64_t least = kFirstGuardDigits;; least *= 2) {
        // Whole limbs, so that the scalings move limbs rather than digits.
        const std::uint64_t scale =
            (kept + least + natural::kLimbDigits - 1) / natural::kLimbDigits * natural::kLimbDigits;
        const std::uint64_t guard = scale - kept;
        const Natural scaled =
            constant == Constant::E ? ScaledE(scale) : ScaledPi(scale, constant == Constant::InvPi);
        // Written where the text is to be, its point put in without moving the digits: pi's and
        // e's one integer digit goes one place to the front, over a placeholder.
        const bool integerDigit = constant != Constant::InvPi;
        std::string text(integerDigit ? "?" : "0.");
        text.reserve(text.size() + scale + 1);
        natural::AppendDigits(scaled, text);
        if (integerDigit) {
            text[0] = text[1];
            text[1] = '.';
        } else if (text.size() < scale + 2) {
            text.insert(2, scale + 2 - text.size(), '0');
        }
        if (!CutIsSafe(text, guard)) {
            continue;
        }
        text.resize(kept + 2);
        return text;
    }
}

}  // namespace engine
