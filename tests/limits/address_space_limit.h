#pragma once
// CAddressSpaceLimit lowers the memory this process may take for the life of the object and
// restores it afterwards, so that a test can see how the program behaves when memory runs out.
// The new limit is the memory in use now plus the headroom. One version per system:
//
//   explicit CAddressSpaceLimit(std::uint64_t headroomBytes);
//   static const char* WhyUnsupported();  // nullptr when a limit can be set here; else the reason
//   bool IsActive() const;                // the limit is in force
//   std::uint64_t Bytes() const;          // the limit in force
//
// and, beside it, the memory the system counts as the process's now (its resident set):
//
//   std::uint64_t ResidentBytes();

#ifdef _WIN32
#include "limits/address_space_limit_windows.h"
#else
#include "limits/address_space_limit_posix.h"
#endif
