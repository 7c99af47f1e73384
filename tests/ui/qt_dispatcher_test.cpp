/*
 * Posts closures from a worker thread and from the test's own thread, then spins the Qt event loop
 * to see which of them run, where and in what order.
 */
#include "ui/qt_dispatcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <thread>
#include <vector>

namespace ui {
namespace {

TEST(QtDispatcherTest, TasksFromAnotherThreadRunOnTheInterfaceThreadInOrder) {
    CQtDispatcher dispatcher;
    std::vector<int> order;
    std::vector<bool> onInterfaceThread;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            dispatcher.Post([&, i] {
                order.push_back(i);
                onInterfaceThread.push_back(QThread::currentThread() == qApp->thread());
            });
        }
    });
    // After the join all 100 tasks are queued and the worker is gone, so the vectors are touched
    // by this thread alone and need no lock.
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs before the event loop does
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 100; }));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_TRUE(onInterfaceThread[i]);
    }
}

TEST(QtDispatcherTest, TasksStillQueuedDieWithTheDispatcher) {
    bool ran = false;
    {
        CQtDispatcher dispatcher;
        dispatcher.Post([&] { ran = true; });
    }
    // Spinning the loop gives a leftover task its chance to run; without it ran would stay false
    // in any case.
    QTest::qWait(20);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace ui
