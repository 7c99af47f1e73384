// A step is a Batch on the pool's list of open batches while some of its tasks are not taken yet.
// Workers take the newest open batch's next task, so the innermost of nested steps finishes
// first. Every count is kept under one mutex: tasks are coarse (tens of microseconds at least),
// so one lock per task costs nothing measurable. A step wakes only as many idle workers as it
// has tasks for others, each by its own wake-up: busy workers look for open batches before
// they sleep. (Waking every worker through one condition variable cost a product tree fourteen
// wake-ups a step, and a signal to a condition variable that many threads wait on took up to
// 5-8 ms at a time on a loaded machine.) A worker that runs out of tasks, and a caller whose
// tasks are all taken, first watch for a while before they sleep: a transform's steps follow each
// other some tens of microseconds apart, and a 3 10^5-limb product on 15 threads spent a fifth of
// its samples in the system's wake-ups and waits between them.

#include "engine/natural/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/cancel.h"
#include "engine/base/time_slice.h"
#include "engine/natural/pool_sync.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace engine::natural {
namespace {

std::size_t HardwareThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

// The hardware's count, or QUILLARO_THREADS when that is a smaller positive number.
std::size_t DefaultThreads() {
    const std::size_t hardware = HardwareThreads();
    const char* text = std::getenv("QUILLARO_THREADS");
    if (text == nullptr) {
        return hardware;
    }
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || n == 0) {
        return hardware;
    }
    return static_cast<std::size_t>(std::min<unsigned long long>(n, hardware));
}

std::atomic<std::size_t> g_threads{0};  // 0: not set yet
std::atomic<std::size_t> g_steps{0};
std::atomic<std::size_t> g_tasks{0};

// How long a thread out of work watches for more before it sleeps: a few steps' gaps, short
// beside the milliseconds a sleeping thread's wake-up can take on a loaded machine.
constexpr auto kWatchBeforeSleep = std::chrono::microseconds(50);

// Returns once ready() or after kWatchBeforeSleep; whether ready().
template <class Ready>
bool WatchFor(Ready&& ready) {
    const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleep;
    for (;;) {
        for (int i = 0; i < 16; ++i) {
            if (ready()) {
                return true;
            }
#if defined(__x86_64__) || defined(_M_X64)
            _mm_pause();
#endif
        }
        std::this_thread::yield();  // on a loaded machine, to the threads that have work
        if (std::chrono::steady_clock::now() >= until) {
            return ready();
        }
    }
}

struct Batch {
    Batch(std::size_t count, TaskRef task)
        : count(count), task(task), callerScope(CancelScope::Current()) {}

    // A stop of the caller's, or a failed task's.
    bool StopRequested() const {
        return stop.stop_requested() || (callerScope != nullptr && callerScope->StopRequested());
    }

    const std::size_t count;
    const TaskRef task;
    const CancelScope* const callerScope;  // on the caller's stack until the batch has ended
    std::stop_source stop;                 // a failed task's request
    // Under the pool's mutex:
    std::size_t taken = 0;
    std::size_t ended = 0;
    std::atomic<bool> allDone{false};  // ended == count, for a caller watching without the lock
    std::exception_ptr failure;
    bool failureIsCancel = false;
    PoolCondition allEnded;
};

// A binary semaphore of a mutex and a condition variable. Not std::binary_semaphore: on Windows
// the C++ library builds it on atomic wait, which checks the value outside the lock it sleeps
// under, so a release between the two is lost and the worker sleeps for good. A wake-up given
// before it is taken is kept.
class Wakeup {
public:
    void Release() {
        {
            const std::lock_guard lock(m_mutex);
            m_given = true;
        }
        m_changed.notify_one();
    }
    void Acquire() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_given; });
        m_given = false;
    }

private:
    PoolMutex m_mutex;
    PoolCondition m_changed;
    bool m_given = false;
};

// A worker's wake-up. Under the pool's mutex: asleep, and next in a list of sleepers to wake.
struct Sleeper {
    Wakeup wake;
    bool asleep = false;
    Sleeper* next = nullptr;
};

struct Outcome {
    std::exception_ptr failure;
    bool isCancel = false;
};

Outcome Execute(Batch& batch, std::size_t i) {
    if (batch.StopRequested()) {
        return {};  // skipped: the caller throws once all have ended
    }
    try {
        const CancelScope scope(batch.stop.get_token(), batch.callerScope);
        batch.task(i);
        return {};
    } catch (const Cancelled&) {
        batch.stop.request_stop();
        return {std::current_exception(), true};
    } catch (...) {
        batch.stop.request_stop();
        return {std::current_exception(), false};
    }
}

#ifdef _WIN32
struct StopStartingAtExit;
#endif

class Pool {
public:
    static Pool& Instance() {
        // Never destroyed: its threads may still be waiting for work when the process ends.
        static Pool* const pool = new Pool;
        return *pool;
    }

