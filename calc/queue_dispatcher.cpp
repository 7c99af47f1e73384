#include "calc/queue_dispatcher.h"

#include <chrono>
#include <utility>

namespace calc {

void CQueueDispatcher::Post(std::function<void()> task) {
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_cv.notify_one();
}

int CQueueDispatcher::RunPending() {
    // One task at a time, run outside the lock: a task may post again, and one that throws leaves
    // the rest queued.
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard lock(m_mutex);
            if (m_tasks.empty()) {
                return ran;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
        ++ran;
    }
}

int CQueueDispatcher::WaitAndRun(int timeoutMs) {
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [this] { return !m_tasks.empty(); });
    }
    return RunPending();
}

}  // namespace calc
