#pragma once
// The input of quillaro-keys --batch, one line at a time, in memory bounded by the line it is on:
// the line, plus at most one read behind it (kMaxRead, or as long as the line so far when the
// input's size is known), plus what growing a long line's buffer leaves spare (at most the line
// again, within the input's size). Never the whole input. A line is handed out without copying
// the longer of it and what was read behind it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tools {

class CLineReader {
public:
    // Reads up to size bytes into data and sets got (0 at the end); returns the system's reason
    // on failure, empty on success.
    using Source = std::function<std::string(char* data, std::size_t size, std::size_t& got)>;

    // inputBytes: the input's size when it is known (a regular file), else -1. A long line's
    // buffer then grows in fewer steps, never past the input's end, and is faulted in ahead of
    // the reads on all threads; and a read asks for as much as the line so far, which the source
    // may read on all threads (keys/file_source.h).
    explicit CLineReader(Source source, std::int64_t inputBytes = -1)
        : m_source(std::move(source)), m_unread(inputBytes) {}

    enum Status { LINE, END, READ_ERROR };
    // The next line without its line feed. READ_ERROR: Error() says why; nothing more is read.
    // Throws std::bad_alloc when a line does not fit in memory, or could not be computed with
    // (engine::HasRoomForDigits).
    Status Next(std::string& line);
    const std::string& Error() const { return m_error; }

    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    static constexpr std::size_t kMaxRead = std::size_t{1} << 20;

private:
    bool Fill();
    void Grow(std::size_t size);
    void FaultAhead(std::size_t until);
    void Take(std::size_t end, std::size_t next, std::string& line);

    Source m_source;
    std::string m_buffer;       // [m_begin, m_buffer.size()) is read and not handed out
    std::size_t m_begin = 0;    // where the next line begins
    std::int64_t m_unread;      // bytes of the input not read yet, -1 when unknown
    std::size_t m_faulted = 0;  // m_buffer's bytes below this are faulted in
    std::string m_error;
    bool m_ended = false;
};

}  // namespace tools