    // Every sleeping worker wakes and looks at the new count.
    void Allow(std::size_t workers) {
        Sleeper* woken = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            m_allowed = workers;
            m_idle.clear();
            for (const auto& sleeper : m_sleepers) {
                if (sleeper->asleep) {
                    woken = Claim(*sleeper, woken);
                }
            }
        }
        WakeAll(woken);
    }

    void Run(std::size_t count, TaskRef task) {
        Batch batch(count, task);
        std::unique_lock lock(m_mutex);
        StartWorkers();
        m_open.push_back(&batch);
        m_openCount.store(m_open.size(), std::memory_order_relaxed);
        Sleeper* woken = nullptr;
        for (std::size_t others = 1; others < count && !m_idle.empty(); ++others) {
            woken = Claim(*m_idle.back(), woken);
            m_idle.pop_back();
        }
        lock.unlock();
        WakeAll(woken);
        lock.lock();
        while (batch.taken < batch.count) {
            const std::size_t i = Take(batch);
            lock.unlock();
            const Outcome outcome = Execute(batch, i);
            lock.lock();
            End(batch, outcome);
        }
        if (batch.ended < batch.count) {
            lock.unlock();
            WatchFor([&batch] { return batch.allDone.load(std::memory_order_acquire); });
            lock.lock();  // End, which may still be notifying, has let go of the batch
        }
        batch.allEnded.wait(lock, [&batch] { return batch.ended == batch.count; });
        lock.unlock();
        if (batch.failure) {
            std::rethrow_exception(batch.failure);
        }
        if (batch.StopRequested()) {
            throw Cancelled{};  // tasks may have been skipped
        }
    }

private:
#ifdef _WIN32
    friend StopStartingAtExit;

    // Under m_mutex: the starter is asked for the missing workers; the step does not wait.
    void StartWorkers() {
        if (m_workers.size() < m_allowed) {
            m_startFailed = false;  // the memory or the threads may be there again
            EnsureStarter();
            m_startWanted.notify_one();
        }
    }

    // Under Wine a thread start costs about 0.8 ms in trips to the wine server, so a first step
    // that made 14 workers itself waited 11 ms before its own tasks (2 ^ 1000000 took 47 ms on 15
    // threads, 36 ms on one). Here a thread of its own makes them, one at a time and each up and
    // running before the next, from the first step on; steps use whichever are up. (Made as the
    // process started, they cost a job that never runs a step about a millisecond under Wine.)
    // Under m_mutex.
    void EnsureStarter() {
        if (m_starter.joinable() || m_stopStarting) {
            return;
        }
        try {
            m_starter = std::thread([this] { Starter(); });
        } catch (const std::exception&) {
            // std::system_error or std::bad_alloc: the next step tries again
        }
    }

    // At exit: no thread start may be in flight when the process ends, or Wine's client reports
    // a failed message to its server. Waits for at most the start under way.
    void StopStarting() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopStarting = true;
        }
        m_startWanted.notify_one();
        if (m_starter.joinable()) {
            m_starter.join();
        }
    }

    void Starter() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_startWanted.wait(lock, [this] {
                return m_stopStarting || (m_workers.size() < m_allowed && !m_startFailed);
            });
            if (m_stopStarting) {
                return;
            }
            std::unique_ptr<Sleeper> sleeper;
            std::thread worker;
            const std::size_t index = m_workers.size();
            try {
                m_idle.reserve(index + 1);  // so that sleeping never allocates
                m_sleepers.reserve(index + 1);
                m_workers.reserve(index + 1);
                sleeper = std::make_unique<Sleeper>();
                lock.unlock();  // the steps go on meanwhile
                worker = std::thread([this, &me = *sleeper, index] { Work(me, index); });
                lock.lock();
            } catch (const std::exception&) {
                // std::system_error or std::bad_alloc: the others and the callers do the work
                // until a step asks again
                if (!lock.owns_lock()) {
                    lock.lock();
                }
                m_startFailed = true;
                continue;
            }
            m_workers.push_back(std::move(worker));
            m_sleepers.push_back(std::move(sleeper));
            m_workerUp.notify_all();
            m_workerUp.wait(lock, [this] { return m_workersUp == m_workers.size(); });
        }
    }

    // Under m_mutex, as a worker starts: once the starter has listed it, the starter may go on.
    void OnWorkerUp(std::unique_lock<PoolMutex>& lock, std::size_t index) {
        m_workerUp.wait(lock, [this, index] { return m_workers.size() > index; });
        ++m_workersUp;
        m_workerUp.notify_all();
    }
#else
    // Under m_mutex. A worker that cannot be made leaves the work to the others and the caller.
    void StartWorkers() {
        try {
            while (m_workers.size() < m_allowed) {
                m_idle.reserve(m_workers.size() + 1);  // so that sleeping never allocates
                m_sleepers.reserve(m_workers.size() + 1);
                auto sleeper = std::make_unique<Sleeper>();
                m_workers.emplace_back(
                    [this, &me = *sleeper, index = m_workers.size()] { Work(me, index); });
                m_sleepers.push_back(std::move(sleeper));
            }
        } catch (const std::system_error&) {
        }
    }

    static void OnWorkerUp(std::unique_lock<PoolMutex>&, std::size_t) {}
