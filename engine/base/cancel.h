#pragma once
// Cooperative cancellation of long computations.
//
// A job runner installs a stop token for the current thread with CancelScope; every long loop of
// the engine calls CheckCancel() at a grain of about a millisecond of work. When a stop has been
// requested, CheckCancel throws Cancelled, and the computation unwinds, freeing what it allocated.
// Without an installed token CheckCancel never throws.

#include <cstdint>
#include <stop_token>

namespace engine {

struct Cancelled {};

// Throws Cancelled when the current thread's stop token has been asked to stop.
void CheckCancel();

// True when the current thread's stop token has been asked to stop (no throw).
bool CancelRequested();

// The current thread's stop token (one that never stops when none is installed), for handing on
// to the threads that help with a computation.
std::stop_token CurrentStopToken();

// For linear passes over a number's digits: checks once every kCancelStride steps of the loop
// counter, about a millisecond of such work; a pass shorter than that never checks.
inline constexpr std::int64_t kCancelStride = std::int64_t{1} << 20;
inline void CheckCancelAt(std::int64_t step) {
    if ((step & (kCancelStride - 1)) == kCancelStride - 1) {
        CheckCancel();
    }
}

// For passes too tight for CheckCancelAt's test at every step, which run in blocks: the end of
// the block that starts at begin (kCancelStride steps, or fewer up to end), after a stop check
// for every block but the first.
inline std::int64_t CancelBlockEnd(std::int64_t begin, std::int64_t end) {
    if (begin > 0) {
        CheckCancel();
    }
    return end - begin > kCancelStride ? begin + kCancelStride : end;
}

// Installs a stop token for the current thread for the lifetime of the scope; scopes nest.
class CancelScope {
public:
    explicit CancelScope(std::stop_token token);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    std::stop_token m_token;
    const std::stop_token* m_pPrevious;
};

}  // namespace engine
