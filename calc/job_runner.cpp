#include "calc/job_runner.h"

#include <chrono>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "calc/free_memory.h"
#include "calc/worker_thread.h"
#include "engine/base/cancel.h"
#include "engine/base/time_slice.h"

namespace calc {
namespace {

// Which job is current. Shared with the tasks posted to the dispatcher, which hold it weakly, so
// that a task still queued after the runner is gone does nothing. Interface thread only.
struct Delivery {
    CJobRunner::FailureHandler onFailure;
    std::uint64_t currentJob = 0;  // 0 = none
    std::uint64_t lastJob = 0;

    // The job stays current while its outcome runs, and ends even if the outcome throws.
    void RunIfCurrent(std::uint64_t job, const std::function<void()>& outcome) {
        if (job != currentJob) {
            return;
        }
        struct EndJob {
            Delivery& delivery;
            std::uint64_t job;
            ~EndJob() {
                if (delivery.currentJob == job) {
                    delivery.currentJob = 0;
                }
            }
        } const end{*this, job};
        outcome();
    }
};

// Everything a job's thread needs; the thread owns it.
struct Ticket {
    CJobRunner::Job job;
    IDispatcher& dispatcher;
    std::weak_ptr<Delivery> delivery;
    std::uint64_t id;
    std::shared_ptr<engine::ProgressSink> progress;
};

// Posts the job's Finish to run on the interface thread if the job is still current by then.
void PostFinish(const Ticket& ticket, CJobRunner::Finish finish) {
    ticket.dispatcher.Post(
        [delivery = ticket.delivery, id = ticket.id, finish = std::move(finish)] {
            if (const auto current = delivery.lock()) {
                current->RunIfCurrent(id, finish);
            }
        });
}

// Posts the failure handler instead, under the same rule.
void PostFailure(const Ticket& ticket, JobFailure failure) {
    ticket.dispatcher.Post([delivery = ticket.delivery, id = ticket.id, failure] {
        if (const auto current = delivery.lock()) {
            current->RunIfCurrent(id, [&] { current->onFailure(failure); });
        }
    });
}

// Declared before what a job frees, so that it runs after all of it is freed. A job shorter
// than a millisecond has freed too little to be worth the trim, which costs more than a small
// job itself (200,001 additions one a line: 0.71 s with a trim after each, 0.43 s without).
// A stopped job skips it: ESC waits for the thread, and the trim of a large job's heaps takes
// milliseconds; its blocks from the mapping threshold on go back to the system when freed anyway,
// and the next job's end trims the rest.
struct ReleaseFreeMemoryAtEnd {
    static constexpr auto kShortJob = std::chrono::milliseconds(1);
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool stopped = false;
    ~ReleaseFreeMemoryAtEnd() {
        if (!stopped && std::chrono::steady_clock::now() - start >= kShortJob) {
            ReleaseFreeMemory();
        }
    }
};

// The worker's callback: lets no exception out.
void RunTicket(void* userData) {
    engine::PreferShortTimeSlices();  // its steps' callers wait for their tasks after ESC
    ReleaseFreeMemoryAtEnd release;
    const std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(userData));
    const engine::ProgressScope progress(*ticket->progress);
    std::optional<JobFailure> failure;
    try {
        PostFinish(*ticket, ticket->job());
        return;
    } catch (const engine::Cancelled&) {
        release.stopped = true;
        return;  // stopped: nobody waits for an outcome
    } catch (const std::bad_alloc&) {
        failure = JobFailure::OutOfMemory;
    } catch (...) {
        failure = JobFailure::Fault;
    }
    try {
        PostFailure(*ticket, *failure);
    } catch (...) {
        // Not even the notice fits: the job stays current, and ESC (Stop) still recovers.
    }
}

thread_local CInlineJobs* t_inlineJobs = nullptr;

}  // namespace

CInlineJobs::Scope::Scope(CInlineJobs& jobs) : m_pPrevious(std::exchange(t_inlineJobs, &jobs)) {}

CInlineJobs::Scope::~Scope() {
    t_inlineJobs = m_pPrevious;
}

std::shared_ptr<const engine::ProgressSink> CInlineJobs::Running() const {
    const std::lock_guard lock(m_mutex);
    return m_running;
}

void CInlineJobs::SetRunning(std::shared_ptr<const engine::ProgressSink> progress) {
    const std::lock_guard lock(m_mutex);
    m_running = std::move(progress);
}

struct CJobRunner::State {
    IDispatcher& dispatcher;
    std::shared_ptr<Delivery> delivery;
    std::shared_ptr<engine::ProgressSink> progress;  // the current job's
    // Last: destroyed first, it stops the job and joins every thread before the rest goes.
    CWorkerThread worker;
};

CJobRunner::CJobRunner(IDispatcher& dispatcher, FailureHandler onFailure)
    : m_pState(new State{
          dispatcher, std::make_shared<Delivery>(Delivery{std::move(onFailure)}), {}, {}}) {
    ReturnLargeBlocksToSystem();
    engine::PreferShortTimeSlices();  // the owner's thread: keys, and the end of a stopped job
}

CJobRunner::~CJobRunner() = default;

bool CJobRunner::Start(Job job) {
    State& state = *m_pState;
    Delivery& delivery = *state.delivery;
    if (delivery.currentJob != 0) {
        return false;
    }
    const std::uint64_t id = delivery.lastJob + 1;
    auto progress = std::make_shared<engine::ProgressSink>();
    auto ticket = std::make_unique<Ticket>(
        Ticket{std::move(job), state.dispatcher, state.delivery, id, progress});
    const auto makeCurrent = [&] {
        delivery.lastJob = id;
        delivery.currentJob = id;
        state.progress = progress;
    };
    if (CInlineJobs* const inlineJobs = t_inlineJobs) {
        makeCurrent();
        inlineJobs->SetRunning(progress);
        RunTicket(ticket.release());
        inlineJobs->SetRunning(nullptr);
        return true;
    }
    // The previous job's outcome has run, but its thread may still be on its way out.
    state.worker.Stop();
    if (state.worker.Start(&RunTicket, ticket.get(), 0) == -1) {
        // No thread to be had: as short of memory as it gets.
        PostFailure(*ticket, JobFailure::OutOfMemory);
    } else {
        ticket.release();  // the job's thread owns it now
    }
    makeCurrent();
    return true;
}

bool CJobRunner::Stop() {
    Delivery& delivery = *m_pState->delivery;
    if (delivery.currentJob == 0) {
        return false;
    }
    delivery.currentJob = 0;
    m_pState->worker.Stop();
    return true;
}

bool CJobRunner::IsRunning() const {
    return m_pState->delivery->currentJob != 0;
}

std::shared_ptr<const engine::ProgressSink> CJobRunner::Progress() const {
    return IsRunning() ? m_pState->progress : nullptr;
}

}  // namespace calc
