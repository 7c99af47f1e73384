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
// Each job gets a progress sink (engine/base/progress.h) installed on its thread; the window reads
// it while the job runs. When a job ends, its thread gives the memory it freed back to the system
// (calc/free_memory.h).
//
// All calls, and the posted tasks, run on the interface thread.

#include <functional>
#include <memory>
#include <mutex>

#include "calc/dispatcher.h"
#include "engine/base/progress.h"

namespace calc {

enum class JobFailure { OutOfMemory, Fault };

// While a CInlineJobs::Scope lives on a thread, the jobs that runners start on that thread run
// at once on it, inside Start, and their outcome is posted as usual. For a program without a
// window, whose thread has nothing else to do: a thread for each job costs more than a small job
// does. Such a job cannot be stopped, and Start returns only once it has ended.
class CInlineJobs {
public:
    class Scope {
    public:
        explicit Scope(CInlineJobs& jobs);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CInlineJobs* m_pPrevious;
    };

    CInlineJobs() = default;
    CInlineJobs(const CInlineJobs&) = delete;
    CInlineJobs& operator=(const CInlineJobs&) = delete;

    // The progress of the job running now, for another thread to poll; nullptr between jobs.
    std::shared_ptr<const engine::ProgressSink> Running() const;

private:
    friend class CJobRunner;
    void SetRunning(std::shared_ptr<const engine::ProgressSink> progress);

    mutable std::mutex m_mutex;
    std::shared_ptr<const engine::ProgressSink> m_running;
};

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
