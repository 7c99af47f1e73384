#pragma once
// The few system calls that files need, one file per system: system_file_posix.cpp and
// system_file_windows.cpp. Paths are UTF-8. Every call that can fail returns the system's reason
// as text, empty on success; none throws but std::bad_alloc.

#include <cstddef>
#include <cstdint>
#include <string>

namespace files::system {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// A new file beside target (in its folder, with a name no other file has), open for writing;
// path receives its name. When target exists, the new file takes its permissions.
std::string CreateBeside(const std::string& target, Handle& handle, std::string& path);
std::string Write(Handle handle, const char* data, std::size_t size);
// Makes what was written durable (fsync), then closes the handle.
std::string FlushAndClose(Handle handle);
// Replaces target by path in one step, and makes the rename durable where the system can.
std::string Replace(const std::string& path, const std::string& target);
// Best effort, for clean-up: closes, removes.
void Close(Handle handle);
void Remove(const std::string& path);

// Opens a file for reading. A directory is refused with isDirectory set. size receives the
// file's size, or -1 when it has none (a pipe, a terminal).
std::string OpenForReading(const std::string& path, Handle& handle, std::int64_t& size,
                           bool& isDirectory);
// The process's standard input, as it was handed over (no text-mode translation).
Handle StandardInput();
// The bytes from the handle's position to the end of a regular file; -1 for anything else.
std::int64_t UnreadBytes(Handle handle);
// Reads up to size bytes; got is 0 at the end of the file.
std::string Read(Handle handle, char* data, std::size_t size, std::size_t& got);
// The handle's position in a regular file; -1 for anything else.
std::int64_t Position(Handle handle);
// Reads up to size bytes at offset of a regular file, from any thread at once; got is 0 at the
// end. The handle's position is left to SeekTo.
std::string ReadAt(Handle handle, std::int64_t offset, char* data, std::size_t size,
                   std::size_t& got);
std::string SeekTo(Handle handle, std::int64_t offset);

}  // namespace files::system
