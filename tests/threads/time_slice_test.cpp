// The short time slices a computing thread asks for, as the kernel reports them.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/base/time_slice.h"

namespace {

// The calling thread's slice in nanoseconds from /proc, or -1 where the system shows none.
long long CurrentSlice() {
    std::ifstream sched("/proc/thread-self/sched");
    for (std::string line; std::getline(sched, line);) {
        if (line.rfind("se.slice", 0) == 0) {
            return std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

TEST(TimeSlice, AThreadGetsTheShortSliceItAsksForAndItsNeighboursKeepTheirs) {
#ifndef __linux__
    GTEST_SKIP() << "only Linux lets a thread ask for its slice";  // Wine shows its host's /proc
#endif
    long long before = -1, after = -1, neighbour = -1;
    std::thread([&] {
        before = CurrentSlice();
        engine::PreferShortTimeSlices();
        engine::PreferShortTimeSlices();  // the second call changes nothing
        after = CurrentSlice();
    }).join();
    std::thread([&] { neighbour = CurrentSlice(); }).join();
    if (before < 0) {
        GTEST_SKIP() << "this system shows no time slice";
    }
    if (after == before) {
        GTEST_SKIP() << "this kernel grants no slice a thread asks for (Linux before 6.12)";
    }
    EXPECT_EQ(after, 100'000);
    EXPECT_EQ(neighbour, before);
}

}  // namespace
