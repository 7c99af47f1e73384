/*
 * Reports the smallest of total physical memory and the memory limits of the process's job, or
 * UINT64_MAX when neither query yields a figure.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "engine/size_guard.h"

namespace engine {

std::uint64_t AvailableMemoryBytes() {
    std::uint64_t available = UINT64_MAX;
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is set first.
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status) && status.ullTotalPhys > 0) {
        available = status.ullTotalPhys;
    }
    // The job the process runs in, if any (a null handle names it).
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                  nullptr)) {
        const DWORD flags = job.BasicLimitInformation.LimitFlags;
        // A limit field counts only when its flag is set; an unset one may hold 0, which would
        // pull the minimum down to nothing.
        if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) != 0) {
            available = std::min<std::uint64_t>(available, job.ProcessMemoryLimit);
        }
        if ((flags & JOB_OBJECT_LIMIT_JOB_MEMORY) != 0) {
            available = std::min<std::uint64_t>(available, job.JobMemoryLimit);
        }
    }
    return available;
}

}  // namespace engine
