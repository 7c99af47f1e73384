/*
 * Checks how a job runner takes a job through its life: the job runs on a worker thread, its
 * outcome is posted to a dispatcher, and the job stays current until the test's thread drains that
 * outcome. The tests hold a job at a chosen point, with a gate, an endless loop or an outcome left
 * in the queue, and then start, stop or destroy the runner there. Counting posts separately from
 * running them lets a test tell an outcome that was never posted from one that was posted and then
 * ignored.
 */
#include "calc/job_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "calc/queue_dispatcher.h"
#include "engine/base/cancel.h"
#include "threads/endless_job.h"
#include "threads/open_gate.h"
#include "threads/wait_until.h"

namespace calc {
namespace {

using test::WaitUntil;

// A queue that also tells how many tasks have been posted, so a test can wait for a job's
// outcome to arrive without running it.
class CountingDispatcher : public IDispatcher {
public:
    // Counted and queued as one, so that a test that saw the count finds the task queued, and
    // one that ran the task finds it counted.
    void Post(std::function<void()> task) override {
        const std::lock_guard lock(m_mutex);
        ++m_posted;
        m_queue.Post(std::move(task));
    }
    int Posted() const {
        const std::lock_guard lock(m_mutex);
        return m_posted;
    }
    // Runs the queue without holding m_mutex, since a task that called Post or Posted would
    // otherwise lock the same mutex twice, and workers could not post during a wait.
    int RunPending() { return m_queue.RunPending(); }
    int WaitAndRun(int timeoutMs) { return m_queue.WaitAndRun(timeoutMs); }

private:
    mutable std::mutex m_mutex;
    CQueueDispatcher m_queue;
    int m_posted = 0;
};

using test::Progress;

// The job keeps a reference, so progress must outlive the worker's use of it, even after Stop. The
// lambda needs no return statement because ComputeUntilStopped leaves only by an exception.
CJobRunner::Job EndlessJob(Progress& progress) {
    return [&progress]() -> CJobRunner::Finish { test::ComputeUntilStopped(progress); };
}

class JobRunnerTest : public ::testing::Test {
protected:
    // Drains outcomes until the runner has no current job.
    bool RunUntilIdle() {
        return WaitUntil([this] {
            m_dispatcher.WaitAndRun(1);
            return !m_runner.IsRunning();
        });
    }

