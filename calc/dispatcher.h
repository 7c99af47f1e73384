#pragma once
// How a job's result gets back to the interface thread.
//
// The worker thread never touches the view or the controller; it posts a task here, and the
// interface thread runs it. Qt: a queued invocation on the application object. Headless: a queue
// that the driver drains (calc/queue_dispatcher.h).

#include <functional>

namespace calc {

class IDispatcher {
public:
    virtual ~IDispatcher() = default;
    // Thread-safe; the task runs later on the interface thread, in the order posted.
    virtual void Post(std::function<void()> task) = 0;
};

}  // namespace calc
