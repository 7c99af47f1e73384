// Every long computation of the limb layer stops at its next check once a stop is requested.

#include <gtest/gtest.h>

#include <functional>
#include <stop_token>

#include "engine/base/cancel.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/natural.h"
#include "random_naturals.h"

namespace engine::natural {
namespace {

TEST(CancelTest, LongOperationsStopWhenAsked) {
    testing::RandomNaturals random;
    const Natural a = random.Make(60000), b = random.Make(30000), small = random.Make(500);
    // Built before the scope below exists, since ToDigits is itself one of the operations expected
    // to throw under it. Three copies of the digits make the text to parse three times as long as
    // a.
    const std::string digits = ToDigits(a) + ToDigits(a) + ToDigits(a);
    const Natural wide = random.Make(std::size_t{1} << 21);  // past the linear passes' stride
    const struct {
        const char* name;
        std::function<void()> run;
    } operations[] = {
        {"product", [&] { Multiply(a, b); }},
        {"schoolbook-sized product", [&] { Multiply(a, small); }},
        {"square", [&] { Square(a); }},
        {"quotient", [&] { DivideWithRemainder(a, b, nullptr, nullptr); }},
        {"square root", [&] { SquareRoot(a); }},
        {"power", [&] { Power(FromUint(7), 3000000); }},
        {"factorial", [&] { Factorial(300000); }},
        {"binomial", [&] { Binomial(a, 2000); }},
        {"parse", [&] { FromDigits(digits); }},
        {"digits out", [&] { ToDigits(wide); }},
        {"buffer clear", [&] { ShiftLeftLimbs(FromUint(1), std::size_t{1} << 24); }},
        {"shift by digits", [&] { ShiftRightDigits(wide, 7); }},
    };
    std::stop_source stop;
    stop.request_stop();
    // The stop is already requested when the scope takes the token, so an operation throws at the
    // first check it reaches, and one that reaches no check fails the test.
    const CancelScope scope(stop.get_token());
    // A throw does not withdraw the request, so the later operations in the table still run under
    // it.
    for (const auto& operation : operations) {
        EXPECT_THROW(operation.run(), Cancelled) << operation.name;
    }
}

// A scope inside another sees the outer one's stop; once it ends, the outer one is in force again.
TEST(CancelTest, ScopesNest) {
    std::stop_source outer, inner;
    const CancelScope outerScope(outer.get_token());
    {
        const CancelScope innerScope(inner.get_token());
        EXPECT_FALSE(CancelRequested());
        outer.request_stop();
        EXPECT_THROW(CheckCancel(), Cancelled);
    }
    EXPECT_TRUE(CancelRequested());
    const CancelScope unstopped(std::stop_token(), nullptr);  // inside none
    EXPECT_FALSE(CancelRequested());
}

}  // namespace
}  // namespace engine::natural
