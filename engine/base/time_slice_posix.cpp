#include "engine/base/time_slice.h"

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace engine {

#if defined(__linux__)

namespace {

// The kernel's struct sched_attr (the C library has no wrapper).
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;  // for the usual policy, the slice asked for (Linux 6.12 on)
    std::uint64_t deadline;
    std::uint64_t period;
    std::uint32_t utilMin;
    std::uint32_t utilMax;
};

// The shortest slice the kernel grants.
constexpr std::uint64_t kSliceNs = 100'000;

thread_local bool t_asked = false;

}  // namespace

// Keeps the thread's policy and niceness. Older kernels refuse the slice or ignore it.
void PreferShortTimeSlices() {
    if (t_asked) {
        return;
    }
    t_asked = true;
    SchedAttr attr{};
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0 || attr.policy != 0) {
        return;  // not the usual policy: a real-time or idle thread keeps what it has
    }
    attr.size = sizeof attr;
    attr.runtime = kSliceNs;
    (void)syscall(SYS_sched_setattr, 0, &attr, 0);
}

#else

void PreferShortTimeSlices() {}

#endif

}  // namespace engine
