#pragma once
// Lowers the process's address-space limit (RLIMIT_AS) for the life of the object and restores
// it afterwards, so that a test can see how the program behaves when memory runs out.
//
// The new limit is the address space in use now plus the headroom. Sanitizers reserve terabytes
// of shadow memory up front, under which any lower limit makes every allocation fail: Supported()
// is false in such builds, and tests skip.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace testing_limits {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Bytes of address space the process has mapped now (the first field of /proc/self/statm).
inline std::uint64_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

class CAddressSpaceLimit {
public:
    static bool Supported() { return !kSanitized; }

    explicit CAddressSpaceLimit(std::uint64_t headroomBytes) {
        getrlimit(RLIMIT_AS, &m_previous);
        rlimit lowered = m_previous;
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
        rlimit now{};
        getrlimit(RLIMIT_AS, &now);
        return now.rlim_cur;
    }

private:
    rlimit m_previous{};
    bool m_bActive = false;
};

}  // namespace testing_limits
