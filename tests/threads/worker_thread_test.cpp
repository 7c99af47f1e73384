/*
 * Tests a worker that runs a callback on another thread, once or at an interval, until it ends or
 * is stopped. Each test passes Start a plain function and a pointer to state it owns; the callback
 * records what happened there, and the test polls that state or IsRunning through WaitUntil. Gate
 * holds a job at a known point, so the checks made meanwhile do not depend on timing. State shared
 * while a job runs is atomic, and the state must outlive the job that writes to it.
 */
#include "calc/worker_thread.h"

#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/cancel.h"
#include "threads/endless_job.h"
#include "threads/open_gate.h"
#include "threads/wait_until.h"

namespace calc {
namespace {

using test::WaitUntil;
using Clock = std::chrono::steady_clock;

// A job that holds its thread until the test opens the gate, ignoring any stop meanwhile.
struct Gate {
    std::atomic<int> calls{0};
    test::OpenGate gate;
    // Written only after the gate opens, so true means that a stop made during the wait was still
    // visible to the job afterwards.
    std::atomic<bool> sawStop{false};

    static void Run(void* userData) {
        auto& self = *static_cast<Gate*>(userData);
        // Counted before the wait: calls == 1 tells the test that the job is inside Run and held
        // by the gate.
        ++self.calls;
        self.gate.Wait();
        self.sawStop = engine::CancelRequested();
    }
    void Open() { gate.Open(); }
};

// Fits the worker's callback signature; userData must point to a test::Progress.
void Endless(void* userData) {
    test::ComputeUntilStopped(*static_cast<test::Progress*>(userData));
}

// The closed gate keeps the first job running, so the second Start is sure to meet a busy worker.
// An interval of 0 asks for a single call.
TEST(WorkerThread, SecondStartWhileRunningReturnsZeroAndSkipsItsCallback) {
    Gate first;
    Gate second;
    CWorkerThread worker;
    EXPECT_GT(worker.Start(&Gate::Run, &first, 0), 0);
    EXPECT_EQ(worker.Start(&Gate::Run, &second, 0), 0);
    EXPECT_TRUE(worker.IsRunning());
    first.Open();
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

TEST(WorkerThread, OneShotJobLeavesTheWorkerIdleByItself) {
    std::atomic<int> calls{0};
    const auto count = [](void* userData) { ++*static_cast<std::atomic<int>*>(userData); };
    CWorkerThread worker;
    EXPECT_FALSE(worker.Stop()) << "idle worker";

    const std::intptr_t first = worker.Start(count, &calls, 0);
    EXPECT_GT(first, 0);
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(worker.Stop()) << "the job ended by itself";

    const std::intptr_t second = worker.Start(count, &calls, 0);
    EXPECT_GT(second, 0);
    // A later job gets a different id, even on the same worker with the same callback.
    EXPECT_NE(second, first);
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(calls, 2);
}

// An exception that leaves a thread's function ends the whole process, so merely reaching the
// second Start shows that the worker caught it. That Start also shows the worker is usable again.
TEST(WorkerThread, CallbackThatThrowsEndsItsJobQuietly) {
    CWorkerThread worker;
    ASSERT_GT(worker.Start([](void*) { throw std::logic_error("unreported"); }, nullptr, 0), 0);
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    std::atomic<int> calls{0};
    EXPECT_GT(worker.Start([](void* c) { ++*static_cast<std::atomic<int>*>(c); }, &calls, 0), 0);
    ASSERT_TRUE(WaitUntil([&] { return calls.load() == 1; }));
}

TEST(WorkerThread, StopMarksIdleAtOnceWithoutWaitingForTheJob) {
    Gate stuck;
    Gate next;
    // Opened in advance, so the second job passes its gate without waiting.
    next.Open();
    CWorkerThread worker;
    ASSERT_GT(worker.Start(&Gate::Run, &stuck, 0), 0);
    // Without this wait, Stop could come before the callback had begun, and the test would no
    // longer cover a job stuck in its callback.
    ASSERT_TRUE(WaitUntil([&] { return stuck.calls == 1; }));

    // The stuck job holds its thread until the gate opens below: Stop must not wait for it.
    EXPECT_TRUE(worker.Stop());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.Stop());
    EXPECT_GT(worker.Start(&Gate::Run, &next, 0), 0);
    // Idle here speaks of the second job alone: the stuck one still holds its own thread.
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(next.calls, 1);

    stuck.Open();
    ASSERT_TRUE(WaitUntil([&] { return stuck.sawStop.load(); })) << "the stop reaches the job";
}

TEST(WorkerThread, StoppedJobUnwindsAtItsNextCancellationPoint) {
    test::Progress job;
    CWorkerThread worker;
    ASSERT_GT(worker.Start(&Endless, &job, 0), 0);
    ASSERT_TRUE(WaitUntil([&] { return job.started.load(); }));
    EXPECT_TRUE(worker.Stop());
    EXPECT_TRUE(WaitUntil([&] { return job.unwound.load(); }));
}

TEST(WorkerThread, DestroyingARunningWorkerStopsAndJoinsItsJob) {
    test::Progress job;
    {
        CWorkerThread worker;
        ASSERT_GT(worker.Start(&Endless, &job, 0), 0);
        ASSERT_TRUE(WaitUntil([&] { return job.started.load(); }));
    }
    // Read without polling: the worker's destructor must already have waited for the job to
    // unwind.
    EXPECT_TRUE(job.unwound);
}

// Each call records when it began and returned, and the CPU time its thread had used by then.
struct Ticks {
    // Makes each call long enough to tell the two ways of timing apart. With a 200 ms interval
    // counted from the beginning of a call, only 150 ms would remain after its return, and the
    // check on the gap would fail.
    static constexpr auto kWork = std::chrono::milliseconds(50);
    // The vectors have no lock, so the test reads them only after the worker is destroyed; calls
    // is what it may read before.
    std::vector<Clock::time_point> begun;
    std::vector<Clock::time_point> returned;
    std::vector<std::chrono::nanoseconds> cpu;
    std::atomic<int> calls{0};

