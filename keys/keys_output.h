#pragma once
// Where quillaro-keys writes its displays: standard output, or a file that is replaced whole once
// everything is written (files/atomic_file.h). A failed write or close prints
// "quillaro-keys: write error: REASON" once; the caller then exits with EXIT_WRITE_ERROR.

#include <optional>
#include <string>
#include <string_view>

#include "files/atomic_file.h"

namespace tools {

class CKeysOutput {
public:
    // file empty: standard output. Otherwise makes the file's temporary file, or prints the
    // write error (Ok() is then false).
    explicit CKeysOutput(const std::string& file);

    // A display and its line end; lines to a pipe or a terminal are flushed at once, so that a
    // program at the other end gets each answer as it comes.
    void WriteLine(std::string_view text);
    // Writes everything out and closes standard output, or puts the file in place.
    void Finish();
    // Without Finish, the file stays as it was.
    bool Ok() const { return !m_failed; }

    // The temporary file, which an interrupt must remove; nullptr for standard output.
    const std::string* TemporaryPath() const;

private:
    void Fail(const std::string& reason);

    std::optional<files::CAtomicFile> m_file;
    bool m_flushEachLine = false;
    bool m_failed = false;
};

// Prints text on standard output for --help and --version, and reports a failure as above.
bool WriteStandardOutput(std::string_view text);

}  // namespace tools
