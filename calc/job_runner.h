#pragma once
// Runs one compute job at a time on the worker thread and brings its result back.
//
// A job is a pure computation: it runs on the worker under a stop token (engine::CancelScope is
// installed for it, so engine::CheckCancel() works inside) and returns a Finish, which the
// runner posts to the dispatcher. The Finish runs on the interface thread only if the job is
// still the current one, that is, neither stopped nor replaced; otherwise it is dropped.
//
// A job that throws engine::Cancelled posts nothing. A job that throws anything else posts the
// runner's failure handler instead of its Finish (under the same current-job rule): with
// JobFailure::OutOfMemory for std::bad_alloc, and for a Start that can get no thread for its
// job; with JobFailure::Fault for every other exception, which nothing else expects.
//
// Each job gets a progress sink (engine/progress.h) installed on its thread; the window reads it
// while the job runs. When a job ends, its thread gives the memory it freed back to the system
// (calc/free_memory.h).
//
// All calls, and the posted tasks, run on the interface thread.

#include <functional>
#include <memory>

#include "calc/dispatcher.h"
#include "engine/progress.h"

namespace calc {

enum class JobFailure { OutOfMemory, Fault };

class CJobRunner {
public:
    using Finish = std::function<void()>;
    using Job = std::function<Finish()>;
    using FailureHandler = std::function<void(JobFailure)>;

    CJobRunner(IDispatcher& dispatcher, FailureHandler onFailure);
    // Stops a running job; joins every thread it started.
    ~CJobRunner();
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    // Starts job unless one is current; returns false (and does nothing) when one is. May throw
    // std::bad_alloc before anything has changed.
    bool Start(Job job);
    // Abandons the current job at once: requests its stop, never waits for its thread, and makes
    // sure its Finish never runs. Returns false when no job was current.
    bool Stop();
    // A job is current from Start until its Finish (or failure handler) has run on the
    // interface thread, or until Stop.
    bool IsRunning() const;
    // The current job's progress; nullptr when no job is current.
    std::shared_ptr<const engine::ProgressSink> Progress() const;

private:
    struct State;
    std::unique_ptr<State> m_pState;
};

}  // namespace calc
