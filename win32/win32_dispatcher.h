#pragma once
// Brings tasks posted from any thread onto the interface thread through the window's message
// queue: each Post queues the task and posts DISPATCH_MESSAGE to the target window, whose
// window procedure calls RunPending.

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

#include "calc/dispatcher.h"

namespace winui {

inline constexpr UINT DISPATCH_MESSAGE = WM_APP + 1;

class CWin32Dispatcher : public calc::IDispatcher {
public:
    // Tasks posted before the target is set wait for it. Tasks still queued when the dispatcher
    // or the window goes are dropped.
    void SetTarget(HWND window);

    // Thread-safe.
    void Post(std::function<void()> task) override;
    // On the interface thread: runs the tasks queued so far, in the order posted; returns how
    // many ran.
    int RunPending();

private:
    std::mutex m_mutex;
    HWND m_hWnd = nullptr;
    std::deque<std::function<void()>> m_tasks;
};

}  // namespace winui
