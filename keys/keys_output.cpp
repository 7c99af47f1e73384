/*
 * Each display line takes one of two routes, fixed in the constructor: into m_file when a path was
 * given, otherwise to stdout. WriteLine may be called repeatedly, then Finish once and last, since
 * it commits the file or closes stdout. Failures on either route end in Fail, which sets m_failed;
 * later WriteLine and Finish calls then return at once, and the caller learns of it through Ok().
 * WriteStandardOutput needs no object and shares the checked close.
 */
#include "keys/keys_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_error.h"

namespace tools {

namespace {

void PrintWriteError(const std::string& reason) {
    std::fprintf(stderr, "quillaro-keys: write error: %s\n", reason.c_str());
}

// A failed fstat counts as not regular, so the constructor then chooses flushing after each line.
bool IsRegularFile(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && (status.st_mode & S_IFMT) == S_IFREG;
}

// Flushes and closes standard output; false with errno's reason when anything of it failed.
bool CloseStandardOutput(std::string& reason) {
    // Cleared so that an old errno is not reported; an error flag left by an earlier write can
    // thus end as "unknown error".
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    // Saved before fclose, which may overwrite errno; a flush failure takes precedence over a
    // close failure.
    const int flushError = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (flushed && closed) {
        return true;
    }
    const int error = flushed ? errno : flushError;
    reason = error != 0 ? std::strerror(error) : "unknown error";
    return false;
}

}  // namespace

CKeysOutput::CKeysOutput(const std::string& file) {
    if (file.empty()) {
        m_flushEachLine = !IsRegularFile(stdout);
        return;
    }
    try {
        m_file.emplace(file);
    } catch (const files::FileError& error) {
        Fail(error.what());
    }
}

// The constructor may call this while m_file is still empty; the reset then does nothing.
void CKeysOutput::Fail(const std::string& reason) {
    if (!m_failed) {
        PrintWriteError(reason);
    }
    m_failed = true;
    m_file.reset();
}

void CKeysOutput::WriteLine(std::string_view text) {
    if (m_failed) {
        return;
    }
    if (m_file) {
        try {
            m_file->Write(text);
            m_file->Write("\n");
        } catch (const files::FileError& error) {
            Fail(error.what());
        }
        return;
    }
    errno = 0;
    if (!text.empty()) {  // an empty view may have no data at all
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    std::fputc('\n', stdout);
    if (m_flushEachLine) {
        std::fflush(stdout);
    }
    // The stream's error flag covers fwrite, fputc and fflush together, so their results go
    // unchecked. Without a flush per line, a failure may surface at a later line or in Finish.
    if (std::ferror(stdout)) {
        Fail(errno != 0 ? std::strerror(errno) : "unknown error");
    }
}

void CKeysOutput::Finish() {
    if (m_failed) {
        return;
    }
    if (m_file) {
        try {
            m_file->Commit();
        } catch (const files::FileError& error) {
            Fail(error.what());
        }
        return;
    }
    std::string reason;
    if (!CloseStandardOutput(reason)) {
        Fail(reason);
    }
}

// Also nullptr once Fail has dropped the file.
const std::string* CKeysOutput::TemporaryPath() const {
    return m_file ? &m_file->TemporaryPath() : nullptr;
}

bool WriteStandardOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::string reason;
    if (!CloseStandardOutput(reason)) {
        PrintWriteError(reason);
        return false;
    }
    return true;
}

}  // namespace tools
