// Pi, 1/Pi and e above the built-in texts' decimals: computed to the precision as a job, kept for
// the session, aborted by ESC at any phase, refused when they cannot fit.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "calc/calc_op.h"
#include "calc/calculator.h"
#include "calc/constants.h"
#include "calc/control_ids.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"
#include "limits/address_space_limit.h"
#include "run_keys.h"

namespace {

class ConstantJob : public testing::Test {
protected:
    ConstantJob() {
        view.SetTitle("Quillaro v");
        controller.Initialize();
        title = view.Title();
        view.TakeEvents();
    }

    void SetPrecision(std::int64_t precision) {
        view.SetItemText(calc::IDC_PRECISION, std::to_string(precision));
        controller.OnPrecisionEdited();
    }

    // Presses the button; returns whether it started a job, which it then runs to its end.
    bool PressAndFinish(int id) {
        controller.OnCommand(id);
        const bool job = controller.IsJobRunning();
        while (controller.IsJobRunning()) {
            dispatcher.WaitAndRun(100);
        }
        return job;
    }

    void ExpectIdle() {
        EXPECT_FALSE(controller.IsJobRunning());
        EXPECT_EQ(view.Title(), title);
        EXPECT_EQ(view.WaitCursorDepth(), 0);
        EXPECT_TRUE(view.IsItemEnabled(calc::IDC_PI));
        EXPECT_TRUE(std::regex_match(view.ItemText(calc::IDC_LAST_OP_VALUE),
                                     std::regex("[0-9]+\\.[0-9]{6} secs")))
            << view.ItemText(calc::IDC_LAST_OP_VALUE);
    }

