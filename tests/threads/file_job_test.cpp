// A file job of the controller (saving or opening a file): the busy state while it runs, its
// Finish once the busy state has ended, and ESC abandoning it without touching the calculator.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "calc/calc_op.h"
#include "calc/calculator.h"
#include "calc/control_ids.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"
#include "tests/threads/open_gate.h"

namespace {

class FileJob : public testing::Test {
protected:
    FileJob() {
        controller.Initialize();
        view.TakeEvents();
    }

    // Runs the dispatcher's tasks until no job is current.
    void Drain() {
        while (controller.IsJobRunning()) {
            dispatcher.WaitAndRun(100);
        }
    }

    // Before the controller, so that it outlives the threads the controller joins.
    calc::test::OpenGate gate;
    calc::CTextView view;
    calc::CQueueDispatcher dispatcher;
    calc::CCalculatorController controller{view, dispatcher};
};

TEST_F(FileJob, FinishesAfterTheBusyStateAndOneAtATime) {
    bool busyInFinish = true;
    ASSERT_TRUE(controller.StartFileJob([&]() -> calc::CJobRunner::Finish {
        gate.Wait();
        return [&] { busyInFinish = controller.IsBusy(); };
    }));
    EXPECT_TRUE(controller.IsBusy());
    EXPECT_FALSE(view.IsItemEnabled(calc::IDC_DIGIT1));
    EXPECT_FALSE(controller.StartFileJob([] { return calc::CJobRunner::Finish(); }));
    gate.Open();
    Drain();
    EXPECT_FALSE(busyInFinish);
    EXPECT_TRUE(view.IsItemEnabled(calc::IDC_DIGIT1));
}

// ESC while a file is written keeps the entry, the pending operation and the accumulator: only
// the job goes, and its Finish never runs.
TEST_F(FileJob, EscapeAbandonsItAndKeepsTheCalculator) {
    controller.OnDigits("12");
    controller.OnOperator(calc::OP_ADD);
    controller.OnDigits("34");
    auto finished = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(controller.StartFileJob([this, finished]() -> calc::CJobRunner::Finish {
        gate.Wait();
        return [finished] { *finished = true; };
    }));
    controller.OnReset();
    EXPECT_FALSE(controller.IsBusy());
    EXPECT_FALSE(controller.IsJobRunning());
    EXPECT_EQ(view.DisplayText(), "34.");
    EXPECT_EQ(controller.PendingOp(), calc::OP_ADD);
    gate.Open();
    for (int i = 0; i < 5; ++i) {
        dispatcher.WaitAndRun(20);
    }
    EXPECT_FALSE(*finished);
    // The calculator goes on where it was.
    controller.OnEquals();
    Drain();
    EXPECT_EQ(view.DisplayText(), "46.");
    // A reset with no file job running is the reset it always was.
    controller.OnReset();
    EXPECT_EQ(view.DisplayText(), "0.");
    EXPECT_EQ(controller.PendingOp(), calc::OP_NONE);
}

}  // namespace
