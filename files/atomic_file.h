#pragma once
// Writes a file so that it is either replaced whole or left as it was.
//
// The text goes to a temporary file in the target's folder (so that the final rename stays on
// one file system), is made durable, and is then renamed over the target. Until Commit has
// succeeded the target is untouched; any failure on the way (a full disk, no permission, a folder
// that is gone, a stop of the job through engine::CheckCancel) removes the temporary file when
// the CAtomicFile goes. Failures throw FileError naming the target and the system's reason;
// a stop throws engine::Cancelled. One thread at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

class CAtomicFile {
public:
    // Creates the temporary file; throws FileError when it cannot be.
    explicit CAtomicFile(std::string target);
    // Without a successful Commit: closes and removes the temporary file.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Appends text. Small pieces gather in a buffer; long texts are written in blocks with a stop
    // check between them.
    void Write(std::string_view text);
    // Writes what is buffered, flushes the file to the disk and renames it over the target.
    void Commit();
    // Commit's first part: writes what is buffered and flushes the file to the disk, leaving
    // only the rename, so that a caller may decide on it apart (a job that may still be
    // abandoned renames on its window's thread). Write may not follow.
    void MakeDurable();

    const std::string& Target() const { return m_target; }
    // The temporary file's name, for a signal handler that must remove it on its own.
    const std::string& TemporaryPath() const { return m_temporary; }

private:
    void WriteThrough(const char* data, std::size_t size);
    void Fail(const std::string& reason);
    void Discard() noexcept;

    std::string m_target;
    std::string m_temporary;
    std::intptr_t m_handle = -1;
    std::string m_buffer;
    bool m_open = false;
    bool m_durable = false;
};

}  // namespace files
