#pragma once
// A locked folder on Windows; see locked_folder.h. The read-only attribute means nothing on a
// folder there, and a denying access list would need the security API for one test.

#include <filesystem>
#include <string>

namespace testing_limits {

class CLockedFolder {
public:
    explicit CLockedFolder(const std::filesystem::path&) {}
    const char* WhyUnsupported() const { return "Windows keeps no read-only folders"; }
    std::string Reason() const { return {}; }
};

}  // namespace testing_limits
