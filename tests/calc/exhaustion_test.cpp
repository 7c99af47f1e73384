// Requests whose results no memory could hold: each is refused at once with the "Allocation
// Error" box, the entry stays as it was, and the calculator goes on working. With the address
// space limited, a quotient of 2^31 digits is beyond it too.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_op.h"
#include "calc/control_ids.h"
#include "calc/key_session.h"
#include "limits/address_space_limit.h"
#include "run_keys.h"

namespace {

const std::vector<std::string> OUT_OF_MEMORY = {
    "Allocation Error: Not enough memory to complete the calculation"};

struct ExhaustionCase {
    const char* name;
    const char* setup;    // keys before the request
    const char* request;  // the key that starts the computation
    const char* display;  // the entry, unchanged by the refusal
    int pendingOp;
    bool needsLimit;  // beyond the memory only with the address space limited
};

// An operand of ten thousand digits, as a paste might bring it.
const std::string kLong(10000, '9');
const std::string kLongEntry = kLong + ".";
const std::string kPowerOfLong = "2 ^ " + kLong;

const ExhaustionCase kCases[] = {
    {"one_seventh_to_ten_billion_digits", "precision=10000000000 1 / 7", "=", "7.", calc::OP_DIVIDE,
     true},
    {"factorial_of_a_billion", "1000000000", "!", "1000000000.", calc::OP_NONE, false},
    {"ten_to_the_trillion", "10 ^ 1000000000000", "=", "1000000000000.", calc::OP_POWER, false},
    {"factorial_of_a_ten_thousand_digit_number", kLong.c_str(), "!", kLongEntry.c_str(),
     calc::OP_NONE, false},
    {"two_to_a_ten_thousand_digit_power", kPowerOfLong.c_str(), "=", kLongEntry.c_str(),
     calc::OP_POWER, false},
};

// Runs the case on a fresh calculator and checks the refusal and what follows it.
void ExpectRefusedAtOnce(const ExhaustionCase& c) {
    SCOPED_TRACE(c.name);
    calc::CKeySession session;
    calc_test::PressKeys(session, c.setup);
    session.View().TakeEvents();

    const auto start = std::chrono::steady_clock::now();
    session.Press(c.request);
    session.FinishJob();
    const std::chrono::duration<double, std::milli> refuse =
        std::chrono::steady_clock::now() - start;
    std::printf("[ figures  ] %s refused in %.3f ms\n", c.name, refuse.count());

    EXPECT_EQ(calc_test::EventLines(session.View()), OUT_OF_MEMORY);
    EXPECT_EQ(session.View().DisplayText(), c.display);
    EXPECT_EQ(session.Controller().PendingOp(), c.pendingOp);
    EXPECT_TRUE(session.View().IsItemEnabled(calc::IDC_EQUALS));
    EXPECT_EQ(session.View().WaitCursorDepth(), 0);

    calc_test::PressKeys(session, "Reset 1 + 1 =");
    EXPECT_EQ(session.View().DisplayText(), "2.");
    EXPECT_TRUE(calc_test::EventLines(session.View()).empty());
}

TEST(Exhaustion, ResultsBeyondAnyMemoryAreRefusedAtOnce) {
    for (const ExhaustionCase& c : kCases) {
        if (!c.needsLimit) {
            ExpectRefusedAtOnce(c);
        }
    }
}

TEST(Exhaustion, WithTheAddressSpaceLimitedEveryHugeRequestIsRefusedAtOnce) {
    if (const char* why = testing_limits::CAddressSpaceLimit::WhyUnsupported()) {
        GTEST_SKIP() << why;
    }
    // Room for the calculator and its worker threads, far from room for 10^10 digits.
    testing_limits::CAddressSpaceLimit limit(std::uint64_t{2} << 30);
    ASSERT_TRUE(limit.IsActive());
    for (const ExhaustionCase& c : kCases) {
        ExpectRefusedAtOnce(c);
    }
}

// The precision bounds a quotient's digits but does not make them: one that ends shows its few
// digits at once, under the same limit, at any precision.
TEST(Exhaustion, AQuotientThatEndsEarlyIsNotRefusedForItsPrecision) {
    if (const char* why = testing_limits::CAddressSpaceLimit::WhyUnsupported()) {
        GTEST_SKIP() << why;
    }
    testing_limits::CAddressSpaceLimit limit(std::uint64_t{1} << 30);
    ASSERT_TRUE(limit.IsActive());
    for (auto [keys, display] :
         {std::pair<const char*, const char*>{"precision=99999999999999999999 1 / 4 =", "0.25"},
          {"precision=99999999999999999999 1 / 1024 =", "0.0009765625"},
          {"precision=99999999999999999999 2 ^ 3 +/- =", "0.125"}}) {
        const auto session = calc_test::RunKeys(keys);
        EXPECT_EQ(session->View().DisplayText(), display) << keys;
        EXPECT_TRUE(calc_test::EventLines(session->View()).empty()) << keys;
    }
}

}  // namespace
