/*
 * Gathers text in a 64 KiB buffer, passes it on to a temporary file, and at the end moves that
 * file over the target. Writes come first, then MakeDurable, then the rename in Commit, which
 * calls MakeDurable itself if the caller has not. Errors and stops both go through Discard, which
 * closes the handle and removes the temporary file, so later writes are refused.
 */
#include "files/atomic_file.h"

#include <algorithm>
#include <utility>

#include "engine/base/cancel.h"
#include "files/file_error.h"
#include "files/system_file.h"

namespace files {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
// About a millisecond of writing between stop checks.
constexpr std::size_t kBlockSize = std::size_t{1} << 22;

}  // namespace

CAtomicFile::CAtomicFile(std::string target) : m_target(std::move(target)) {
    const std::string reason = system::CreateBeside(m_target, m_handle, m_temporary);
    // Throws directly rather than through Fail: m_temporary may hold a name that another file
    // owns, and Discard would remove that file.
    if (!reason.empty()) {
        throw FileError(m_target, reason);
    }
    m_open = true;
    m_buffer.reserve(kBufferSize);
}

CAtomicFile::~CAtomicFile() {
    Discard();
}

void CAtomicFile::Discard() noexcept {
    if (m_open) {
        system::Close(m_handle);
        m_open = false;
    }
    if (!m_temporary.empty()) {
        system::Remove(m_temporary);
        m_temporary.clear();
    }
}

void CAtomicFile::Fail(const std::string& reason) {
    Discard();
    throw FileError(m_target, reason);
}

void CAtomicFile::Write(std::string_view text) {
    if (!m_open) {
        Fail("the file is closed");
    }
    if (m_buffer.size() + text.size() <= kBufferSize) {
        m_buffer.append(text);
        return;
    }
    // With 60000 bytes held, a piece of 10000 would pass 65536: the 60000 go out first, which
    // keeps the order, and the piece starts the next buffer.
    WriteThrough(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    if (text.size() < kBufferSize) {
        m_buffer.append(text);
        return;
    }
    WriteThrough(text.data(), text.size());
}

void CAtomicFile::WriteThrough(const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        if (done > 0) {
            try {
                engine::CheckCancel();
            } catch (const engine::Cancelled&) {
                Discard();
                throw;
            }
        }
        const std::size_t block = std::min(kBlockSize, size - done);
        const std::string reason = system::Write(m_handle, data + done, block);
        if (!reason.empty()) {
            Fail(reason);
        }
        done += block;
    }
}

void CAtomicFile::MakeDurable() {
    if (!m_open) {
        Fail("the file is closed");
    }
    WriteThrough(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    // FlushAndClose closes the handle even when it fails, so m_open is cleared first to keep
    // Discard from closing it twice.
    m_open = false;
    const std::string reason = system::FlushAndClose(m_handle);
    if (!reason.empty()) {
        Fail(reason);
    }
    m_durable = true;
}

void CAtomicFile::Commit() {
    if (!m_durable) {
        MakeDurable();
    }
    const std::string reason = system::Replace(m_temporary, m_target);
    if (!reason.empty()) {
        Fail(reason);
    }
    m_temporary.clear();
}

}  // namespace files
