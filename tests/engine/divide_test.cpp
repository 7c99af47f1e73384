// Quotients and remainders: the result tables, the shortcut cases and the precision of results.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "engine/big_number.h"
#include "engine/natural/natural.h"
#include "engine/number_text.h"
#include "engine/scaled_natural.h"
#include "limits/address_space_limit.h"

namespace {

// The precision belongs to the dividend; the divisor is built with its own default.
struct QuotientRow {
    const char* dividend;
    const char* divisor;
    int precision;
    const char* quotient;
};

void PrintTo(const QuotientRow& row, std::ostream* os) {
    *os << row.dividend << " / " << row.divisor << " at " << row.precision;
}

class Quotient : public testing::TestWithParam<QuotientRow> {};

TEST_P(Quotient, MatchesTheTable) {
    const QuotientRow& row = GetParam();
    const CBigNumber dividend = WithPrecision(row.dividend, row.precision);
    EXPECT_EQ(Ordinary(dividend.Divide(CBigNumber(row.divisor))), row.quotient);
}

// Digits beyond the precision are cut, not rounded: 2 / 3 at 5 is 0.66666. A small quotient still
// gets its first non-zero digit, so 1 / 1024 at 3 is 0.0009 although that takes four places. A
// negative precision cuts before the point but keeps the leading digit: 100 / 7 at -5 is 10.
// Division by zero gives 0, and a divisor of 1 or -1 returns all the dividend's digits.
INSTANTIATE_TEST_SUITE_P(
    Divide, Quotient,
    testing::Values(
        QuotientRow{"10", "4", 50, "2.5"}, QuotientRow{"1", "3", 5, "0.33333"},
        QuotientRow{"2", "3", 5, "0.66666"}, QuotientRow{"-7", "2", 50, "-3.5"},
        QuotientRow{"7", "-2", 50, "-3.5"}, QuotientRow{"-7", "-2", 50, "3.5"},
        QuotientRow{"1", "7", 20, "0.14285714285714285714"}, QuotientRow{"21", "19", 3, "1.105"},
        QuotientRow{"3", "8", 1, "0.3"}, QuotientRow{"1", "1024", 3, "0.0009"},
        QuotientRow{"1", "3000", 2, "0.0003"}, QuotientRow{"1", "3", 0, "0.3"},
        QuotientRow{"100", "7", 0, "14"}, QuotientRow{"100", "7", -5, "10"},
        QuotientRow{"700", "7", 50, "100"}, QuotientRow{"0.123456789", "3", 5, "0.04115"},
        QuotientRow{"1", "0.0003", 5, "3333.33333"}, QuotientRow{"123.456", "0.001", 2, "123456"},
        QuotientRow{"0.123456", "1", 3, "0.123456"}, QuotientRow{"0.123456", "-1", 3, "-0.123456"},
        QuotientRow{"2.5", "-2.5", 50, "-1"}, QuotientRow{"5", "-5", 50, "-1"},
        QuotientRow{"5", "0", 50, "0"}, QuotientRow{"0", "5", 50, "0"},
        QuotientRow{"1", "7", 50, "0.14285714285714285714285714285714285714285714285714"},
        QuotientRow{"1", "3", 7, "0.3333333"}, QuotientRow{"210", "19", 2, "11.05"},
        QuotientRow{"-1", "3", 4, "-0.3333"},
        QuotientRow{"1", "100000000000000000000000000000", 3, "0.00000000000000000000000000001"},
        QuotientRow{"100000000000000000000000000000", "3", 0, "33333333333333333333333333333"}));

struct RemainderRow {
    const char* dividend;
    const char* divisor;
    const char* remainder;
};

void PrintTo(const RemainderRow& row, std::ostream* os) {
    *os << row.dividend << " mod " << row.divisor;
}

class Remainder : public testing::TestWithParam<RemainderRow> {};

TEST_P(Remainder, MatchesTheTable) {
    const RemainderRow& row = GetParam();
    // The precision plays no part in a remainder.
    const CBigNumber dividend = WithPrecision(row.dividend, 0);
    const CBigNumber remainder = dividend.Modulus(CBigNumber(row.divisor));
    EXPECT_EQ(Ordinary(remainder), row.remainder);
    // Exact divisions such as 9 mod 1.5, and the zero divisor, must give a zero without a sign.
    if (remainder.IsZero()) {
        EXPECT_FALSE(remainder.IsNegative());
    }
}

// The remainder takes the sign of the dividend, and the divisor's sign has no effect: -7 mod 3 is
// -1 and 7 mod -3 is 1. Fractions follow the same rule with a whole quotient: 10 - 33 * 0.3 = 0.1.
// A zero divisor gives 0, not the dividend.
INSTANTIATE_TEST_SUITE_P(
    Modulus, Remainder,
    testing::Values(RemainderRow{"7", "3", "1"}, RemainderRow{"-7", "3", "-1"},
                    RemainderRow{"7", "-3", "1"}, RemainderRow{"-7", "-3", "-1"},
                    RemainderRow{"-12", "5", "-2"}, RemainderRow{"7.5", "2", "1.5"},
                    RemainderRow{"-7.5", "2", "-1.5"}, RemainderRow{"10", "0.3", "0.1"},
                    RemainderRow{"9", "1.5", "0"}, RemainderRow{"1.25", "0.5", "0.25"},
                    RemainderRow{"-0.5", "0.2", "-0.1"}, RemainderRow{"7.25", "7", "0.25"},
                    RemainderRow{"-7.5", "7", "-0.5"}, RemainderRow{"7.5", "-7", "0.5"},
                    RemainderRow{"0.3", "0.7", "0.3"}, RemainderRow{"5", "5", "0"},
                    RemainderRow{"5", "-5", "0"}, RemainderRow{"3", "0", "0"},
                    RemainderRow{"0", "5", "0"}, RemainderRow{"5", "0", "0"},
                    RemainderRow{"12345678901234567890", "97", "3"},
                    RemainderRow{"1000000000000000000000.000002", "0.0000007", "0.0000003"}));

TEST(Divide, PrecisionOfResults) {
    const CBigNumber dividend = WithPrecision("1", 5);
    // A computed quotient starts with the default precision and does not inherit the dividend's 5,
    // so a chain of divisions has to set it again or go through Assign.
    EXPECT_EQ(dividend.Divide(CBigNumber("3")).m_nPrecision, CBigNumber::DEFAULT_PRECISION);
    EXPECT_EQ(dividend.Divide(CBigNumber("-1")).m_nPrecision, 5);  // a copy of the dividend
    CBigNumber accumulator = WithPrecision("2", 3);
    // The division runs at the accumulator's precision of 3, giving 0.666. Assign then takes over
    // the value but leaves the target's precision alone, so a running result keeps its setting
    // from step to step.
    accumulator.Assign(accumulator.Divide(CBigNumber("3")));
    EXPECT_EQ(Ordinary(accumulator), "0.666");
    EXPECT_EQ(accumulator.m_nPrecision, 3);
}

TEST(Divide, LongDivideStoresTheRemainder) {
    // Starts with a value and a precision of its own, to show that the call replaces the first and
    // leaves the second.
    CBigNumber remainder("99");
    remainder.m_nPrecision = 4;
    // The remainder belongs to the whole quotient, not to the digits returned: -10 - 3 * -3 = -1,
    // although the quotient reads -3.3.
    const CBigNumber quotient = LongDivide(CBigNumber("-10"), CBigNumber("3"), &remainder);
    EXPECT_EQ(Ordinary(quotient), "-3.3");  // the precision is the divisor's width, 1
    EXPECT_EQ(Ordinary(remainder), "-1");
    EXPECT_EQ(remainder.m_nPrecision, 4);
}

TEST(Divide, FractionPartKeepsTheSign) {
    EXPECT_EQ(Ordinary(CBigNumber("-7.25").FractionPart()), "-0.25");
    EXPECT_EQ(Ordinary(CBigNumber("3.5").FractionPart()), "0.5");
}

// A quotient of many digits: every digit of 1/7 to 10^5 places, and the first group of a tiny
// quotient far beyond the precision.
TEST(Divide, LongQuotients) {
    // 1/7 repeats the six digits 142857, so the expected text can be built without dividing.
    const CBigNumber sevenths = WithPrecision("1", 100000).Divide(CBigNumber("7"));
    std::string expected = "0.";
    while (expected.size() < 100002) {
        expected += "142857";
    }
    // The loop adds six digits at a time and overshoots to 100004 characters; the cut leaves "0."
    // and 100000 digits.
    expected.resize(100002);
    EXPECT_EQ(Ordinary(sevenths), expected);

    // 3 / 10^5000 has its first non-zero digit at place 5000. A precision of 2 must not turn it
    // into 0, so the result is 4999 zeros and then the 3.
    const std::string huge = "1" + std::string(5000, '0');
    EXPECT_EQ(Ordinary(WithPrecision("3", 2).Divide(CBigNumber(huge))),
              "0." + std::string(4999, '0') + "3");
}

// Long dividends, read from their pairs a block at a time by the division, in blocks shorter than
// the divisor: integers, fractions, a number below 1 with a run of zeros after the point, runs of
// 9s, and a divisor whose top limb is 1. Each quotient q is the truncation of x / y to the
// precision p: 0 <= x - q y < y 10^-p, checked on the limbs with products and no division.
TEST(Divide, LongDividendsAreTruncatedExactly) {
    namespace natural = engine::natural;
    std::mt19937 random(20261222);
    // The count must be at least 1, because the first digit is overwritten. The leading 7 rules
    // out a leading zero, so the text has exactly the length asked for.
    const auto digits = [&](std::size_t count) {
        std::string text(count, '0');
        for (char& c : text) {
            c = static_cast<char>('0' + random() % 10);
        }
        text[0] = '7';
        return text;
    };
    const std::string nines(12000, '9');
    const struct {
        std::string dividend;
        std::string divisor;
        int precision;
    } rows[] = {
        {digits(12000), digits(6000), 6000},
        {digits(9001) + "." + digits(2999), digits(4500) + "." + digits(7), 5003},
        {"0." + std::string(40, '0') + digits(11000), digits(5000), 20000},
        {nines, "1" + std::string(5000, '0') + "1", 7001},
        {nines, nines.substr(0, 4999), 4999},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.dividend.size() << " / " << row.divisor.size()
                                          << " digits at " << row.precision);
        CBigNumber x(row.dividend);
        x.m_nPrecision = row.precision;
        const CBigNumber y(row.divisor);
        const CBigNumber q = x.Divide(y);
        // From here on the numbers are plain integers X, Y and Q with scales sx, sy and sq, where
        // x = X * 10^-sx and so on. The check then needs nothing but shifts, one product and
        // comparisons.
        const engine::ScaledNatural xs = engine::ToScaledNatural(x);
        const engine::ScaledNatural ys = engine::ToScaledNatural(y);
        const engine::ScaledNatural qs = engine::ToScaledNatural(q);
        // The quotient may be shorter than the precision but not longer, or the bound below would
        // accept extra digits.
        ASSERT_LE(qs.scale, row.precision);
        // Everything times 10^(sx + sy + sq + p).
        const natural::Natural whole =
            natural::ShiftLeftDigits(xs.value, ys.scale + qs.scale + row.precision);
        // q y is Q * Y * 10^-(sq + sy), so at the common scale the factor left over is 10^(sx +
        // p).
        const natural::Natural product = natural::ShiftLeftDigits(
            natural::Multiply(qs.value, ys.value), xs.scale + row.precision);
        // One unit in the last place of the quotient is worth y * 10^-p, which at the common scale
        // is Y * 10^(sx + sq).
        const natural::Natural bound = natural::ShiftLeftDigits(ys.value, xs.scale + qs.scale);
        // Fatal, because the subtraction in the next check works on naturals and needs the product
        // to be no larger than the dividend.
        ASSERT_LE(natural::Compare(product, whole), 0);
        // A difference of a full unit or more would mean that the quotient's last digit is too
        // small.
        ASSERT_LT(natural::Compare(natural::Subtract(whole, product), bound), 0);
    }
}

