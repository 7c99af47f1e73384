#pragma once
// The input of quillaro-keys --batch, one line at a time, in memory bounded by the line it is on:
// the line, plus at most one read block behind it, plus what growing a long line's buffer leaves
// spare. Never the whole input. A line is handed out without copying the longer of it and what
// was read behind it.

#include <cstddef>
#include <functional>
#include <string>

namespace tools {

class CLineReader {
public:
    // Reads up to size bytes into data and sets got (0 at the end); returns the system's reason
    // on failure, empty on success.
    using Source = std::function<std::string(char* data, std::size_t size, std::size_t& got)>;

    explicit CLineReader(Source source) : m_source(std::move(source)) {}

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
    void Take(std::size_t end, std::size_t next, std::string& line);

    Source m_source;
    std::string m_buffer;     // [m_begin, m_buffer.size()) is read and not handed out
    std::size_t m_begin = 0;  // where the next line begins
    std::string m_error;
    bool m_ended = false;
};

}  // namespace tools
