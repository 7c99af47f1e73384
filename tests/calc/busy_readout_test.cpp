/*
 * Pins down the texts that report a running job's elapsed time and share done, above all that
 * values are cut and not rounded.
 */
#include "calc/busy_readout.h"

#include <gtest/gtest.h>

namespace {

TEST(BusyReadout, ElapsedTimeTexts) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Rounding would turn 59.99 into "60.0 s". From a minute on tenths are dropped: 3725 = 3600 +
    // 2 * 60 + 5.
    for (const Case c : {Case{0, "0.0 s"},
                         {-1, "0.0 s"},
                         {0.46, "0.4 s"},
                         {12.35, "12.3 s"},
                         {59.99, "59.9 s"},
                         {60, "1 min 00 s"},
                         {125.7, "2 min 05 s"},
                         {3725, "1 h 02 min 05 s"}}) {
        EXPECT_EQ(calc::ElapsedText(c.seconds), c.text) << c.seconds;
    }
}

// A share of 0.426 gives 42, and a full share is held at 99.
TEST(BusyReadout, ShareShownInWholePercentAndNeverFullWhileBusy) {
    EXPECT_EQ(calc::BusyReadoutText(12.3, std::nullopt), "12.3 s elapsed");
    EXPECT_EQ(calc::BusyReadoutText(12.3, 0.426), "12.3 s elapsed, 42% done");
    EXPECT_EQ(calc::BusyReadoutText(1, 0), "1.0 s elapsed, 0% done");
    EXPECT_EQ(calc::BusyReadoutText(1, 1), "1.0 s elapsed, 99% done");
}

}  // namespace
