/*
 * Checks the digit estimates that let a calculation be refused before it starts, and the guards
 * that refuse it with std::bad_alloc. An estimate below the true count would let an impossible
 * calculation begin, and one far above it would refuse a possible one, so the table bounds each
 * from both sides. The later tests call the guards themselves, first with clear-cut sizes and then
 * under a lowered address-space limit, which AvailableMemoryBytes has to report.
 */
#include "engine/size_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "engine/big_number.h"
#include "limits/address_space_limit.h"

namespace {

using engine::CombinationDigits;
using engine::FactorialDigits;
using engine::PowerDigits;
using engine::ProductDigits;
using engine::QuotientDigits;

struct EstimateCase {
    const char* name;
    // Held as a function so that the estimate runs inside the loop, under the trace that names its
    // case.
    std::function<double()> estimate;
    // A double, because counts such as 10^12 + 1 exceed 32 bits and are still exact in it.
    double actualDigits;  // of the true result, as the calculator would write it
    double slack;         // how far above the true count the estimate may be
};

CBigNumber N(std::string_view text) {
    return CBigNumber(text);
}

CBigNumber WithPrecision(const char* text, std::int32_t precision) {
    CBigNumber number(text);
    number.m_nPrecision = precision;
    return number;
}

TEST(SizeGuardTest, EstimatesBoundTheResultFromAboveAndCloselyEnough) {
    // Digits on both sides of the point count, the point itself does not: 1.5 ^ 100 has 18 before
    // it and 100 after it, 118 in all. A negative exponent is charged for the positive power, so 2
    // ^ -10 costs the 4 digits of 1024. A product is charged the digits of both operands, 5 + 2 =
    // 7 for 123.45 * -6.7. A quotient is charged for a long divisor even when the precision is
    // small.
    const EstimateCase cases[] = {
        {"ten_to_the_trillion", [] { return PowerDigits(N("10"), N("1000000000000")); }, 1e12 + 1,
         2},
        {"two_to_the_ten", [] { return PowerDigits(N("2"), N("10")); }, 4, 1},
        {"negative_exponent_costs_the_positive_power", [] { return PowerDigits(N("2"), N("-10")); },
         4, 1},
        {"half_to_the_thousand", [] { return PowerDigits(N("0.5"), N("1000")); }, 1000, 1},
        {"one_and_a_half_to_the_hundred", [] { return PowerDigits(N("1.5"), N("100")); }, 118, 1},
        {"long_base", [] { return PowerDigits(N("123456789012345678901234567890"), N("3")); }, 88,
         1},
        {"exponent_zero", [] { return PowerDigits(N("7"), N("0")); }, 1, 0},
        {"one_to_any_power", [] { return PowerDigits(N("1"), N("1000000000000")); }, 1, 0},
        {"minus_one_to_any_power", [] { return PowerDigits(N("-1"), N("999999999999")); }, 1, 0},
        {"zero_to_any_power", [] { return PowerDigits(N("0"), N("1000000000000")); }, 1, 0},
        {"factorial_1000", [] { return FactorialDigits(N("1000")); }, 2568, 1},
        {"factorial_10_to_the_9", [] { return FactorialDigits(N("1000000000")); }, 8565705523, 2},
        {"factorial_of_zero", [] { return FactorialDigits(N("0")); }, 1, 0},
        {"factorial_of_negative", [] { return FactorialDigits(N("-5")); }, 1, 0},
        {"one_seventh_to_a_billion_digits",
         [] { return QuotientDigits(WithPrecision("1", 1000000000), N("7")); }, 1e9 + 1, 8},
        {"quotient_far_beyond_the_precision",
         [] { return QuotientDigits(WithPrecision("1", 3), N("1" + std::string(99, '0'))); }, 100,
         4},
        {"quotient_with_negative_precision",
         [] { return QuotientDigits(WithPrecision("100", -5), N("7")); }, 2, 6},
        {"product", [] { return ProductDigits(N("123.45"), N("-6.7")); }, 7, 0},
        {"combination_52_5", [] { return CombinationDigits(N("52"), N("5")); }, 7, 1},
        {"central_combination", [] { return CombinationDigits(N("2000"), N("1000")); }, 601, 1},
        {"huge_n_choose_one",
         [] { return CombinationDigits(N("1" + std::string(400, '0')), N("1")); }, 401, 1},
        {"huge_n_choose_n",
         [] {
             // 10^400 is beyond the largest double, about 1.8 * 10^308, so the estimate cannot
             // rest on converting n itself; n over n must still come out as exactly 1.
             const std::string n = "1" + std::string(400, '0');
             return CombinationDigits(N(n), N(n));
         },
         1, 0},
        {"r_above_n", [] { return CombinationDigits(N("3"), N("5")); }, 1, 0},
    };
    for (const EstimateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double estimate = c.estimate();
        EXPECT_GE(estimate, c.actualDigits);
        EXPECT_LE(estimate, c.actualDigits + c.slack);
    }
}

TEST(SizeGuardTest, RefusesResultsNoMemoryCouldHoldAndPassesOrdinaryOnes) {
    EXPECT_THROW(engine::GuardPower(N("10"), N("1000000000000")), std::bad_alloc);
    EXPECT_THROW(engine::GuardPower(N("0.5"), N("-1000000000000")), std::bad_alloc);
    EXPECT_THROW(engine::GuardFactorial(N("1000000000")), std::bad_alloc);
    // An exponent of a thousand nines overflows a double, and the guards must still refuse it
    // instead of letting an unusable estimate through.
    const std::string hugeExponent(1000, '9');
    EXPECT_THROW(engine::GuardPower(N("2"), N(hugeExponent)), std::bad_alloc);
    EXPECT_THROW(engine::GuardFactorial(N(hugeExponent)), std::bad_alloc);

    EXPECT_NO_THROW(engine::GuardPower(N("2"), N("1000000")));
    // The same exponent passes with base 1, because the size of the result decides and not the
    // size of the exponent.
    EXPECT_NO_THROW(engine::GuardPower(N("1"), N(hugeExponent)));
    EXPECT_NO_THROW(engine::GuardFactorial(N("100000")));
    EXPECT_NO_THROW(engine::GuardQuotient(WithPrecision("1", 1000000), N("7")));
    EXPECT_NO_THROW(engine::GuardProduct(N(hugeExponent), N(hugeExponent)));
    // The result has only about 301,000 digits, although 1000000! has over five million.
    EXPECT_NO_THROW(engine::GuardCombination(N("1000000"), N("500000")));
}

TEST(SizeGuardTest, FollowsTheAddressSpaceLimit) {
    if (const char* why = testing_limits::CAddressSpaceLimit::WhyUnsupported()) {
        GTEST_SKIP() << why;
    }
    const CBigNumber oneAtHugePrecision = WithPrecision("1", INT32_MAX);
    // Read before the limit is set, because the limited value is compared with it and the last
    // line expects it back.
    const std::uint64_t unlimited = engine::AvailableMemoryBytes();
    {
        // The limit lasts as long as this object, so the inner block keeps it from reaching later
        // tests in the same process.
        testing_limits::CAddressSpaceLimit limit(std::uint64_t{1} << 30);
        ASSERT_TRUE(limit.IsActive());
        // The minimum allows for a machine or process that already had less than 1 GiB available.
        EXPECT_EQ(engine::AvailableMemoryBytes(), std::min(unlimited, limit.Bytes()));
        // Over two billion digits are asked for against 1 GiB, while the million digits in the
        // next check still fit.
        EXPECT_THROW(engine::GuardQuotient(oneAtHugePrecision, N("7")), std::bad_alloc);
        EXPECT_NO_THROW(engine::GuardQuotient(WithPrecision("1", 1000000), N("7")));
    }
    EXPECT_EQ(engine::AvailableMemoryBytes(), unlimited);
}

}  // namespace
