#pragma once
// The process's address-space limit (RLIMIT_AS); see address_space_limit.h.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "limits/sanitized_build.h"

namespace testing_limits {

// Bytes of address space the process has mapped now (the first field of /proc/self/statm).
inline std::uint64_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Bytes of the process's pages in memory now (the second field of /proc/self/statm).
inline std::uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

class CAddressSpaceLimit {
public:
    static const char* WhyUnsupported() { return kSanitized ? kSanitizedReason : nullptr; }

    explicit CAddressSpaceLimit(std::uint64_t headroomBytes) {
        getrlimit(RLIMIT_AS, &m_previous);
        rlimit lowered = m_previous;
        // Only the soft limit changes. Lowering the hard one too would keep an unprivileged
        // process from raising it again in the destructor.
        lowered.rlim_cur = AddressSpaceInUse() + headroomBytes;
        m_bActive = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~CAddressSpaceLimit() {
        if (m_bActive) {
            setrlimit(RLIMIT_AS, &m_previous);
        }
    }
    CAddressSpaceLimit(const CAddressSpaceLimit&) = delete;
    CAddressSpaceLimit& operator=(const CAddressSpaceLimit&) = delete;

    bool IsActive() const { return m_bActive; }
    std::uint64_t Bytes() const {
        // Asks the kernel rather than a stored copy, so it reports the old limit when lowering it
        // failed.
        rlimit now{};
        getrlimit(RLIMIT_AS, &now);
        return now.rlim_cur;
    }

private:
    rlimit m_previous{};
    bool m_bActive = false;
};

}  // namespace testing_limits
