// A stop request ends long computations with engine::Cancelled; operands stay as they were.
#include <gtest/gtest.h>

#include <stop_token>

#include "engine/big_number.h"
#include "engine/cancel.h"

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

TEST(Unwinding, WithoutAStopTheSameWorkFinishes) {
    const CBigNumber factorial = CBigNumber("2000.5").Factorial();
    EXPECT_GT(factorial.IntDigitCount(), 5700);
}

}  // namespace
