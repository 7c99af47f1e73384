#pragma once
// The process memory limit of a job object the process is put in; see address_space_limit.h.
// A process cannot leave a job, so the destructor lifts the job's limit instead.

#include <windows.h>

// After windows.h, which it needs.
#include <psapi.h>

#include <cstdint>

#include "limits/sanitized_build.h"

namespace testing_limits {

inline bool SetProcessMemoryLimit(HANDLE job, std::uint64_t bytes) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    if (bytes != 0) {
        info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = static_cast<SIZE_T>(bytes);
    }
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info) != 0;
}

// The job's process memory limit, 0 when it has none.
inline std::uint64_t ProcessMemoryLimit(HANDLE job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    if (!QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info,
                                   nullptr) ||
        (info.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) == 0) {
        return 0;
    }
    return info.ProcessMemoryLimit;
}

// Whether a job keeps the memory limit it is given (Wine's jobs neither store nor enforce one).
inline bool JobsKeepMemoryLimits() {
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        return false;
    }
    constexpr std::uint64_t kProbe = std::uint64_t{1} << 30;
    const bool kept = SetProcessMemoryLimit(job, kProbe) && ProcessMemoryLimit(job) == kProbe;
    CloseHandle(job);
    return kept;
}

// Bytes the process has committed now: what a job's process memory limit counts.
inline std::uint64_t CommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// Bytes of the process's pages in memory now: its working set.
inline std::uint64_t ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

class CAddressSpaceLimit {
public:
    static const char* WhyUnsupported() {
        if (kSanitized) {
            return kSanitizedReason;
        }
        if (!JobsKeepMemoryLimits()) {
            return "this system's job objects do not keep memory limits (Wine neither stores nor "
                   "enforces them)";
        }
        return nullptr;
    }

    explicit CAddressSpaceLimit(std::uint64_t headroomBytes)
        : m_job(CreateJobObjectW(nullptr, nullptr)) {
        m_bActive = m_job != nullptr &&
                    SetProcessMemoryLimit(m_job, CommittedBytes() + headroomBytes) &&
                    AssignProcessToJobObject(m_job, GetCurrentProcess());
    }
    ~CAddressSpaceLimit() {
        if (m_job != nullptr) {
            SetProcessMemoryLimit(m_job, 0);
            CloseHandle(m_job);
        }
    }
    CAddressSpaceLimit(const CAddressSpaceLimit&) = delete;
    CAddressSpaceLimit& operator=(const CAddressSpaceLimit&) = delete;

    bool IsActive() const { return m_bActive; }
    std::uint64_t Bytes() const { return ProcessMemoryLimit(m_job); }

private:
    HANDLE m_job;
    bool m_bActive = false;
};

}  // namespace testing_limits
