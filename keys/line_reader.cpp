#include "keys/line_reader.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/base/memory.h"
#include "engine/size_guard.h"

namespace tools {

CLineReader::Status CLineReader::Next(std::string& line) {
    // Counted from the line's start, which Fill may move to the buffer's front.
    std::size_t scanned = 0;
    for (;;) {
        const std::size_t feed = m_buffer.find('\n', m_begin + scanned);
        if (feed != std::string::npos) {
            Take(feed, feed + 1, line);
            return LINE;
        }
        scanned = m_buffer.size() - m_begin;
        if (!m_ended && !Fill()) {
            m_ended = true;
        }
        if (m_ended) {
            if (!m_error.empty()) {
                return READ_ERROR;
            }
            if (m_begin == m_buffer.size()) {
                return END;
            }
            Take(m_buffer.size(), m_buffer.size(), line);
            return LINE;
        }
    }
}

// Reads what the buffer has room for, at most kMaxRead; a buffer that the line fills grows by
// half. False at the end or on an error.
bool CLineReader::Fill() {
    if (m_begin > 0 && m_begin >= m_buffer.size() - m_begin) {
        m_buffer.erase(0, m_begin);
        m_begin = 0;
    }
    const std::size_t size = m_buffer.size();
    if (m_buffer.capacity() - size < kBlock) {
        const std::size_t capacity = std::max(size + kBlock, size + size / 2);
        // A line's digits take a few bytes each once typed and computed with: a line far beyond
        // the memory at hand is refused before the system is asked for it.
        if (!engine::HasRoomForDigits(static_cast<double>(capacity))) {
            throw std::bad_alloc();
        }
        m_buffer.reserve(capacity);
        // Fewer page faults while a long line comes in.
        engine::AdviseHugePages(m_buffer.data(), m_buffer.capacity());
    }
    const std::size_t room = std::min(m_buffer.capacity() - size, kMaxRead);
    m_buffer.resize(size + room);
    std::size_t got = 0;
    m_error = m_source(m_buffer.data() + size, room, got);
    m_buffer.resize(size + (m_error.empty() ? std::min(got, room) : 0));
    return m_error.empty() && got > 0;
}

// The line is [m_begin, end); what follows next begins at next.
void CLineReader::Take(std::size_t end, std::size_t next, std::string& line) {
    if (end - m_begin > m_buffer.size() - next) {
        std::string rest = m_buffer.substr(next);
        m_buffer.resize(end);
        m_buffer.erase(0, m_begin);
        line = std::move(m_buffer);
        m_buffer = std::move(rest);
        m_begin = 0;
    } else {
        line.assign(m_buffer, m_begin, end - m_begin);
        m_begin = next;
    }
}

}  // namespace tools