    static void Run(void* userData) {
        auto& ticks = *static_cast<Ticks*>(userData);
        ticks.begun.push_back(Clock::now());
        timespec used{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        ticks.cpu.push_back(std::chrono::seconds(used.tv_sec) +
                            std::chrono::nanoseconds(used.tv_nsec));
        std::this_thread::sleep_for(kWork);
        ticks.returned.push_back(Clock::now());
        // Raised last, so a count of 4 means four complete entries in each vector.
        ++ticks.calls;
    }
};

TEST(WorkerThread, PeriodicJobRepeatsAnIntervalAfterEachCallReturnsUntilStop) {
    constexpr std::uint32_t kIntervalMs = 200;
    constexpr auto kInterval = std::chrono::milliseconds(kIntervalMs);
    Ticks ticks;
    int callsAtStop = 0;
    Clock::time_point started;
    {
        CWorkerThread worker;
        started = Clock::now();
        ASSERT_GT(worker.Start(&Ticks::Run, &ticks, kIntervalMs), 0);
        ASSERT_TRUE(WaitUntil([&] { return ticks.calls >= 4; }));
        EXPECT_TRUE(worker.IsRunning()) << "a periodic job runs until stopped";
        EXPECT_TRUE(worker.Stop());
        EXPECT_FALSE(worker.IsRunning());
        // A call counts only once it has returned. One still in progress here is in begun but not
        // in this number, for example 5 begun against 4 counted.
        callsAtStop = ticks.calls;
    }  // joined: the vectors are ours to read

    EXPECT_LT(ticks.begun[0] - started, kInterval) << "the first call does not wait";
    // Starts at 1 because each call is compared with the one before it; four finished calls give
    // at least three gaps.
    for (std::size_t i = 1; i < ticks.begun.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(ticks.begun[i] - ticks.returned[i - 1], kInterval);
        // Waiting costs no processor time: far less than the interval between two calls.
        EXPECT_LT(ticks.cpu[i] - ticks.cpu[i - 1], kInterval / 4);
    }
    // A call already past its wait when Stop came may still run; none starts after it.
    EXPECT_LE(static_cast<int>(ticks.begun.size()), callsAtStop + 1);
}

}  // namespace
}  // namespace calc
