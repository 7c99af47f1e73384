#pragma once
// A file that could not be read or written: which file, and the system's reason.

#include <stdexcept>
#include <string>

namespace files {

class FileError : public std::runtime_error {
public:
    FileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason),
          m_path(std::move(path)),
          m_reason(std::move(reason)) {}

    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

}  // namespace files
