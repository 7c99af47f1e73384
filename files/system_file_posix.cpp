/*
 * Wraps the POSIX file calls behind plain handles, which are file descriptors, and reasons, which
 * are strerror texts. A replacement runs through CreateBeside, Write, FlushAndClose and Replace,
 * in that order; after FlushAndClose the handle is gone, whatever it returned. Reading starts with
 * OpenForReading, which sets size and handle only on success. Transfers interrupted by a signal
 * are tried again rather than reported.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "files/system_file.h"

namespace files::system {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// "/a/b" gives "/a", "b" gives "." and "/b" gives "/", which an empty substring would lose.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string CreateBeside(const std::string& target, Handle& handle, std::string& path) {
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0;; ++attempt) {
        path = target + ".tmp-" + std::to_string(names() % 1000000000);
        // 0666 under the umask, as any new file; O_EXCL so that nothing there is overwritten.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists) {
                // Set explicitly because the umask has already narrowed the mode given to open: a
                // target of 0664 under umask 022 would otherwise end up 0644.
                fchmod(fd, existing.st_mode & 07777);
            }
            handle = fd;
            return {};
        }
        // Only a name already taken is worth another try, and after 101 tries that is reported
        // too.
        if (errno != EEXIST || attempt == 100) {
            return Reason(errno);
        }
    }
}

std::string Write(Handle handle, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data: if 4 of 10 bytes go out, the next round offers the
        // other 6.
        const ssize_t wrote = write(static_cast<int>(handle), data, size);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Reason(errno);
        }
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return {};
}

std::string FlushAndClose(Handle handle) {
    const int fd = static_cast<int>(handle);
    if (fsync(fd) != 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        close(fd);
        return Reason(error);
    }
    // A close can report what a write left pending (on a network file system).
    return close(fd) == 0 ? std::string() : Reason(errno);
}

std::string Replace(const std::string& path, const std::string& target) {
    if (rename(path.c_str(), target.c_str()) != 0) {
        return Reason(errno);
    }
    // The rename itself lives in the folder: without this a crash may bring the old name back.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced by now, so a failed flush of the folder is not reported; the
    // caller would take it for a failed replacement.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}

void Close(Handle handle) {
    close(static_cast<int>(handle));
}

void Remove(const std::string& path) {
    unlink(path.c_str());
}

std::string OpenForReading(const std::string& path, Handle& handle, std::int64_t& size,
                           bool& isDirectory) {
    isDirectory = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        isDirectory = errno == EISDIR;
        return Reason(errno);
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        close(fd);
        return Reason(error);
    }
    // open with O_RDONLY can succeed on a directory, so it has to be recognised by its status.
    if (S_ISDIR(status.st_mode)) {
        close(fd);
        isDirectory = true;
        return Reason(EISDIR);
    }
    size = S_ISREG(status.st_mode) ? status.st_size : -1;
    handle = fd;
    return {};
}

Handle StandardInput() {
    return STDIN_FILENO;
}

std::int64_t UnreadBytes(Handle handle) {
    struct stat status {};
    if (fstat(static_cast<int>(handle), &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    const off_t position = lseek(static_cast<int>(handle), 0, SEEK_CUR);
    // The position can lie past the end, as after the file shrank: 100 bytes at position 120 give
    // 0, not -20, and at position 30 give 70.
    return position < 0 ? -1 : std::max<std::int64_t>(0, status.st_size - position);
}

std::string Read(Handle handle, char* data, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t count = read(static_cast<int>(handle), data, size);
        // A count below size is not yet the end of the file; callers read on until got is 0.
        if (count >= 0) {
            got = static_cast<std::size_t>(count);
            return {};
        }
        if (errno != EINTR) {
            return Reason(errno);
        }
    }
}

std::int64_t Position(Handle handle) {
    struct stat status {};
    if (fstat(static_cast<int>(handle), &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return lseek(static_cast<int>(handle), 0, SEEK_CUR);
}

std::string ReadAt(Handle handle, std::int64_t offset, char* data, std::size_t size,
                   std::size_t& got) {
    for (;;) {
        // pread leaves the handle's position alone, so threads sharing the handle do not disturb
        // each other.
        const ssize_t count = pread(static_cast<int>(handle), data, size, offset);
        if (count >= 0) {
            got = static_cast<std::size_t>(count);
            return {};
        }
        if (errno != EINTR) {
            return Reason(errno);
        }
    }
}

std::string SeekTo(Handle handle, std::int64_t offset) {
    return lseek(static_cast<int>(handle), offset, SEEK_SET) < 0 ? Reason(errno) : std::string();
}

}  // namespace files::system
