#pragma once
// The thread pool's lock and condition variable. On Windows they are the system's slim
// reader/writer lock and condition variable: the C++ library's there are winpthreads', whose
// waits spin on a lock of their own (30000000! under Wine on all threads spent a fifth of its time
// in pthread_spin_lock, and took 9.5-11.8 s against 6.8-12.1 s with these). Elsewhere they are
// the C++ library's.

#include <condition_variable>
#include <mutex>

#ifdef _WIN32
#include "engine/base/windows_api.h"
#endif

namespace engine::natural {

#ifdef _WIN32

class PoolMutex {
public:
    PoolMutex() = default;
    PoolMutex(const PoolMutex&) = delete;
    PoolMutex& operator=(const PoolMutex&) = delete;

    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    friend class PoolCondition;
    SRWLOCK m_lock = SRWLOCK_INIT;
};

class PoolCondition {
public:
    PoolCondition() = default;
    PoolCondition(const PoolCondition&) = delete;
    PoolCondition& operator=(const PoolCondition&) = delete;

    void notify_one() { WakeConditionVariable(&m_condition); }
    void notify_all() { WakeAllConditionVariable(&m_condition); }
    template <class Predicate>
    void wait(std::unique_lock<PoolMutex>& lock, Predicate done) {
        while (!done()) {
            SleepConditionVariableSRW(&m_condition, &lock.mutex()->m_lock, INFINITE, 0);
        }
    }

private:
    CONDITION_VARIABLE m_condition = CONDITION_VARIABLE_INIT;
};

#else

using PoolMutex = std::mutex;
using PoolCondition = std::condition_variable;

#endif

}  // namespace engine::natural
