// Stopping jobs deep inside real arithmetic: the stop must reach the engine's own loops, and the
// job started next must compute exactly.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "calc/job_runner.h"
#include "calc/queue_dispatcher.h"
#include "engine/big_number.h"
#include "threads/endless_job.h"
#include "threads/wait_until.h"

namespace calc {
namespace {

using test::Progress;
using test::WaitUntil;

constexpr auto kHeadStart = std::chrono::milliseconds(50);  // into the thick of the work

std::string PatternDigits(std::size_t count) {
    std::string digits(count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        // The digits run from 1 to 9, so there is no leading zero and the number has exactly count
        // digits. For i = 0, 1, 2 they are 1, 8, 6; at i = 13 the sum is 91 + 1 = 92, which gives
        // 3. The i / 13 term breaks what would otherwise repeat every nine digits.
        digits[i] = static_cast<char>('1' + (i * 7 + i / 13) % 9);
    }
    return digits;
}

struct AbortCase {
    const char* name;
    std::function<void()> longWork;  // repeated until the stop ends it inside the engine
    std::function<std::string()> nextJob;
    std::string expected;
};

TEST(EngineAbort, StopReachesTheEngineAndTheNextJobComputesExactly) {
    const CBigNumber a(PatternDigits(1'000'000));
    const CBigNumber b(PatternDigits(999'999));
    const CBigNumber big(200'000);
    const AbortCase cases[] = {
        {"million-digit product", [&] { (void)a.Multiply(b); },
         [] {
             return CBigNumber("12345678901234567890")
                 .Multiply(CBigNumber("98765432109876543210"))
                 .ToText(true);
         },
         "1219326311370217952237463801111263526900"},
        {"factorial of 200000", [&] { (void)big.Factorial(); },
         [] { return CBigNumber(30).Factorial().ToText(true); },
         "265252859812191058636308480000000"},
    };
    for (const AbortCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQueueDispatcher dispatcher;
        CJobRunner runner(dispatcher, [](JobFailure) { ADD_FAILURE() << "failed"; });
        Progress old;
        ASSERT_TRUE(runner.Start(
            [&]() -> CJobRunner::Finish { test::RepeatUntilStopped(old, c.longWork); }));
        ASSERT_TRUE(WaitUntil([&] { return old.started.load(); }));
        // started is set before the first call of longWork, so the wait above shows only that the
        // loop is about to begin. The pause lets the job get into the arithmetic before the stop.
        std::this_thread::sleep_for(kHeadStart);

        EXPECT_TRUE(runner.Stop());
        EXPECT_FALSE(runner.IsRunning());
        std::optional<std::string> result;
        ASSERT_TRUE(runner.Start(
            [&]() -> CJobRunner::Finish { return [&, text = c.nextJob()] { result = text; }; }));
        // The Finish that sets result runs only when this thread drains the dispatcher, so waiting
        // without draining would never see the job end.
        ASSERT_TRUE(WaitUntil([&] {
            dispatcher.WaitAndRun(1);
            return !runner.IsRunning();
        }));
        EXPECT_EQ(result, c.expected);
        // RepeatUntilStopped checks for no stop of its own, so unwound can become true only if
        // longWork threw from inside. The check comes last because the old job may still be
        // unwinding while the next one computes.
        EXPECT_TRUE(WaitUntil([&] { return old.unwound.load(); })) << "the engine saw the stop";
    }
}

}  // namespace
}  // namespace calc
