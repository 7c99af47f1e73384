#pragma once
// The next bytes of quillaro-keys' input, as files::system::Read hands them out. From a regular
// file, a long read is cut into pieces read at their offsets on all threads: one thread copies
// from the system's cache at a few GB/s, a fraction of what the cores do together.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/system_file.h"

namespace tools {

class CFileSource {
public:
    explicit CFileSource(files::system::Handle handle)
        : m_handle(handle), m_position(files::system::Position(handle)) {}

    // Reads up to size bytes into data; got is 0 at the end. Returns the system's reason on
    // failure, empty on success. The handle's position follows what was read.
    std::string operator()(char* data, std::size_t size, std::size_t& got);

    // Reads from this size on are cut into pieces of at least half of it.
    static constexpr std::size_t kParallelBytes = std::size_t{2} << 20;

private:
    files::system::Handle m_handle;
    std::int64_t m_position;  // -1 when the input is no regular file
};

}  // namespace tools
