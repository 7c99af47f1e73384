// The engine's thread pool: failures and stops reach the caller only after every task has ended,
// nested steps finish, and the arithmetic that runs on it gives the same limbs on any number of
// threads (also under ThreadSanitizer, which runs this folder).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <stop_token>
#include <thread>

#include "engine/base/cancel.h"
#include "engine/natural/natural.h"
#include "engine/natural/thread_pool.h"

namespace engine::natural {
namespace {

// Sets the pool's thread count for one test and restores the default after it.
class ThreadPoolTest : public ::testing::Test {
protected:
    void TearDown() override { SetThreadCount(0); }
};

// Spins until the step's stop request (a failed sibling, or the caller's stop) ends it.
void SpinUntilStopped() {
    for (;;) {
        CheckCancel();
        std::this_thread::yield();
    }
}

TEST_F(ThreadPoolTest, TasksRunOnSeveralThreadsAndAllEndBeforeTheCallerGoesOn) {
    SetThreadCount(4);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> ended{0};
    ParallelFor(64, [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++ended;
    });
    EXPECT_EQ(ended, 64);
    EXPECT_GE(threads.size(), 2u);
}

TEST_F(ThreadPoolTest, OneThreadRunsEveryTaskOnTheCaller) {
    SetThreadCount(1);
    EXPECT_EQ(ThreadCount(), 1u);
    std::set<std::thread::id> threads;
    ParallelFor(16, [&](std::size_t) { threads.insert(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
}

// A failing task stops its siblings; the caller sees the real failure, not the Cancelled it
// caused, and only once every task has ended. One task a thread, as the others spin until then
// (the machine may have fewer than four).
TEST_F(ThreadPoolTest, FailuresReachTheCallerAfterEveryTaskHasEnded) {
    SetThreadCount(4);
    const std::size_t tasks = ThreadCount();
    const struct {
        const char* name;
        std::function<void()> fail;
        bool outOfMemory;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, true},
        {"cancelled", [] { throw Cancelled{}; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> running{0};
        std::atomic<int> ended{0};
        const auto run = [&] {
            ParallelFor(tasks, [&](std::size_t i) {
                struct End {
                    std::atomic<int>& ended;
                    ~End() { ++ended; }
                } const end{ended};
                ++running;
                if (i == tasks - 1) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    c.fail();
                }
                SpinUntilStopped();
            });
        };
        if (c.outOfMemory) {
            EXPECT_THROW(run(), std::bad_alloc);
        } else {
            EXPECT_THROW(run(), Cancelled);
        }
        EXPECT_EQ(ended.load(), running.load());
    }
}

TEST_F(ThreadPoolTest, TheCallersStopReachesEveryTask) {
    SetThreadCount(4);
    const auto tasks = static_cast<int>(ThreadCount());  // all running at once
    std::stop_source stop;
    const CancelScope scope(stop.get_token());
    std::atomic<int> started{0};
    const std::jthread escape([&] {
        while (started < tasks) {
            std::this_thread::yield();
        }
        stop.request_stop();
    });
    EXPECT_THROW(ParallelFor(static_cast<std::size_t>(tasks),
                             [&](std::size_t) {
                                 ++started;
                                 SpinUntilStopped();
                             }),
                 Cancelled);
}

// Also the tasks of a step that a task started, on whatever thread.
TEST_F(ThreadPoolTest, TheCallersStopReachesNestedSteps) {
    SetThreadCount(4);
    std::stop_source stop;
    const CancelScope scope(stop.get_token());
    std::atomic<int> started{0};
    // The pool does not promise that all four leaves run at once (a caller whose tasks others
    // took waits for them rather than taking the other outer task), so the stop comes once one
    // leaf spins in a nested step: it must reach that one, and every later leaf sees it at once.
    const std::jthread escape([&] {
        while (started == 0) {
            std::this_thread::yield();
        }
        stop.request_stop();
    });
    EXPECT_THROW(ParallelFor(2,
                             [&](std::size_t) {
                                 ParallelFor(2, [&](std::size_t) {
                                     ++started;
                                     SpinUntilStopped();
                                 });
                             }),
                 Cancelled);
}

TEST_F(ThreadPoolTest, NestedStepsFinish) {
    SetThreadCount(3);
    std::atomic<int> leaves{0};
    ParallelFor(12, [&](std::size_t) {
        ParallelFor(12, [&](std::size_t) { ParallelFor(5, [&](std::size_t) { ++leaves; }); });
    });
    EXPECT_EQ(leaves, 12 * 12 * 5);
}

// Operands whose transforms are long enough for every parallel pass: lengths 2^k and 3 2^k,
// some above the cache block that splits into halves, runs of 9s for the carries; and the same
// again once the buffers and twiddle tables kept for later products are freed.
TEST_F(ThreadPoolTest, ResultsAreTheSameOnAnyNumberOfThreads) {
    Natural nines, random;
    random.limbs.resize(70001);
    for (std::size_t i = 0; i < random.limbs.size(); ++i) {
        random.limbs[i] = static_cast<Limb>((i * 2654435761u) % kBase);
    }
    nines.limbs.assign(50000, kBase - 1);
    const auto head = [](const Natural& a, std::size_t n) {
        return Natural{{a.limbs.begin(), a.limbs.begin() + n}};
    };
    const struct {
        const char* name;
        std::function<Natural()> compute;
    } cases[] = {
        {"product 2^13", [&] { return Multiply(head(random, 3000), head(random, 2500)); }},
        {"product 3 2^15", [&] { return Multiply(random, head(random, 20000)); }},
        {"square 2^17", [&] { return Square(random); }},
        {"nines", [&] { return Multiply(nines, head(nines, 49999)); }},
        {"unbalanced", [&] { return Multiply(random, head(random, 9000)); }},
        {"factorial", [] { return Factorial(30000); }},
        {"binomial", [&] { return Binomial(head(random, 40), 1500); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetThreadCount(1);
        const Natural serial = c.compute();
        for (std::size_t threads : {2, 5, 0}) {
            SetThreadCount(threads);
            ASSERT_EQ(c.compute(), serial) << threads << " threads";
        }
        ReleaseKeptMemory();  // the next case makes its buffers and twiddles afresh
        ASSERT_EQ(c.compute(), serial) << "after the kept memory was freed";
    }
}

}  // namespace
}  // namespace engine::natural
