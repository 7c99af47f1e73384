// Sums, differences and the order against the same operations done on natural numbers at a common
// scale, on random operands full of 0s and 9s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/big_number.h"
#include "engine/natural/natural.h"

namespace {

namespace natural = engine::natural;

// A fixed default keeps ordinary runs repeatable, and the variable replays or varies them. Text
// that does not start with a number gives seed 0, since that is what strtoul returns.
unsigned Seed() {
    const char* text = std::getenv("QUILLARO_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// A signed integer at a fixed scale: value = magnitude * 10^-scale.
struct Fixed {
    // May be true while the magnitude is zero, as for the text "-."; CompareFixed and FixedText
    // handle that case.
    bool negative;
    natural::Natural magnitude;
};

// Shared by the generator and the conversions. RandomText must not write more fraction digits than
// this, because ToFixed pads by the difference, which would wrap around as an unsigned count.
constexpr int kScale = 12;

// Needs a text with a point in it, which RandomText supplies. The point is removed and the
// fraction padded to kScale digits: "-2.5" gives "25" followed by 11 zeros, so the magnitude is
// 2500000000000.
Fixed ToFixed(const std::string& text) {
    const bool negative = text[0] == '-';
    const std::string body = negative ? text.substr(1) : text;
    const std::size_t point = body.find('.');
    std::string digits = body.substr(0, point) + body.substr(point + 1);
    digits.append(kScale - (body.size() - point - 1), '0');
    return {negative, natural::FromDigits(digits)};
}

int CompareFixed(const Fixed& a, const Fixed& b) {
    // The sign of a zero is dropped first; otherwise "-." would come out smaller than ".".
    const bool aNegative = a.negative && !a.magnitude.IsZero();
    const bool bNegative = b.negative && !b.magnitude.IsZero();
    if (aNegative != bNegative) {
        return aNegative ? -1 : 1;
    }
    // Between two negative numbers the order of the magnitudes is reversed: for -5 and -3 Compare
    // is positive and the result negative.
    const int order = natural::Compare(a.magnitude, b.magnitude);
    return aNegative ? -order : order;
}

Fixed SumFixed(const Fixed& a, const Fixed& b) {
    if (a.negative == b.negative) {
        return {a.negative, natural::Add(a.magnitude, b.magnitude)};
    }
    // Naturals have no negative values, so the smaller magnitude is taken from the larger and the
    // larger one's sign is kept. Equal magnitudes land here and may leave a zero marked negative,
    // which FixedText writes as "0".
    if (natural::Compare(a.magnitude, b.magnitude) >= 0) {
        return {a.negative, natural::Subtract(a.magnitude, b.magnitude)};
    }
    return {b.negative, natural::Subtract(b.magnitude, a.magnitude)};
}

// The ordinary text of a fixed value, as ToText writes it.
std::string FixedText(const Fixed& x) {
    if (x.magnitude.IsZero()) {
        return "0";
    }
    std::string digits = natural::ToDigits(x.magnitude);
    // Pads to at least one integer digit so that the split below works. 0.05 has the magnitude
    // 50000000000, 11 digits; two zeros make it 13, which splits into "0" and "050000000000".
    if (digits.size() <= kScale) {
        digits.insert(0, kScale + 1 - digits.size(), '0');
    }
    std::string text = digits.substr(0, digits.size() - kScale);
    std::string fraction = digits.substr(digits.size() - kScale);
    // When the fraction is all zeros, find_last_not_of returns npos and npos + 1 wraps to 0, so
    // the whole fraction is erased and no point is written.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    // ToText leaves out a lone 0 before the point, so 0.5 is ".5" here, unlike the texts that
    // Ordinary gives.
    if (text == "0") {
        text.clear();
    }
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return (x.negative ? "-" : "") + text;
}

// Up to 9 integer and kScale fraction digits, mostly 0s and 9s.
std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<int> intLength(0, 9);
    std::uniform_int_distribution<int> fracLength(0, kScale);
    // Among the 16 characters 0 and 9 appear four times each and the other digits once, so half of
    // the picks are a 0 or a 9. The range of pick ends at 15 to leave out the terminating null.
    const char digits[] = "0999000123456789";
    std::uniform_int_distribution<int> pick(0, 15);
    std::string text = random() % 2 == 0 ? "-" : "";
    for (int i = intLength(random); i > 0; --i) {
        text += digits[pick(random)];
    }
    // Written even when no digits follow, because ToFixed looks for it. Both lengths can be 0, so
    // "." and "-." occur as texts for zero.
    text += '.';
    for (int i = fracLength(random); i > 0; --i) {
        text += digits[pick(random)];
    }
    return text;
}

TEST(AdditiveDifferential, AgreesWithNaturalArithmetic) {
    const unsigned seed = Seed();
    SCOPED_TRACE("QUILLARO_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    int failures = 0;
    // Ten failures end the loop, so a broken operation does not fill the log with thousands of
    // lines.
    for (int i = 0; i < 20000 && failures < 10; ++i) {
        const std::string aText = RandomText(random);
        const std::string bText = RandomText(random);
        const CBigNumber a(aText);
        const CBigNumber b(bText);
        Fixed fa = ToFixed(aText);
        const Fixed fb = ToFixed(bText);
        // a - b is checked as a + (-b), which lets SumFixed serve both operations.
        const Fixed negatedB{!fb.negative, fb.magnitude};
        const std::string sum = FixedText(SumFixed(fa, fb));
        const std::string difference = FixedText(SumFixed(fa, negatedB));
        const int order = CompareFixed(fa, fb);

        // Texts are compared, not values, so a result with the right value but stray zeros or a
        // wrong sign also counts as a disagreement. The order checks use the same operands and
        // must agree with the sign of CompareFixed.
        const bool agree = a.Add(b).ToText(true) == sum &&
                           a.Subtract(b).ToText(true) == difference &&
                           a.IsLessThan(b) == (order < 0) && a.IsGreaterThan(b) == (order > 0) &&
                           a.Equals(b) == (order == 0);
        EXPECT_TRUE(agree) << aText << " and " << bText << ": sum " << a.Add(b).ToText(true)
                           << " (expected " << sum << "), difference " << a.Subtract(b).ToText(true)
                           << " (expected " << difference << ")";
        failures += agree ? 0 : 1;
    }
}

}  // namespace
