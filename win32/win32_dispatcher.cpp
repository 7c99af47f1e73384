/*
 * Hands queued tasks to the window's thread, with one mutex guarding both the queue and the target
 * window.
 */
#include "win32/win32_dispatcher.h"

#include <utility>

namespace winui {

void CWin32Dispatcher::SetTarget(HWND window) {
    const std::lock_guard lock(m_mutex);
    m_hWnd = window;
    // One message is enough for the whole backlog, because RunPending takes everything queued.
    if (!m_tasks.empty()) {
        PostMessageW(m_hWnd, DISPATCH_MESSAGE, 0, 0);
    }
}

void CWin32Dispatcher::Post(std::function<void()> task) {
    const std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    if (m_hWnd != nullptr) {
        PostMessageW(m_hWnd, DISPATCH_MESSAGE, 0, 0);
    }
}

int CWin32Dispatcher::RunPending() {
    std::deque<std::function<void()>> tasks;
    {
        const std::lock_guard lock(m_mutex);
        // Tasks run outside the lock, so a task may call Post itself; its new task waits for a
        // later call.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) {
        task();
    }
    return static_cast<int>(tasks.size());
}

}  // namespace winui
