// A stop request ends long computations with engine::Cancelled; operands stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <stop_token>
#include <string>

#include "engine/base/cancel.h"
#include "engine/big_number.h"

namespace {

TEST(Unwinding, StopRequestCancelsLongComputations) {
    std::stop_source stop;
    stop.request_stop();
    const engine::CancelScope scope(stop.get_token());
    const CBigNumber fractional("20000.5");
    EXPECT_THROW(fractional.Factorial(), engine::Cancelled);
    EXPECT_EQ(fractional.ToText(true), "20000.5");
    const CBigNumber whole("200000");
    EXPECT_THROW(whole.Factorial(), engine::Cancelled);
    EXPECT_EQ(whole.ToText(true), "200000");
}

// Every pass over a number's digits, however plain, sees a stop: at the largest sizes one such
// pass takes seconds. Three million digits are enough to reach the checks.
TEST(Unwinding, AStopReachesEveryLinearPass) {
    const std::string digits(3000000, '7');
    const std::string text = digits + "." + digits;
    const CBigNumber x(text);
    const CBigNumber y("3" + digits.substr(1) + "." + digits);
    const CBigNumber copy(x);
    const struct {
        const char* name;
        std::function<void()> run;
    } passes[] = {
        {"parse", [&] { CBigNumber parsed(text); }},
        {"pack",
         [&] {
             CBigNumber packed;
             packed.PackDigits(digits, digits);
         }},
        {"text", [&] { x.ToText(true); }},
        {"sum", [&] { x.Add(y); }},
        {"difference", [&] { x.Subtract(y); }},
        {"order", [&] { x.IsLessThan(copy); }},
        {"equality", [&] { x.Equals(copy); }},
        {"ceiling", [&] { x.Ceiling(); }},
        {"digits as an integer",
         [&] {
             std::int64_t places = 0;
             DigitsAsInteger(x, places);
         }},
    };
    std::stop_source stop;
    stop.request_stop();
    const engine::CancelScope scope(stop.get_token());
    for (const auto& pass : passes) {
        EXPECT_THROW(pass.run(), engine::Cancelled) << pass.name;
    }
}

TEST(Unwinding, WithoutAStopTheSameWorkFinishes) {
    const CBigNumber factorial = CBigNumber("2000.5").Factorial();
    EXPECT_GT(factorial.IntDigitCount(), 5700);
}

}  // namespace
