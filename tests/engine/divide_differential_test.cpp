// Division against the literal long division on thousands of random small operands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/big_number.h"
#include "long_divide_reference.h"

namespace {

// QUILLARO_SEED overrides the fixed default seed.
unsigned Seed() {
    // Text that does not start with a number gives seed 0. The seed in use is added to each
    // failure message by the trace in the test, so a failing run can be repeated.
    const char* text = std::getenv("QUILLARO_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// A non-zero number with up to 12 integer and 12 fraction digits, often made of 0s and 9s so that
// carries, borrows and the width test meet their edges.
std::string RandomNumberText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 12);
    // Kinds 0 and 1 give a fixed 0 or 9 and the other two a random digit, so 0 and 9 each come up
    // with a chance of 1/4 + 1/2 * 1/10 = 0.3.
    std::uniform_int_distribution<int> digitKind(0, 3);
    std::uniform_int_distribution<int> anyDigit(0, 9);
    auto digit = [&] {
        switch (digitKind(random)) {
            case 0:
                return '0';
            case 1:
                return '9';
            default:
                // The cast is needed because '0' + int is an int, and the returns of a lambda must
                // all deduce to the same type.
                return static_cast<char>('0' + anyDigit(random));
        }
    };
    // Draws again while the value is zero, which happens for "." and for texts of zeros only.
    // Divisors come from here too, and division by zero has rules of its own that divide_test.cpp
    // covers.
    for (;;) {
        std::string text = random() % 2 == 0 ? "-" : "";
        for (int i = length(random); i > 0; --i) {
            text += digit();
        }
        text += '.';
        for (int i = length(random); i > 0; --i) {
            text += digit();
        }
        if (!CBigNumber(text).IsZero()) {
            return text;
        }
    }
}

TEST(DivideDifferential, AgreesWithTheLiteralLongDivision) {
    const unsigned seed = Seed();
    SCOPED_TRACE("QUILLARO_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // Negative precisions are included, where digits before the point are cut as well.
    std::uniform_int_distribution<int> precision(-4, 16);
    int failures = 0;
    for (int i = 0; i < 4000 && failures < 10; ++i) {
        CBigNumber x(RandomNumberText(random));
        // Set on the dividend, since that is the operand whose precision a division follows.
        x.m_nPrecision = precision(random);
        const CBigNumber y(RandomNumberText(random));
        const std::string what =
            x.ToText(true) + " / " + y.ToText(true) + " at " + std::to_string(x.m_nPrecision);

        const CBigNumber expected = ReferenceLongDivide(x, y, nullptr);
        const CBigNumber quotient = LongDivide(x, y, nullptr);
        CBigNumber expectedRemainder;
        // Passing a remainder selects a second mode, in which the quotient's length does not
        // follow x's precision, so its quotient and remainder are compared separately from the
        // call with nullptr.
        const CBigNumber expectedIntegral = ReferenceLongDivide(x, y, &expectedRemainder);
        CBigNumber remainder;
        const CBigNumber integral = LongDivide(x, y, &remainder);

        // For a divisor of 1 or -1, and for equal magnitudes, Divide answers without cutting to
        // the precision: 0.123456 / 1 at 3 stays 0.123456. The long division does cut, so Divide
        // is not held to the reference in these cases; Modulus still is.
        const bool shortcut = y.Abs().Equals(CBigNumber("1")) || x.Abs().Equals(y.Abs());
        const bool agree = quotient.Equals(expected) && integral.Equals(expectedIntegral) &&
                           remainder.Equals(expectedRemainder) &&
                           x.Modulus(y).Equals(expectedRemainder) &&
                           (shortcut || x.Divide(y).Equals(expected));
        EXPECT_TRUE(agree) << what << ": reference " << expected.ToText(true) << " rem "
                           << expectedRemainder.ToText(true) << ", engine " << quotient.ToText(true)
                           << " rem " << remainder.ToText(true) << ", Divide "
                           << x.Divide(y).ToText(true) << ", Modulus " << x.Modulus(y).ToText(true);
        // Counted by hand because EXPECT_TRUE does not stop the loop; the loop condition ends it
        // after ten disagreements.
        failures += agree ? 0 : 1;
    }
}

}  // namespace
