#include "keys/line_reader.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/base/memory.h"
#include "engine/natural/big_buffer.h"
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

// Reads what the buffer has room for, at most kMaxRead, or the line so far when the input's size is
// known; a buffer that the line fills grows. False at the end or on an error.
bool CLineReader::Fill() {
    if (m_begin > 0 && m_begin >= m_buffer.size() - m_begin) {
        m_buffer.erase(0, m_begin);
        m_begin = 0;
        m_faulted = 0;
    }
    const std::size_t size = m_buffer.size();
    if (m_buffer.capacity() - size < kBlock) {
        Grow(size);
    }
    const std::size_t most = m_unread >= 0 ? std::max(kMaxRead, size - m_begin) : kMaxRead;
    const std::size_t room = std::min(m_buffer.capacity() - size, most);
    FaultAhead(size + room);
    m_buffer.resize(size + room);
    std::size_t got = 0;
    m_error = m_source(m_buffer.data() + size, room, got);
    got = m_error.empty() ? std::min(got, room) : 0;
    m_buffer.resize(size + got);
    if (m_unread >= 0) {
        m_unread = std::max<std::int64_t>(0, m_unread - static_cast<std::int64_t>(got));
    }
    return m_error.empty() && got > 0;
}

// Room for a line longer than size: half as much again; while the input's size is known and not
// reached, four times as much (fewer copies of the line) but not past the input's end, and for a
// line of kMaxRead or more the input's end at once where that fits: the pages past what is read
// and faulted in ahead are never touched, and the line is not copied again. An input longer than
// it said grows by halves again.
void CLineReader::Grow(std::size_t size) {
    std::size_t capacity = std::max(size + kBlock, size + size / 2);
    if (m_unread > 0) {
        const std::size_t end = size + static_cast<std::size_t>(m_unread) + 1;
        const std::size_t quadrupled = std::min(4 * size, end);
        if (size >= kMaxRead && engine::HasRoomForDigits(static_cast<double>(end))) {
            capacity = end;
        } else if (engine::HasRoomForDigits(static_cast<double>(quadrupled))) {
            capacity = std::max(size + kBlock, quadrupled);
        }
    }
    // A line's digits take a few bytes each once typed and computed with: a line far beyond the
    // memory at hand is refused before the system is asked for it.
    if (!engine::HasRoomForDigits(static_cast<double>(capacity))) {
        throw std::bad_alloc();
    }
    std::string grown;
    grown.reserve(capacity);
    // Fewer page faults while a long line comes in.
    engine::AdviseHugePages(grown.data(), grown.capacity());
    engine::natural::PrefaultInParallel(grown.data(), size);
    grown.append(m_buffer);
    m_buffer = std::move(grown);
    m_faulted = size;
}

// Before a read up to `until`: when the input's size is known, the pages ahead that it will fill
// are faulted in on all threads, as far again as the line is long so far (so what is faulted in
// and not read is at most the line again).
void CLineReader::FaultAhead(std::size_t until) {
    if (m_unread < 0 || until <= m_faulted) {
        return;
    }
    const std::size_t size = m_buffer.size();
    const std::size_t ahead = std::min(
        {m_buffer.capacity() - size, static_cast<std::size_t>(m_unread), std::max(size, kMaxRead)});
    if (size + ahead > m_faulted) {
        const std::size_t from = std::max(m_faulted, size);
        engine::natural::PrefaultInParallel(m_buffer.data() + from, size + ahead - from);
        m_faulted = size + ahead;
    }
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
        m_faulted = 0;
    } else {
        line.assign(m_buffer, m_begin, end - m_begin);
        m_begin = next;
    }
}

}  // namespace tools
