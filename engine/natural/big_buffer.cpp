#include "engine/natural/big_buffer.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "engine/base/cancel.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"

namespace engine::natural {
namespace {

struct Kept {
    std::size_t bytes;
    void* p;
};

// Freed big buffers, newest last.
class KeptBuffers {
public:
    static KeptBuffers& Instance() {
        static KeptBuffers* const kept = new KeptBuffers;  // never destroyed: helpers may free late
        return *kept;
    }

    // A kept buffer of exactly bytes, or nullptr. A miss frees the kept buffers: the work has
    // moved on to other sizes, and kept beside the fresh buffer they would only raise the peak.
    void* Take(std::size_t bytes) {
        std::vector<Kept> outgrown;
        outgrown.reserve(kMostKept);
        {
            const std::lock_guard lock(m_mutex);
            const auto it = std::find_if(m_kept.rbegin(), m_kept.rend(),
                                         [bytes](const Kept& k) { return k.bytes == bytes; });
            if (it != m_kept.rend()) {
                void* p = it->p;
                m_bytes -= bytes;
                m_kept.erase(std::next(it).base());
                return p;
            }
            std::swap(outgrown, m_kept);
            m_bytes = 0;
        }
        Free(outgrown);
        return nullptr;
    }

    // Keeps p, or frees it when the pool is full.
    void Give(void* p, std::size_t bytes) {
        {
            const std::lock_guard lock(m_mutex);
            // The test against the capacity keeps push_back from allocating, and so from throwing
            // inside a deleter.
            if (m_bytes + bytes <= kKeptBufferBytes && m_kept.size() < m_kept.capacity()) {
                m_kept.push_back({bytes, p});
                m_bytes += bytes;
                return;
            }
        }
        ::operator delete[](p, std::align_val_t{kHugePageBytes});
    }

    void Clear() {
        std::vector<Kept> kept;
        kept.reserve(kMostKept);
        {
            const std::lock_guard lock(m_mutex);
            std::swap(kept, m_kept);
            m_bytes = 0;
        }
        Free(kept);
    }

private:
    static void Free(const std::vector<Kept>& kept) {
        for (const Kept& k : kept) {
            ::operator delete[](k.p, std::align_val_t{kHugePageBytes});
        }
    }

    static constexpr std::size_t kMostKept = kKeptBufferBytes / kBigBufferBytes;

    KeptBuffers() { m_kept.reserve(kMostKept); }

    std::mutex m_mutex;
    std::vector<Kept> m_kept;  // its capacity is reserved, so keeping never allocates
    std::size_t m_bytes = 0;
};

}  // namespace

void BigBufferDeleter::operator()(std::uint32_t* p) const {
    if (bytes < kBigBufferBytes) {
        delete[] p;
    } else {
        KeptBuffers::Instance().Give(p, bytes);
    }
}

void PrefaultInParallel(void* p, std::size_t bytes) {
    if (bytes < kParallelPrefaultBytes || ThreadCount() <= 1 || !CanPrefaultPages()) {
        return;
    }
    // Ranges of whole huge pages, so that no two threads fault in the same one.
    char* const first = static_cast<char*>(p);
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::size_t pages = (start + bytes) / kHugePageBytes - start / kHugePageBytes + 1;
    auto boundary = [&](std::size_t page) {
        const std::uintptr_t at = (start / kHugePageBytes + page) * kHugePageBytes;
        return std::clamp<std::uintptr_t>(at, start, start + bytes) - start;
    };
    // A stop is seen between pieces of a few milliseconds of the system's clearing.
    constexpr std::size_t kPiecePages = 4;
    ParallelRanges(pages, 2, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t page = begin; page < end; page += kPiecePages) {
            CheckCancel();
            const std::size_t last = std::min(end, page + kPiecePages);
            PrefaultPages(first + boundary(page), boundary(last) - boundary(page));
        }
    });
}

void ReleaseKeptBuffers() {
    KeptBuffers::Instance().Clear();
}

BigBuffer MakeBigBuffer(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
    if (bytes < kBigBufferBytes) {
        return BigBuffer(new std::uint32_t[count], {bytes});
    }
    void* p = KeptBuffers::Instance().Take(bytes);
    if (p == nullptr) {
        p = ::operator new[](bytes, std::align_val_t{kHugePageBytes});
        AdviseHugePages(p, bytes);
    }
    return BigBuffer(static_cast<std::uint32_t*>(p), {bytes});
}

}  // namespace engine::natural
