#pragma once
// A dispatcher for programs without an event loop: tasks queue up until the interface thread
// drains them.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "calc/dispatcher.h"

namespace calc {

class CQueueDispatcher : public IDispatcher {
public:
    void Post(std::function<void()> task) override;
    // Runs every queued task; returns how many ran.
    int RunPending();
    // Waits until at least one task is queued or the timeout (milliseconds) passes, then runs
    // every queued task; returns how many ran.
    int WaitAndRun(int timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_tasks;
};

}  // namespace calc