    CountingDispatcher m_dispatcher;
    std::vector<JobFailure> m_failures;
    // Declared last and so destroyed first: its destructor joins a running job while the
    // dispatcher and the failure list still exist.
    CJobRunner m_runner{m_dispatcher,
                        [this](JobFailure failure) { m_failures.push_back(failure); }};
};

TEST_F(JobRunnerTest, FinishRunsOnTheDrainingThreadAndEndsTheJob) {
    std::optional<int> result;
    std::thread::id jobThread;
    std::thread::id finishThread;
    ASSERT_TRUE(m_runner.Start([&]() -> CJobRunner::Finish {
        jobThread = std::this_thread::get_id();
        const int product = 6 * 7;
        // The product is copied into the Finish, because the job's own locals are gone by the time
        // it runs.
        return [&, product] {
            EXPECT_TRUE(m_runner.IsRunning()) << "current until its Finish has run";
            finishThread = std::this_thread::get_id();
            result = product;
        };
    }));
    // Waits for the post without draining it, which holds the runner between the job's end and its
    // Finish.
    ASSERT_TRUE(WaitUntil([&] { return m_dispatcher.Posted() == 1; }));
    EXPECT_TRUE(m_runner.IsRunning()) << "the outcome has not run yet";
    EXPECT_FALSE(result);

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(result, 42);
    EXPECT_EQ(finishThread, std::this_thread::get_id());
    EXPECT_NE(jobThread, finishThread);
    EXPECT_TRUE(m_failures.empty());
    EXPECT_FALSE(m_runner.Stop()) << "no job left to stop";
}

TEST_F(JobRunnerTest, StartWhileAJobIsCurrentIsRefused) {
    test::OpenGate release;
    bool secondRan = false;
    ASSERT_TRUE(m_runner.Start([&]() -> CJobRunner::Finish {
        release.Wait();
        return [] {};
    }));
    EXPECT_FALSE(m_runner.Start([&]() -> CJobRunner::Finish {
        secondRan = true;
        return [] {};
    }));
    release.Open();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(secondRan);
}

TEST_F(JobRunnerTest, StopAbandonsTheJobAndANewOneRunsAtOnce) {
    Progress old;
    ASSERT_TRUE(m_runner.Start(EndlessJob(old)));
    // Without this wait the stop could come before the job enters its loop.
    ASSERT_TRUE(WaitUntil([&] { return old.started.load(); }));

    EXPECT_TRUE(m_runner.Stop());
    EXPECT_FALSE(m_runner.IsRunning());
    EXPECT_FALSE(m_runner.Stop());

    std::optional<int> result;
    ASSERT_TRUE(m_runner.Start([&]() -> CJobRunner::Finish { return [&] { result = 2 + 2; }; }));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(result, 4);
    // The wait also keeps old alive until the abandoned thread has made its last write to it.
    EXPECT_TRUE(WaitUntil([&] { return old.unwound.load(); })) << "the old job unwinds by itself";
    EXPECT_EQ(m_dispatcher.Posted(), 1) << "the stopped job posted nothing";
}

TEST_F(JobRunnerTest, LateResultOfAStoppedJobIsDropped) {
    bool finished = false;
    ASSERT_TRUE(m_runner.Start([&]() -> CJobRunner::Finish { return [&] { finished = true; }; }));
    ASSERT_TRUE(WaitUntil([&] { return m_dispatcher.Posted() == 1; }));

    EXPECT_TRUE(m_runner.Stop()) << "still current while its Finish waits in the queue";
    // Stop does not withdraw the queued task: it still runs and is counted, but no longer calls
    // the Finish.
    EXPECT_EQ(m_dispatcher.RunPending(), 1);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(m_runner.IsRunning());
}

TEST_F(JobRunnerTest, EveryExceptionOfAJobRunsTheHandlerOnce) {
    // Only bad_alloc counts as running out of memory, length_error does not; the thrown int checks
    // a type outside std::exception.
    const std::vector<std::pair<std::function<void()>, JobFailure>> throws = {
        {[] { throw std::bad_alloc(); }, JobFailure::OutOfMemory},
        {[] { throw std::logic_error("logic"); }, JobFailure::Fault},
        {[] { throw std::invalid_argument("argument"); }, JobFailure::Fault},
        {[] { throw std::length_error("length"); }, JobFailure::Fault},
        {[] { throw std::domain_error("domain"); }, JobFailure::Fault},
        {[] { throw 42; }, JobFailure::Fault},
    };
    for (const auto& [raise, failure] : throws) {
        // Starting from an empty list, the comparison below also fails if the handler runs twice.
        m_failures.clear();
        ASSERT_TRUE(m_runner.Start([&raise = raise]() -> CJobRunner::Finish {
            raise();
            return [] {};
        }));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(m_failures, std::vector<JobFailure>{failure});
    }
}

TEST(JobRunner, CancelledJobPostsNothing) {
    CountingDispatcher dispatcher;
    {
        CJobRunner runner(dispatcher, [](JobFailure) { ADD_FAILURE() << "not a failure"; });
        ASSERT_TRUE(runner.Start([]() -> CJobRunner::Finish { throw engine::Cancelled{}; }));
    }  // joined
    // Read after the runner's destructor has joined the thread, so no late post can be missed.
    EXPECT_EQ(dispatcher.Posted(), 0);
}

TEST(JobRunner, OutcomeQueuedAfterTheRunnerIsGoneDoesNothing) {
    CountingDispatcher dispatcher;
    bool finished = false;
    {
        CJobRunner runner(dispatcher, [](JobFailure) {});
        ASSERT_TRUE(runner.Start([&]() -> CJobRunner::Finish { return [&] { finished = true; }; }));
        ASSERT_TRUE(WaitUntil([&] { return dispatcher.Posted() == 1; }));
    }
    // The task outlives its runner in the queue, so it has to find out that the runner is gone
    // without using it.
    EXPECT_EQ(dispatcher.RunPending(), 1);
    EXPECT_FALSE(finished);
}

TEST(JobRunner, DestroyingTheRunnerStopsAndJoinsARunningJob) {
    CountingDispatcher dispatcher;
    Progress job;
    {
        CJobRunner runner(dispatcher, [](JobFailure) {});
        ASSERT_TRUE(runner.Start(EndlessJob(job)));
        ASSERT_TRUE(WaitUntil([&] { return job.started.load(); }));
    }
    // Checked without waiting, as the destructor returns only after the job has unwound.
    EXPECT_TRUE(job.unwound);
    EXPECT_EQ(dispatcher.RunPending(), 0);
}

// Under AddressSanitizer this shows that abandoned jobs and their threads leave nothing behind.
TEST_F(JobRunnerTest, HundredStartAbortCyclesThenAJobThatFinishes) {
    constexpr int kCycles = 100;
    // Each Progress has its own allocation, so its address stays valid for running jobs while the
    // vector grows.
    std::vector<std::unique_ptr<Progress>> jobs;
    for (int i = 0; i < kCycles; ++i) {
        jobs.push_back(std::make_unique<Progress>());
        ASSERT_TRUE(m_runner.Start(EndlessJob(*jobs.back())));
        // Every other job is stopped in the middle of its loop, the rest maybe before they begin.
        if (i % 2 == 1) {
            ASSERT_TRUE(WaitUntil([&] { return jobs.back()->started.load(); }));
        }
        ASSERT_TRUE(m_runner.Stop());
    }
    bool finished = false;
    ASSERT_TRUE(m_runner.Start([&]() -> CJobRunner::Finish { return [&] { finished = true; }; }));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(finished);
    for (const auto& job : jobs) {
        // Holds for the even cycles too: a job stopped before it began is still entered and
        // unwinds at its first cancellation point.
        EXPECT_TRUE(WaitUntil([&] { return job->unwound.load(); }));
    }
    // Of the 101 jobs started, only the last one posts an outcome.
    EXPECT_EQ(m_dispatcher.Posted(), 1);
}

}  // namespace
}  // namespace calc
