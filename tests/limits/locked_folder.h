#pragma once
// CLockedFolder makes a folder one in which no file may be made, removed or renamed for the life
// of the object, and unlocks it afterwards, so that a test can see a save refused by the system.
// Taking the write permission away is not enough for a process with every privilege (CI runs as
// root): there the folder is also made immutable, which binds root as well. One version per system:
//
//   explicit CLockedFolder(const std::filesystem::path& folder);
//   const char* WhyUnsupported() const;  // nullptr when the folder is locked; else the reason
//   std::string Reason() const;          // the system's words for a refused write, "Permission
//   denied"

#ifdef _WIN32
#include "limits/locked_folder_windows.h"
#else
#include "limits/locked_folder_posix.h"
#endif
