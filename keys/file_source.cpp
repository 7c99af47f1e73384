/*
 * Fills the caller's buffer with the input's next bytes in one of two ways. Short reads, and
 * inputs without a position, go through one plain read; long reads are split into ranges that are
 * filled concurrently and then joined. After a successful call m_position and the handle agree, so
 * calls of both kinds can follow each other.
 */
#include "keys/file_source.h"

#include <mutex>
#include <vector>

#include "engine/natural/thread_pool.h"

namespace tools {

std::string CFileSource::operator()(char* data, std::size_t size, std::size_t& got) {
    if (m_position < 0 || size < kParallelBytes || engine::natural::ThreadCount() <= 1) {
        std::string reason = files::system::Read(m_handle, data, size, got);
        if (m_position >= 0 && reason.empty()) {
            m_position += static_cast<std::int64_t>(got);
        }
        return reason;
    }
    // Each piece is read to its end or the file's; what was read is the pieces up to the first
    // short one (later ones, past the end, are empty unless the file grew meanwhile).
    const std::size_t ranges = engine::natural::RangeCount(size, kParallelBytes / 2);
    std::vector<std::size_t> filled(ranges, 0);
    std::mutex failure;
    std::string reason;
    engine::natural::ParallelRangesOf(
        size, ranges, [&](std::size_t r, std::size_t begin, std::size_t end) {
            // A read may return fewer bytes than asked for, so each range repeats until it is full
            // or a read gives zero bytes.
            for (std::size_t at = begin; at < end;) {
                std::size_t count = 0;
                std::string error =
                    files::system::ReadAt(m_handle, m_position + static_cast<std::int64_t>(at),
                                          data + at, end - at, count);
                if (!error.empty()) {
                    const std::lock_guard lock(failure);
                    reason = std::move(error);
                    return;
                }
                if (count == 0) {
                    return;
                }
                at += count;
                filled[r] = at - begin;
            }
        });
    if (!reason.empty()) {
        return reason;
    }
    // Only bytes with no gap before them count: 1 MiB ranges filled with 1 MiB, 0.5 MiB and 0 give
    // got = 1.5 MiB.
    got = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
        got += filled[r];
        if (filled[r] < engine::natural::RangeBegin(size, ranges, r + 1) -
                            engine::natural::RangeBegin(size, ranges, r)) {
            break;
        }
    }
    m_position += static_cast<std::int64_t>(got);
    // The plain read goes on from the handle's own position, so a later short call depends on this
    // seek.
    return files::system::SeekTo(m_handle, m_position);
}

}  // namespace tools
