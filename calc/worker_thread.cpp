#include "calc/worker_thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/base/cancel.h"

namespace calc {

struct CWorkerThread::WorkerContext {
    Callback callback;
    void* userData;
    std::uintptr_t handle;
    std::atomic<bool>& finished;
};

// One thread the worker has started and not yet joined. The thread sets finished as its very
// last act, so joining it then takes no time.
struct CWorkerThread::OwnedThread {
    std::uintptr_t handle = 0;
    std::atomic<bool> finished{false};
    std::jthread thread;
};

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread() {
    Stop();
    m_threads.clear();  // each jthread joins as it is destroyed
}

std::intptr_t CWorkerThread::Start(Callback callback, void* userData, std::uint32_t interval) {
    if (m_hThread.load() != 0) {
        return 0;
    }
    JoinFinished();
    m_threads.reserve(m_threads.size() + 1);  // the push_back below cannot throw then
    auto owned = std::make_unique<OwnedThread>();
    owned->handle = m_nLastHandle + 1;
    auto context = std::make_unique<WorkerContext>(
        WorkerContext{callback, userData, owned->handle, owned->finished});

    // Published before the thread exists, so that a job which ends at once still finds its own
    // handle to clear and leaves the worker idle.
    m_nInterval.store(interval);
    m_hThread.store(owned->handle);
    try {
        owned->thread = std::jthread(
            [this](std::stop_token token, std::unique_ptr<WorkerContext> job) {
                RunJob(std::move(token), std::move(job));
            },
            std::move(context));
    } catch (const std::exception&) {
        // std::system_error or std::bad_alloc: either way no thread could be had.
        m_hThread.store(0);
        m_nInterval.store(0);
        return -1;
    }
    m_nLastHandle = owned->handle;
    m_threads.push_back(std::move(owned));
    return static_cast<std::intptr_t>(m_nLastHandle);
}

bool CWorkerThread::Stop() {
    // Whoever clears the handle first wins: Stop here, or the end of a one-shot job.
    const std::uintptr_t handle = m_hThread.exchange(0);
    if (handle == 0) {
        return false;
    }
    m_nInterval.store(0);
    const auto owned = std::find_if(m_threads.begin(), m_threads.end(),
                                    [handle](const auto& t) { return t->handle == handle; });
    if (owned != m_threads.end()) {
        (*owned)->thread.request_stop();
    }
    return true;
}

void CWorkerThread::RunJob(std::stop_token token, std::unique_ptr<WorkerContext> context) {
    std::atomic<bool>& finished = context->finished;
    {
        const engine::CancelScope scope(token);
        try {
            context->callback(context->userData);
            if (m_nInterval.load() == 0) {
                std::uintptr_t mine = context->handle;
                m_hThread.compare_exchange_strong(mine, 0);
            } else {
                Repeat(*context, token);
            }
        } catch (const engine::Cancelled&) {
            // Stopped: the job has unwound and nobody waits for it.
        } catch (...) {
            // Unreported by the callback; the thread must not take the program down with it.
            std::uintptr_t mine = context->handle;
            m_hThread.compare_exchange_strong(mine, 0);
        }
        context.reset();
    }
    finished.store(true, std::memory_order_release);
}

void CWorkerThread::Repeat(const WorkerContext& context, const std::stop_token& token) {
    // Waits on a condition nobody notifies: it ends when the interval is up or when the stop is
    // requested, so the waiting thread uses no processor time.
    std::mutex mutex;
    std::condition_variable_any stopOrTimeout;
    for (;;) {
        const std::uint32_t interval = m_nInterval.load();
        if (interval == 0 || m_hThread.load() != context.handle) {
            return;
        }
        {
            std::unique_lock lock(mutex);
            stopOrTimeout.wait_for(lock, token, std::chrono::milliseconds(interval),
                                   [] { return false; });
        }
        if (token.stop_requested()) {
            return;
        }
        context.callback(context.userData);
    }
}

void CWorkerThread::JoinFinished() {
    std::erase_if(m_threads,
                  [](const auto& t) { return t->finished.load(std::memory_order_acquire); });
}

}  // namespace calc
