#pragma once
// A gate that threads wait at until another thread opens it, for good. It is a mutex and a
// condition variable, not std::atomic<bool>::wait: the Windows build's C++ library checks the
// value outside the lock it sleeps under, so a notify between the two is lost and the waiter
// sleeps for good (a run of the Windows suite hung on it).

#include <condition_variable>
#include <mutex>

namespace calc::test {

class OpenGate {
public:
    void Open() {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

}  // namespace calc::test
