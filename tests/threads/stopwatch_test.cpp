/*
 * Checks that CStopwatch reports its stop reading minus its start reading in seconds, with a real
 * sleep of 150 ms between the calls.
 */
#include "calc/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace calc {
namespace {

constexpr auto kWait = std::chrono::milliseconds(150);
constexpr double kWaitSeconds = 0.150;

TEST(Stopwatch, MeasuresTheTimeBetweenStartAndStop) {
    CStopwatch stopwatch;
    EXPECT_EQ(stopwatch.ElapsedSeconds(), 0.0) << "new";

    stopwatch.Reset();
    stopwatch.Start();
    std::this_thread::sleep_for(kWait);
    stopwatch.Stop();
    const double elapsed = stopwatch.ElapsedSeconds();
    EXPECT_GE(elapsed, kWaitSeconds);
    EXPECT_LT(elapsed, kWaitSeconds + 5.0);
    EXPECT_EQ(stopwatch.ElapsedSeconds(), elapsed) << "reads the stored readings only";

    stopwatch.Reset();
    EXPECT_EQ(stopwatch.ElapsedSeconds(), 0.0) << "after Reset";
}

TEST(Stopwatch, ReadsTheStoredValuesWhateverTheOrderOfTheCalls) {
    CStopwatch stopwatch;
    stopwatch.Stop();
    std::this_thread::sleep_for(kWait);
    stopwatch.Start();
    // Stop was read at least 150 ms before Start, so the difference is -0.150 or lower: it is not
    // clamped to zero.
    EXPECT_LE(stopwatch.ElapsedSeconds(), -kWaitSeconds);
}

}  // namespace
}  // namespace calc
