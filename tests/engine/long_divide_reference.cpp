/*
 * Divides by counting subtractions on whole numbers. DigitString drops the point from both
 * operands, zeros pad them to matching widths, and scale records how many decimal places the
 * growing quotient has. The sign and the point are put back only at the end, and the remainder is
 * worked out from that finished quotient.
 */
#include "long_divide_reference.h"

#include <algorithm>
#include <string>

namespace {

std::string DigitString(const CBigNumber& x) {
    std::string digits(static_cast<std::size_t>(x.TextLength()) + 1, '\0');
    const std::int64_t n = x.WriteIntDigits(digits.data(), x.TextLength(), false);
    const std::int64_t m = x.WriteFracDigits(digits.data() + n, x.TextLength() - n, false);
    digits.resize(static_cast<std::size_t>(n + m));
    return digits;
}

}  // namespace

CBigNumber ReferenceLongDivide(const CBigNumber& dividend, const CBigNumber& divisor,
                               CBigNumber* remainder) {
    // 1. Digit strings.
    std::string dx = DigitString(dividend);
    std::string dy = DigitString(divisor);
    const std::int64_t a = static_cast<std::int64_t>(dx.size());
    const std::int64_t b = static_cast<std::int64_t>(dy.size());
    // 2. Widths.
    std::int64_t widthA = 0;
    std::int64_t widthB = 0;
    if (a > b) {
        widthA = a;
        widthB = a - 1;
    } else {
        widthA = b + 1;
        widthB = b;
    }
    // 3. Scale.
    std::int64_t scale = dividend.FracDigitCount() - divisor.FracDigitCount();
    // 4. Leading zeros.
    dx.erase(0, std::min(dx.find_first_not_of('0'), dx.size()));
    dy.erase(0, std::min(dy.find_first_not_of('0'), dy.size()));
    // 5. Pad the dividend.
    if (static_cast<std::int64_t>(dx.size()) < widthA) {
        // A zero added to the dividend makes the quotient ten times larger, so it costs one more
        // decimal place; padding the divisor below does the reverse.
        const std::int64_t pad = widthA - static_cast<std::int64_t>(dx.size());
        dx.append(static_cast<std::size_t>(pad), '0');
        scale += pad;
    }
    // 6. Divisor width, position by position.
    std::int64_t width = widthA;
    for (std::size_t i = 0; i < dy.size(); ++i) {
        // One smaller digit at any position selects the narrow width, even if the dividend is
        // larger as a whole. For 21 / 19 the dividend becomes 210 at scale 1 and the second
        // position has 1 < 9, so 19 stays unpadded and the first pass counts to 11, which is 1.1.
        if (dx[i] < dy[i]) {
            width = widthB;
        }
    }
    // 7. Precision.
    std::int64_t precision = dividend.m_nPrecision;
    if (remainder != nullptr) {
        // The width is at least 1, so an inexact division runs past the units place and the whole
        // quotient needed in step 12 is complete.
        precision = width;
    }
    // 8. Pad the divisor.
    if (static_cast<std::int64_t>(dy.size()) < width) {
        const std::int64_t pad = width - static_cast<std::int64_t>(dy.size());
        dy.append(static_cast<std::size_t>(pad), '0');
        scale -= pad;
    }
    // 9. Working numbers.
    CBigNumber r(dx.c_str());
    const CBigNumber d(dy.c_str());
    CBigNumber q(static_cast<const char*>(nullptr));
    const bool negative = dividend.IsNegative() != divisor.IsNegative();
    const CBigNumber one("1");
    const CBigNumber ten(10);
    // 10. Subtract, shift, repeat.
    for (;;) {
        while (r.IsGreaterThan(d) || r.Equals(d)) {
            q.Assign(q.Add(one));
            r.Assign(r.Subtract(d));
        }
        if (r.IsZero()) {
            break;
        }
        r.Assign(r.Multiply(ten));
        q.Assign(q.Multiply(ten));
        ++scale;
        if (scale > precision) {
            break;
        }
    }
    // 11. Place the point.
    PlaceDecimalPoint(q, scale, negative);
    // 12. Remainder.
    if (remainder != nullptr) {
        // The quotient already has its sign here, so the remainder takes the dividend's: -7 / 2
        // leaves -7 - (-3 * 2) = -1.
        remainder->Assign(dividend.Subtract(q.Truncate().Multiply(divisor)));
    }
    return q;
}
