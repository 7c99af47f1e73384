/*
 * Takes the owner's write permission away and, for the superuser on Linux, also sets the folder's
 * immutable flag. m_error records which lock holds: EACCES for permissions alone, EPERM for the
 * flag, 0 for neither. Reason turns it into text, and the destructor reads it to know whether
 * there is a flag to clear.
 */
#pragma once
// A locked folder on POSIX systems; see locked_folder.h.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace testing_limits {

class CLockedFolder {
public:
    explicit CLockedFolder(const std::filesystem::path& folder) : m_folder(folder) {
        namespace fs = std::filesystem;
        fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
        if (geteuid() != 0) {
            m_error = EACCES;
            return;
        }
#ifdef __linux__
        if (SetImmutable(true)) {
            m_error = EPERM;
            return;
        }
#endif
        // Reached only as root, whom permission bits do not stop, when the flag could not be set
        // or the system is not Linux.
        m_why = "no way to lock a folder against the superuser here";
    }
    ~CLockedFolder() {
#ifdef __linux__
        // The flag must go first: while it is set, the permission change below is refused even to
        // root.
        if (m_error == EPERM) {
            SetImmutable(false);
        }
#endif
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    }
    CLockedFolder(const CLockedFolder&) = delete;
    CLockedFolder& operator=(const CLockedFolder&) = delete;

    const char* WhyUnsupported() const {
        return m_why;
    }
    std::string Reason() const {
        return std::strerror(m_error);
    }

private:
#ifdef __linux__
    bool SetImmutable(bool on) const {
        const int fd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // Works from the flags just read, so the folder's other attributes survive.
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }
#endif

    std::filesystem::path m_folder;
    int m_error = 0;
    const char* m_why = nullptr;
};

}  // namespace testing_limits
