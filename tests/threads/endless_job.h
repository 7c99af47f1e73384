#pragma once
// Computations that run until their stop is requested, for the abort tests.

#include <atomic>
#include <vector>

#include "engine/base/cancel.h"

namespace calc::test {

// How far the computation has come; unwound shows that it unwound (and freed its memory) on its
// own thread.
struct Progress {
    std::atomic<bool> started{false};
    std::atomic<bool> unwound{false};
};

// Calls step until the current thread's stop is requested; never returns. Only step's own
// cancellation points end it, so a step without any would keep the job alive.
template <typename Step>
[[noreturn]] void RepeatUntilStopped(Progress& progress, Step step) {
    struct UnwindGuard {
        std::atomic<bool>& unwound;
        ~UnwindGuard() { unwound = true; }
    } const guard{progress.unwound};
    std::vector<int> scratch(1000);  // memory the unwinding must free
    progress.started = true;
    for (;;) {
        step();
        ++scratch[0];
    }
}

// The shortest such computation: nothing but cancellation points.
[[noreturn]] inline void ComputeUntilStopped(Progress& progress) {
    RepeatUntilStopped(progress, [] { engine::CheckCancel(); });
}

}  // namespace calc::test
