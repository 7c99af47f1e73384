#pragma once
// The threads that big products, product trees and conversions share. They are made once, on the
// first parallel step, as many as the hardware has (the environment variable QUILLARO_THREADS
// can lower the count; 1 means serial), and live as long as the process. On Windows a thread of
// the pool's own makes them from the first step on, and the steps use whichever are up.
//
// A parallel step hands its tasks to the pool and works on them itself. Its tasks see the
// caller's stop request: engine::CheckCancel() in a task throws engine::Cancelled once the
// caller's stop token is asked to stop. When a task throws, the step's other tasks are asked to
// stop, and once every task has ended the first failure is rethrown in the caller, a real one
// (std::bad_alloc) before the Cancelled it caused. A step may be started from within a task: its
// caller runs every task no other thread has taken, so nested steps never wait on each other.
// Results never depend on the thread count: a step's tasks write disjoint outputs.

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace engine::natural {

// Threads a parallel step uses, the caller's included (at least 1).
std::size_t ThreadCount();
// Sets that count (clamped to the hardware's); 0 goes back to the default. For tests and tools.
void SetThreadCount(std::size_t count);

// A task by reference, so that a step allocates nothing for it.
class TaskRef {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, TaskRef>) explicit TaskRef(F& f)
        : m_pObject(&f),
          m_call([](const void* object, std::size_t i) { (*static_cast<const F*>(object))(i); }) {}
    void operator()(std::size_t i) const { m_call(m_pObject, i); }

private:
    const void* m_pObject;
    void (*m_call)(const void*, std::size_t);
};

// Runs task(0) .. task(count - 1) and returns when all have ended.
void RunParallel(std::size_t count, TaskRef task);

// Steps handed to the pool so far, and their tasks: for benchmarks that count what a product
// costs the pool.
struct PoolSteps {
    std::size_t steps;
    std::size_t tasks;
};
PoolSteps PoolStepsSoFar();

template <class F>
void ParallelFor(std::size_t count, F&& task) {
    RunParallel(count, TaskRef(task));
}

// How many ranges ParallelRanges cuts [0, total) into: each of at least grain items (one range
// when total < 2 grain), and about four per thread, so that uneven threads even out.
std::size_t RangeCount(std::size_t total, std::size_t grain);

// Where range r of [0, total) cut into `ranges` begins; it ends where range r + 1 begins.
inline std::size_t RangeBegin(std::size_t total, std::size_t ranges, std::size_t r) {
    return total * r / ranges;
}

// Runs work(r, begin, end) for each of the `ranges` ranges r of [0, total), in order of position:
// for a caller that keeps something per range (a carry into the next one, say).
template <class F>
void ParallelRangesOf(std::size_t total, std::size_t ranges, F&& work) {
    ParallelFor(ranges, [&](std::size_t r) {
        work(r, RangeBegin(total, ranges, r), RangeBegin(total, ranges, r + 1));
    });
}

// The same for the RangeCount(total, grain) ranges.
template <class F>
void ParallelRanges(std::size_t total, std::size_t grain, F&& work) {
    ParallelRangesOf(total, RangeCount(total, grain), work);
}

// Runs work(i, begin, end) on ranges of [0, total) of each of `arrays` arrays, all as one step:
// ranges of at least grain, about four tasks per thread in all. Passes over several arrays at
// once (a transform's operands and primes) pay for one hand-over to the workers, not one each.
template <class F>
void ParallelRangesOfEach(std::size_t arrays, std::size_t total, std::size_t grain, F&& work) {
    const std::size_t most = (4 * ThreadCount() + arrays - 1) / std::max<std::size_t>(arrays, 1);
    const std::size_t ranges =
        std::clamp<std::size_t>(total / std::max<std::size_t>(grain, 1), 1, most);
    ParallelFor(arrays * ranges, [&](std::size_t t) {
        const std::size_t r = t % ranges;
        work(t / ranges, RangeBegin(total, ranges, r), RangeBegin(total, ranges, r + 1));
    });
}

// Runs first() and second() at once.
template <class F, class G>
void ParallelInvoke(F&& first, G&& second) {
    ParallelFor(2, [&](std::size_t i) { i == 0 ? (void)first() : (void)second(); });
}

// The same when worth it (the work is big enough to pay for a thread hop), else one by one.
template <class F, class G>
void ParallelInvokeIf(bool worthIt, F&& first, G&& second) {
    if (worthIt) {
        ParallelInvoke(first, second);
    } else {
        first();
        second();
    }
}

}  // namespace engine::natural
