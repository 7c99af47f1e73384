#pragma once
// Runs one job at a time on a thread of its own, so that a long computation leaves the caller's
// thread free and can be abandoned at once.
//
// A job is a callback taking one untyped pointer. With interval 0 it runs once and the worker
// turns idle by itself when it returns. With an interval of n milliseconds it runs at once and
// then again each time at least n ms have passed since the previous call returned, until Stop.
//
// Stop never waits: it requests the job's stop, marks the worker idle, and a new job may start
// at once. The callback runs under an engine::CancelScope for its job's stop token, so
// engine::CheckCancel() inside it throws engine::Cancelled after Stop; the worker catches that,
// and the abandoned thread ends by itself. A callback should report its own failures: any other
// exception it lets escape ends the job quietly, as a stop does.
// Whatever a stopped job still does is the caller's to ignore (CJobRunner drops its result).
//
// Start, Stop and the destructor are called from one thread, the owner's, never from a
// callback; IsRunning may be called from any thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace calc {

class CWorkerThread {
public:
    using Callback = void (*)(void* userData);

    CWorkerThread();
    // Stops a running job, then joins every thread the worker still owns: an abandoned job that
    // does not reach a cancellation point keeps the destructor waiting until it returns.
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // 0 when a job is running (nothing is started, callback is not called); -1 when no thread
    // could be created, for want of memory or of threads (the worker stays idle); otherwise the
    // job's handle, a positive number unique to this worker. May throw std::bad_alloc before
    // anything has changed.
    std::intptr_t Start(Callback callback, void* userData, std::uint32_t interval);
    // False when no job is running. Otherwise asks the job to stop, marks the worker idle and
    // returns true; the job's thread finishes on its own.
    bool Stop();
    bool IsRunning() const { return m_hThread.load() != 0; }

private:
    struct WorkerContext;
    struct OwnedThread;

    void RunJob(std::stop_token token, std::unique_ptr<WorkerContext> context);
    void Repeat(const WorkerContext& context, const std::stop_token& token);
    void JoinFinished();

    std::atomic<std::uintptr_t> m_hThread{0};  // the running job's handle; 0 = idle
    std::atomic<std::uint32_t> m_nInterval{0};
    std::uintptr_t m_nLastHandle = 0;
    // Declared last: the threads read the members above until they are joined.
    std::vector<std::unique_ptr<OwnedThread>> m_threads;
};

}  // namespace calc
