/*
 * Checks that tasks posted to a CQueueDispatcher run on the thread that drains it, each poster's
 * tasks in the order posted, and that a drain also runs what its own tasks post. The tests post
 * closures that write to locals of the test, then drain with WaitAndRun or RunPending and compare
 * the returned counts with what the closures recorded.
 */
#include "calc/queue_dispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace calc {
namespace {

TEST(QueueDispatcher, RunsTasksFromManyThreadsOnTheDrainingThreadInPostedOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasksEach = 200;
    CQueueDispatcher dispatcher;
    std::vector<std::vector<int>> seen(kThreads);  // touched by the draining thread only
    const auto drainer = std::this_thread::get_id();
    bool allOnDrainer = true;
    {
        std::vector<std::jthread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < kTasksEach; ++i) {
                    dispatcher.Post([&, t, i] {
                        seen[t].push_back(i);
                        allOnDrainer = allOnDrainer && std::this_thread::get_id() == drainer;
                    });
                }
            });
        }
        int ran = 0;
        while (ran < kThreads * kTasksEach) {
            // The return value is the number of tasks run, so the loop ends at 4 * 200 = 800
            // however they are batched.
            ran += dispatcher.WaitAndRun(1000);
        }
    }
    EXPECT_TRUE(allOnDrainer);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksEach));
        for (int i = 0; i < kTasksEach; ++i) {
            ASSERT_EQ(seen[t][i], i) << "poster " << t;
        }
    }
}

TEST(QueueDispatcher, TaskPostedByATaskRunsInTheSameDrain) {
    CQueueDispatcher dispatcher;
    int ran = 0;
    dispatcher.Post([&] {
        ++ran;
        dispatcher.Post([&] { ++ran; });
    });
    EXPECT_EQ(dispatcher.RunPending(), 2);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(dispatcher.WaitAndRun(1), 0) << "empty queue: the wait times out";
}

}  // namespace
}  // namespace calc
