#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "calc/job_runner.h"
#include "calc/queue_dispatcher.h"
#include "engine/base/progress.h"

namespace calc {
namespace {

// Under a scope the job runs inside Start on the caller's thread, but its outcome still waits
// for the dispatcher, as a worker's would: the controller relies on that order.
TEST(InlineJobsTest, TheJobRunsHereAndItsOutcomeWaitsForTheQueue) {
    CQueueDispatcher dispatcher;
    std::vector<JobFailure> failures;
    CJobRunner runner(dispatcher, [&](JobFailure failure) { failures.push_back(failure); });
    CInlineJobs jobs;
    const CInlineJobs::Scope scope(jobs);

    std::thread::id ranOn;
    bool sawItself = false;
    bool finished = false;
    ASSERT_TRUE(runner.Start([&]() -> CJobRunner::Finish {
        ranOn = std::this_thread::get_id();
        sawItself = jobs.Running() != nullptr;
        engine::ProgressSteps steps(2);
        steps.Next(1);
        steps.Next(1);
        return [&] { finished = true; };
    }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(sawItself);
    EXPECT_EQ(jobs.Running(), nullptr);
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_FALSE(finished);
    EXPECT_EQ(dispatcher.RunPending(), 1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(runner.IsRunning());

    ASSERT_TRUE(runner.Start([]() -> CJobRunner::Finish { throw std::bad_alloc(); }));
    dispatcher.RunPending();
    EXPECT_EQ(failures, std::vector<JobFailure>{JobFailure::OutOfMemory});
}

// Without a scope, and once it is gone, jobs run on the worker again.
TEST(InlineJobsTest, OnlyTheScopesThreadRunsJobsInline) {
    CQueueDispatcher dispatcher;
    CJobRunner runner(dispatcher, [](JobFailure) {});
    CInlineJobs jobs;
    { const CInlineJobs::Scope scope(jobs); }
    std::thread::id ranOn = std::this_thread::get_id();
    ASSERT_TRUE(runner.Start([&]() -> CJobRunner::Finish {
        ranOn = std::this_thread::get_id();
        return [] {};
    }));
    while (runner.IsRunning()) {
        dispatcher.WaitAndRun(100);
    }
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace calc
