// Memory over a long session, as the system counts it: after many results the process holds what
// it held after the first, plus what the history has taken in since, within its bound. Reset and
// Erase free what the entry held, which a limit on the address space shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/key_session.h"
#include "engine/natural/thread_pool.h"
#include "limits/address_space_limit.h"
#include "limits/sanitized_build.h"
#include "run_keys.h"

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

struct RoundsCase {
    const char* name;
    const char* round;  // keys, pressed again and again on one calculator
};

// 10^70000000 is longer than the history's bound, so the history keeps only its preview; each
// round left a display buffer of that length behind. The factorials are short enough to be
// kept, and their many product sizes left the allocator's heaps larger after each one.
const RoundsCase kRounds[] = {
    {"powers_past_the_bound_then_reset", "10 ^ 70000000 = Reset"},
    {"powers_past_the_bound_then_erase", "10 ^ 70000000 = Erase"},
    {"powers_past_the_bound_one_after_another", "10 ^ 70000000 ="},
    {"factorials_within_the_bound", "2000000 ! Reset"},
};

constexpr int kRoundCount = 8;
// The engine's kept transform buffers and the allocator's own bookkeeping.
constexpr std::int64_t kFixedOverhead = 16 * kMiB;

TEST(BoundedMemory, ManyResultsHoldNoMoreThanTheHistoryAndTheNumbersInUse) {
    if (testing_limits::kSanitized) {
        GTEST_SKIP() << "a sanitizer's allocator holds freed memory back on purpose";
    }
    for (const RoundsCase& c : kRounds) {
        SCOPED_TRACE(c.name);
        calc::CKeySession session;
        const auto held = [&] {
            return static_cast<std::int64_t>(session.Controller().History().HeldBytes());
        };
        calc_test::PressKeys(session, c.round);
        const auto firstResident = static_cast<std::int64_t>(testing_limits::ResidentBytes());
        const std::int64_t firstHeld = held();
        for (int i = 1; i < kRoundCount; ++i) {
            calc_test::PressKeys(session, c.round);
        }
        const std::int64_t grown =
            static_cast<std::int64_t>(testing_limits::ResidentBytes()) - firstResident;
        const std::int64_t historyGrown = held() - firstHeld;
        std::printf("[ figures  ] %s: resident %+.1f MB, history %+.1f MB over %d rounds\n", c.name,
                    static_cast<double>(grown) / kMiB, static_cast<double>(historyGrown) / kMiB,
                    kRoundCount - 1);
        EXPECT_LE(grown, historyGrown + kFixedOverhead);
        EXPECT_TRUE(calc_test::EventLines(session.View()).empty());
    }
}

// Room for one entry of 10^8 digits beside the keys that type it: the second entry fits only
// once the first has been freed.
TEST(BoundedMemory, ResetAndEraseFreeAHundredMillionDigitEntry) {
    if (const char* why = testing_limits::CAddressSpaceLimit::WhyUnsupported()) {
        GTEST_SKIP() << why;
    }
    const std::string digits(100000000, '7');
    // Typing so long an entry looks through it on all threads: the pool's threads and their
    // stacks, made once in a process, are there before the limit.
    engine::natural::ParallelFor(2, [](std::size_t) {});
    for (const char* clear : {"Reset", "Erase"}) {
        SCOPED_TRACE(clear);
        calc::CKeySession session;
        session.View().TakeEvents();
        const testing_limits::CAddressSpaceLimit limit(digits.size() + 64 * kMiB);
        ASSERT_TRUE(limit.IsActive());
        for (int i = 0; i < 2; ++i) {
            session.Press(digits);
            ASSERT_EQ(session.View().DisplayTextLength(), digits.size() + 1);
            session.Press(clear);
        }
        calc_test::PressKeys(session, "2 + 3 =");
        EXPECT_EQ(session.View().DisplayText(), "5.");
        EXPECT_TRUE(calc_test::EventLines(session.View()).empty());
    }
}

// The left operand of an operation that Reset abandons, which the history would have shown, is
// let go with it: nothing but the test holds its text afterwards. A short one is taken at once,
// a long one by a job.
TEST(BoundedMemory, ResetLetsGoOfThePendingLeftOperand) {
    for (const std::size_t digits : {std::size_t{1}, std::size_t{3000000}}) {
        SCOPED_TRACE(digits);
        calc::CKeySession session;
        session.Press(std::string(digits, '5'));
        const calc::SharedText left = session.View().ShareDisplayText();
        calc_test::PressKeys(session, "+ Reset");
        EXPECT_EQ(left.owner.use_count(), 1);
    }
}

}  // namespace