#endif

    // Under m_mutex: takes a sleeping worker to wake, into the list that starts at woken.
    static Sleeper* Claim(Sleeper& sleeper, Sleeper* woken) {
        sleeper.asleep = false;
        sleeper.next = woken;
        return &sleeper;
    }

    // Outside m_mutex, so that a woken worker finds it free.
    static void WakeAll(Sleeper* woken) {
        while (woken != nullptr) {
            Sleeper& sleeper = *woken;
            woken = sleeper.next;  // before the release: the worker may sleep again at once
            sleeper.wake.Release();
        }
    }

    // Under m_mutex, for a batch with a task left.
    std::size_t Take(Batch& batch) {
        assert(batch.taken < batch.count);
        const std::size_t i = batch.taken++;
        if (batch.taken == batch.count) {
            m_open.erase(std::find(m_open.begin(), m_open.end(), &batch));
            m_openCount.store(m_open.size(), std::memory_order_relaxed);
        }
        return i;
    }

    // Under m_mutex. Once the last task has ended the caller may return and the batch go.
    void End(Batch& batch, const Outcome& outcome) {
        assert(batch.ended < batch.taken);  // only a taken task ends, and once
        if (outcome.failure && (!batch.failure || (batch.failureIsCancel && !outcome.isCancel))) {
            batch.failure = outcome.failure;
            batch.failureIsCancel = outcome.isCancel;
        }
        if (++batch.ended == batch.count) {
            batch.allDone.store(true, std::memory_order_release);
            batch.allEnded.notify_all();
        }
    }

    // A worker above the allowed count sleeps until the count changes; one with nothing to take
    // is idle until a step claims it, after watching for one a while.
    void Work(Sleeper& me, std::size_t index) {
        PreferShortTimeSlices();  // so that a step's wake-up reaches it at once on a busy machine
        std::unique_lock lock(m_mutex);
        OnWorkerUp(lock, index);
        bool watched = false;
        for (;;) {
            if (index < m_allowed && m_open.empty() && !watched) {
                lock.unlock();
                WatchFor([this] { return m_openCount.load(std::memory_order_relaxed) != 0; });
                lock.lock();
                watched = true;
                continue;
            }
            if (index >= m_allowed || m_open.empty()) {
                me.asleep = true;
                if (index < m_allowed) {
                    // Each worker is idle at most once: within StartWorkers' reservation.
                    assert(m_idle.size() < m_workers.size() && m_idle.size() < m_idle.capacity());
                    m_idle.push_back(&me);
                }
                lock.unlock();
                me.wake.Acquire();
                lock.lock();
                watched = false;
                continue;
            }
            watched = false;
            Batch& batch = *m_open.back();
            const std::size_t i = Take(batch);
            lock.unlock();
            const Outcome outcome = Execute(batch, i);
            lock.lock();
            End(batch, outcome);
        }
    }

    PoolMutex m_mutex;
    std::vector<Batch*> m_open;  // newest last
    std::atomic<std::size_t> m_openCount{
        0};                              // m_open.size(), for workers watching without the lock
    std::vector<std::thread> m_workers;  // never joined, as the pool is never destroyed
    std::vector<std::unique_ptr<Sleeper>> m_sleepers;  // one a worker
    std::vector<Sleeper*> m_idle;                      // allowed workers asleep, unclaimed
    std::size_t m_allowed = ThreadCount() - 1;
#ifdef _WIN32
    std::thread m_starter;
    PoolCondition m_startWanted;  // more workers allowed than made, or the process ends
    PoolCondition m_workerUp;     // a worker listed, or up
    std::size_t m_workersUp = 0;
    bool m_stopStarting = false;
    bool m_startFailed = false;  // until a step asks again
#endif
};

#ifdef _WIN32
// Lets no start be in flight as the process ends.
struct StopStartingAtExit {
    ~StopStartingAtExit() { Pool::Instance().StopStarting(); }
} g_stopStartingAtExit;
#endif

}  // namespace

std::size_t ThreadCount() {
    std::size_t count = g_threads.load(std::memory_order_relaxed);
    if (count == 0) {
        count = DefaultThreads();
        g_threads.store(count, std::memory_order_relaxed);
    }
    assert(count >= 1);
    return count;
}

void SetThreadCount(std::size_t count) {
    g_threads = count == 0 ? DefaultThreads() : std::min(count, HardwareThreads());
    Pool::Instance().Allow(g_threads - 1);
}

std::size_t RangeCount(std::size_t total, std::size_t grain) {
    const std::size_t most = total / std::max<std::size_t>(grain, 1);
    return std::clamp<std::size_t>(most, 1, 4 * ThreadCount());
}

void RunParallel(std::size_t count, TaskRef task) {
    if (count <= 1 || ThreadCount() <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    g_steps.fetch_add(1, std::memory_order_relaxed);
    g_tasks.fetch_add(count, std::memory_order_relaxed);
    Pool::Instance().Run(count, task);
}

PoolSteps PoolStepsSoFar() {
    return {g_steps.load(std::memory_order_relaxed), g_tasks.load(std::memory_order_relaxed)};
}

}  // namespace engine::natural