// A quotient that ends costs only its own digits, whatever the precision: with the address space
// limited far below the 2^31 digits the precision allows, each comes at once. One that does not
// end is still refused.
TEST(Divide, QuotientsThatEndNeedOnlyTheirDigits) {
    // Null means that the limit can be used on this platform. Otherwise the quotients are still
    // checked, but without a limit, and the refusals at the end are left out.
    const char* why = testing_limits::CAddressSpaceLimit::WhyUnsupported();
    // Declared outside the if so that the limit, when there is one, stays in force for all the
    // divisions below.
    std::unique_ptr<testing_limits::CAddressSpaceLimit> limit;
    if (why == nullptr) {
        // 256 << 20 is 268435456 bytes, or 256 MiB, while 2^31 decimal digits take more than 800
        // MB even packed as a binary number.
        limit = std::make_unique<testing_limits::CAddressSpaceLimit>(std::uint64_t{256} << 20);
        ASSERT_TRUE(limit->IsActive());
    }
    // Once reduced, these divisors have no prime factors but 2 and 5, which is when a decimal
    // quotient ends: 22 / 7.04 is 25 / 8 = 3.125, and in 6 / 3 the factor 3 cancels. The two long
    // divisors are 2^64 and 5^60, one pure power of each prime.
    const struct {
        const char* dividend;
        const char* divisor;
        const char* quotient;
    } rows[] = {
        {"1", "4", "0.25"},
        {"-3", "8", "-0.375"},
        {"22", "7.04", "3.125"},
        {"7", "0.008", "875"},
        {"6", "3", "2"},
        {"1", "18446744073709551616",
         "0.0000000000000000000542101086242752217003726400434970855712890625"},
        {"1", "867361737988403547205962240695953369140625",
         "0.000000000000000000000000000000000000000001152921504606846976"},
    };
    for (const auto& row : rows) {
        // INT32_MAX is 2^31 - 1 places, so reserving room for the full precision would already
        // exceed the limit.
        const CBigNumber dividend = WithPrecision(row.dividend, INT32_MAX);
        EXPECT_EQ(Ordinary(dividend.Divide(CBigNumber(row.divisor))), row.quotient)
            << row.dividend << " / " << row.divisor;
    }
    if (limit != nullptr) {
        // 1 / 3 has no last digit, so all the places asked for would be needed and the allocation
        // has to fail with bad_alloc.
        EXPECT_THROW(WithPrecision("1", INT32_MAX).Divide(CBigNumber("3")), std::bad_alloc);
        // 12 is 4 * 3: the factors of 2 alone would let the quotient end, but the remaining 3 does
        // not, so a divisor that is only partly made of 2s and 5s must be refused as well.
        EXPECT_THROW(WithPrecision("1", INT32_MAX).Divide(CBigNumber("12")), std::bad_alloc);
    }
}

}  // namespace
