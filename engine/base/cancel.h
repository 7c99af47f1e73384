#pragma once
// Cooperative cancellation of long computations.
//
// A job runner installs a stop token for the current thread with CancelScope; every long loop of
// the engine calls CheckCancel() at a grain of about a millisecond of work. When a stop has been
// requested of any of the thread's scopes, CheckCancel throws Cancelled, and the computation
// unwinds, freeing what it allocated. Without an installed token CheckCancel never throws.

#include <cstdint>
#include <stop_token>

namespace engine {

struct Cancelled {};

// Throws Cancelled when a stop has been requested of the current thread's scopes.
void CheckCancel();

// True when a stop has been requested of the current thread's scopes (no throw).
bool CancelRequested();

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

// Installs a stop token for the current thread for the lifetime of the scope. Scopes nest, and a
// stop of an outer one is seen inside an inner one.
class CancelScope {
public:
    // Inside the current thread's scope.
    explicit CancelScope(std::stop_token token);
    // Inside `outer` (nullptr: none), which may be another thread's and must outlive this scope:
    // so the threads that help with a computation see its stop without a callback on its token
    // (whose registration makes a system semaphore with the C++ library of the Windows build).
    CancelScope(std::stop_token token, const CancelScope* outer);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

    // The current thread's innermost scope, or nullptr.
    static const CancelScope* Current();
    // True when a stop has been requested of this scope or one it is inside.
    bool StopRequested() const;

private:
    std::stop_token m_token;
    const CancelScope* m_pOuter;
    const CancelScope* m_pRestored;  // the thread's scope before this one
};

}  // namespace engine
