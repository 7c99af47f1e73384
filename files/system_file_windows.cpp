/*
 * Works on files through Win32 handles passed around as opaque Handle values; a returned string is
 * the reason of a failure, and an empty one means success. A file is replaced in steps:
 * CreateBeside opens a new file next to the target, Write fills it, FlushAndClose ends it, and
 * Replace renames it over the target, which keeps its old content until then. Reading starts from
 * OpenForReading or StandardInput and goes on with Read at the current position or ReadAt at a
 * given one.
 */
#include <windows.h>

#include <random>

#include "files/system_file.h"

namespace files::system {

namespace {

std::string Reason(DWORD error) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in text, hence the
    // cast; the message is copied before LocalFree releases it. A code without a system message
    // becomes "error " and its number.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
    LocalFree(text);
    // Trims the usual ending of such messages: "Access is denied.\r\n" becomes "Access is denied".
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                               reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason;
}

// Must run right after the failed call, since another API call in between can overwrite the
// thread's last error.
std::string LastReason() {
    return Reason(GetLastError());
}

std::wstring Wide(const std::string& path) {
    // The first call only measures. With an explicit size no terminator is counted, so wide gets
    // exactly the converted length; an empty path gives an empty string.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                        length);
    return wide;
}

HANDLE AsHandle(Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// At most this much per WriteFile and ReadFile call, whose counts are 32 bits.
constexpr std::size_t kMaxCall = std::size_t{1} << 30;

}  // namespace

std::string CreateBeside(const std::string& target, Handle& handle, std::string& path) {
    const DWORD existing = GetFileAttributesW(Wide(target).c_str());
    // A renamed file brings its own attributes along, so the target's hidden and system bits are
    // given to the new file; a missing target adds none.
    const DWORD attributes = existing != INVALID_FILE_ATTRIBUTES
                                 ? existing & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)
                                 : 0;
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0;; ++attempt) {
        path = target + ".tmp-" + std::to_string(names() % 1000000000);
        // CREATE_NEW fails when the name exists, so checking and creating are one step and no
        // existing file is overwritten.
        const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle = reinterpret_cast<Handle>(file);
            return {};
        }
        const DWORD error = GetLastError();
        // Only a taken name is worth another try; any other error, or the 101st taken name, ends
        // the loop.
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100) {
            return Reason(error);
        }
    }
}

std::string Write(Handle handle, const char* data, std::size_t size) {
    while (size > 0) {
        DWORD wrote = 0;
        // 3 GiB takes at least three rounds. Advancing by wrote also covers a call that writes
        // less than asked.
        const auto count = static_cast<DWORD>(size < kMaxCall ? size : kMaxCall);
        if (!WriteFile(AsHandle(handle), data, count, &wrote, nullptr)) {
            return LastReason();
        }
        data += wrote;
        size -= wrote;
    }
    return {};
}

std::string FlushAndClose(Handle handle) {
    if (!FlushFileBuffers(AsHandle(handle))) {
        // Saved before CloseHandle, which may change the last error. The handle is closed on this
        // path too, so the caller must not close it again.
        const DWORD error = GetLastError();
        CloseHandle(AsHandle(handle));
        return Reason(error);
    }
    return CloseHandle(AsHandle(handle)) ? std::string() : LastReason();
}

std::string Replace(const std::string& path, const std::string& target) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so path has to be on the
    // target's volume, as a file from CreateBeside is.
    if (!MoveFileExW(Wide(path).c_str(), Wide(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return LastReason();
    }
    return {};
}

void Close(Handle handle) {
    CloseHandle(AsHandle(handle));
}

void Remove(const std::string& path) {
    DeleteFileW(Wide(path).c_str());
}

std::string OpenForReading(const std::string& path, Handle& handle, std::int64_t& size,
                           bool& isDirectory) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    isDirectory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Opening a directory this way would fail with a less telling access error, so it is
    // recognised first.
    if (isDirectory) {
        return Reason(ERROR_DIRECTORY);
    }
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastReason();
    }
    LARGE_INTEGER fileSize{};
    // Only a disk file has a size to ask for; for a pipe or a console -1 stands for unknown.
    size = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &fileSize) ? fileSize.QuadPart
                                                                                 : -1;
    handle = reinterpret_cast<Handle>(file);
    return {};
}

Handle StandardInput() {
    return reinterpret_cast<Handle>(GetStdHandle(STD_INPUT_HANDLE));
}

std::int64_t UnreadBytes(Handle handle) {
    LARGE_INTEGER size{};
    LARGE_INTEGER position{};
    // Moving by zero from the current position just reports it. Size 100 at position 30 gives 70,
    // and a position past the end gives 0.
    if (GetFileType(AsHandle(handle)) != FILE_TYPE_DISK ||
        !GetFileSizeEx(AsHandle(handle), &size) ||
        !SetFilePointerEx(AsHandle(handle), LARGE_INTEGER{}, &position, FILE_CURRENT)) {
        return -1;
    }
    return size.QuadPart > position.QuadPart ? size.QuadPart - position.QuadPart : 0;
}

std::string Read(Handle handle, char* data, std::size_t size, std::size_t& got) {
    DWORD count = 0;
    // One call reads at most 1 GiB and may deliver less than asked, so a short count is not the
    // end; got of 0 is.
    if (!ReadFile(AsHandle(handle), data, static_cast<DWORD>(size < kMaxCall ? size : kMaxCall),
                  &count, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE) {  // the writer of a pipe closed it: the end
            got = 0;
            return {};
        }
        return Reason(error);
    }
    got = count;
    return {};
}

std::int64_t Position(Handle handle) {
    LARGE_INTEGER position{};
    if (GetFileType(AsHandle(handle)) != FILE_TYPE_DISK ||
        !SetFilePointerEx(AsHandle(handle), LARGE_INTEGER{}, &position, FILE_CURRENT)) {
        return -1;
    }
    return position.QuadPart;
}

std::string ReadAt(Handle handle, std::int64_t offset, char* data, std::size_t size,
                   std::size_t& got) {
    OVERLAPPED at{};
    // The offset is split into 32-bit halves: 5 GiB becomes OffsetHigh 1 and Offset 1073741824. On
    // a handle opened for synchronous use the read also moves the file position, so a following
    // Read continues after this block.
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD count = 0;
    if (!ReadFile(AsHandle(handle), data, static_cast<DWORD>(size < kMaxCall ? size : kMaxCall),
                  &count, &at)) {
        const DWORD error = GetLastError();
        // With an explicit offset, a start at the end of the file is reported as an error; it is
        // turned into the same empty result that Read gives.
        if (error == ERROR_HANDLE_EOF) {
            got = 0;
            return {};
        }
        return Reason(error);
    }
    got = count;
    return {};
}

std::string SeekTo(Handle handle, std::int64_t offset) {
    LARGE_INTEGER to{};
    to.QuadPart = offset;
    return SetFilePointerEx(AsHandle(handle), to, nullptr, FILE_BEGIN) ? std::string()
                                                                       : LastReason();
}

}  // namespace files::system
