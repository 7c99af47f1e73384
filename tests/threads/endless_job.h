#pragma once
// A computation that runs until its stop is requested, for the abort tests.

#include <atomic>
#include <vector>

#include "engine/cancel.h"

namespace calc::test {

// How far the computation has come; unwound shows that it unwound (and freed its memory) on its
// own thread.
struct Progress {
    std::atomic<bool> started{false};
    std::atomic<bool> unwound{false};
};

// Never returns: throws engine::Cancelled once the current thread's stop is requested.
[[noreturn]] inline void ComputeUntilStopped(Progress& progress) {
    struct UnwindGuard {
        std::atomic<bool>& unwound;
        ~UnwindGuard() { unwound = true; }
    } const guard{progress.unwound};
    std::vector<int> scratch(1000);
    progress.started = true;
    for (;;) {
        engine::CheckCancel();
        ++scratch[0];
    }
}

}  // namespace calc::test
