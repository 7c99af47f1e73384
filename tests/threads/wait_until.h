#pragma once
// Polls a condition that another thread makes true. The deadline only keeps a broken build from
// hanging the suite; no test depends on how soon the condition holds.

#include <chrono>
#include <thread>

namespace calc::test {

template <typename Condition>
bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace calc::test