    calc::CTextView view;
    calc::CQueueDispatcher dispatcher;
    calc::CCalculatorController controller{view, dispatcher};
    std::string title;
};

struct Boundary {
    const char* name;
    int button;
    std::string_view builtIn;
    std::size_t agreedDecimals;  // of the built-in text with the true constant
    const char* trueTail;        // the true decimals after those, to one past the built-in's end
};

// Pi's built-in text ends in a rounded 8 where the 9999th decimal is 7 (then 8566...); 1/pi's
// 10001st decimal is 1 and e's 12778th 6.
const Boundary kBoundaries[] = {
    {"Pi", calc::IDC_PI, calc::PI_TEXT, 9998, "78"},
    {"InvPi", calc::IDC_INV_PI, calc::INV_PI_TEXT, 10000, "1"},
    {"E", calc::IDC_E, calc::E_TEXT, 12777, "6"},
};

class ConstantBoundary : public ConstantJob, public testing::WithParamInterface<Boundary> {};

TEST_P(ConstantBoundary, BuiltInUpToItsDecimalsComputedOneAbove) {
    const Boundary& row = GetParam();
    const std::int64_t builtInDecimals = static_cast<std::int64_t>(row.builtIn.size()) - 2;
    for (const std::int64_t precision : {std::int64_t{50}, builtInDecimals}) {
        SetPrecision(precision);
        EXPECT_FALSE(PressAndFinish(row.button));
        EXPECT_EQ(view.DisplayText(), row.builtIn);
    }
    SetPrecision(builtInDecimals + 1);
    EXPECT_TRUE(PressAndFinish(row.button));
    const std::string shown = view.DisplayText();
    ASSERT_EQ(shown.size(), row.builtIn.size() + 1);
    EXPECT_EQ(shown.substr(0, row.agreedDecimals + 2),
              row.builtIn.substr(0, row.agreedDecimals + 2));
    EXPECT_EQ(shown.substr(row.agreedDecimals + 2), row.trueTail);
    EXPECT_TRUE(controller.IsNewEntry());
    EXPECT_TRUE(controller.IsPointEntered());
    EXPECT_EQ(calc_test::EventLines(view), std::vector<std::string>{});
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(Constants, ConstantBoundary, testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantJob, ServesTheSameOrALowerPrecisionFromTheSessionsValue) {
    SetPrecision(12000);
    EXPECT_TRUE(PressAndFinish(calc::IDC_PI));
    const std::string pi12000 = view.DisplayText();
    SetPrecision(11000);
    EXPECT_FALSE(PressAndFinish(calc::IDC_PI));
    EXPECT_EQ(view.DisplayText(), pi12000.substr(0, 11002));
    ExpectIdle();  // timed like the built-in text
    SetPrecision(12000);
    EXPECT_FALSE(PressAndFinish(calc::IDC_PI));
    EXPECT_EQ(view.DisplayText(), pi12000);
    // Each constant has its own; a higher precision computes again.
    EXPECT_TRUE(PressAndFinish(calc::IDC_INV_PI));
    SetPrecision(12001);
    EXPECT_TRUE(PressAndFinish(calc::IDC_PI));
    EXPECT_EQ(view.DisplayText().substr(0, 12002), pi12000);
}

TEST_F(ConstantJob, IsTheRightOperandOfThePendingOperation) {
    SetPrecision(10001);
    PressAndFinish(calc::IDC_DIGIT1);
    PressAndFinish(calc::IDC_ADD);
    EXPECT_TRUE(PressAndFinish(calc::IDC_PI));
    EXPECT_EQ(controller.PendingOp(), calc::OP_ADD);
    const std::string pi = view.DisplayText();
    PressAndFinish(calc::IDC_EQUALS);
    EXPECT_EQ(view.DisplayText(), "4" + pi.substr(1));
}

// ESC while the series is summed, while the root and while the quotient is computed (the job's
// share passes 0.55 and 0.70 between them), and as the digits are written: the calculator is
// reset as by every ESC, and nothing of the abandoned value is kept.
TEST_F(ConstantJob, EscAtEveryPhaseResetsAndKeepsNothing) {
    constexpr std::int64_t kPrecision = 2'000'000;
    SetPrecision(kPrecision);
    for (const double share : {0.0, 0.3, 0.6, 0.8, 0.99}) {
        SCOPED_TRACE(share);
        PressAndFinish(calc::IDC_DIGIT5);
        PressAndFinish(calc::IDC_ADD);
        controller.OnCommand(calc::IDC_PI);
        ASSERT_TRUE(controller.IsJobRunning());
        // The job's Finish is posted, never run, while this waits: the job stays current.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (controller.JobShare().value_or(0.0) < share &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        controller.OnReset();
        EXPECT_EQ(view.DisplayText(), "0.");
        EXPECT_EQ(controller.PendingOp(), calc::OP_NONE);
        EXPECT_TRUE(controller.Accumulator().IsZero());
        EXPECT_EQ(view.ItemText(calc::IDC_PRECISION), std::to_string(kPrecision));
        ExpectIdle();
        dispatcher.RunPending();  // a late Finish is dropped
        EXPECT_EQ(view.DisplayText(), "0.");
    }
    // Computed afresh, and right.
    SetPrecision(10001);
    EXPECT_TRUE(PressAndFinish(calc::IDC_PI));
    EXPECT_EQ(view.DisplayText().substr(0, 10000), calc::PI_TEXT.substr(0, 10000));
}

TEST_F(ConstantJob, ShowsHowFarItHasComeWhileTheSeriesIsSummed) {
    SetPrecision(2'000'000);
    controller.OnCommand(calc::IDC_PI);
    std::set<double> seriesShares;  // the series is the job's first 55 %
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (double share = 0; share < 0.99 && std::chrono::steady_clock::now() < deadline;) {
        share = controller.JobShare().value_or(0.0);
        if (share > 0 && share < 0.55) {
            seriesShares.insert(share);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Only the job's own thread marks, whenever one of its ranges is done: on a loaded machine
    // (and under Wine) the pool's threads may finish most ranges, so one mark inside the series
    // is all that a poll is sure to see.
    EXPECT_GE(seriesShares.size(), 1u);
    controller.OnReset();
}

TEST_F(ConstantJob, RefusedWithTheAllocationBoxWhenItCannotFit) {
    if (const char* why = testing_limits::CAddressSpaceLimit::WhyUnsupported()) {
        GTEST_SKIP() << why;
    }
    PressAndFinish(calc::IDC_DIGIT7);
    PressAndFinish(calc::IDC_ADD);
    {
        // 10^9 decimals of e want gigabytes; the process may take 256 MB more.
        testing_limits::CAddressSpaceLimit limit(std::uint64_t{256} << 20);
        ASSERT_TRUE(limit.IsActive());
        SetPrecision(1'000'000'000);
        PressAndFinish(calc::IDC_E);
    }
    EXPECT_EQ(calc_test::EventLines(view),
              std::vector<std::string>{
                  "Allocation Error: Not enough memory to complete the calculation"});
    EXPECT_EQ(view.DisplayText(), "7.");
    EXPECT_EQ(controller.PendingOp(), calc::OP_ADD);
    ExpectIdle();
    PressAndFinish(calc::IDC_DIGIT2);
    PressAndFinish(calc::IDC_EQUALS);
    EXPECT_EQ(view.DisplayText(), "9.");
}

}  // namespace
