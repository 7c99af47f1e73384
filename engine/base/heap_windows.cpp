// operator new and delete of the Windows build on a heap of the thread's own. The C++ library's
// go to one heap for the process, under one lock: 30000000! makes 5.2 million blocks, and on 15
// threads under Wine waiting for that lock took 9-12 s against 4.6 s on one thread (2.4 s with a
// heap a thread). A block records its heap, so any thread may free it. A thread's heap outlives
// the thread, whose blocks may be kept: at its end the heap goes to the next thread made.

#include "engine/base/windows_api.h"

#include <cstddef>
#include <new>

namespace {

// Before every block: its heap, in as many bytes as keep the block's alignment.
constexpr std::size_t kHeader = 16;
static_assert(sizeof(HANDLE) <= kHeader && kHeader % alignof(std::max_align_t) == 0);

// Heaps of ended threads, for the next threads (a thread takes one at its first block).
class SpareHeaps {
public:
    HANDLE Take() {
        AcquireSRWLockExclusive(&m_lock);
        const HANDLE heap = m_count > 0 ? m_heaps[--m_count] : nullptr;
        ReleaseSRWLockExclusive(&m_lock);
        return heap;
    }
    // False when full: the caller's heap then stays in use by nobody, its blocks still valid.
    bool Give(HANDLE heap) {
        AcquireSRWLockExclusive(&m_lock);
        const bool kept = m_count < kMost;
        if (kept) {
            m_heaps[m_count++] = heap;
        }
        ReleaseSRWLockExclusive(&m_lock);
        return kept;
    }

private:
    static constexpr std::size_t kMost = 256;
    SRWLOCK m_lock = SRWLOCK_INIT;
    HANDLE m_heaps[kMost] = {};
    std::size_t m_count = 0;
};

// Constant-initialised, so that blocks made before main and freed after it find it.
constinit SpareHeaps g_spareHeaps;

constinit thread_local HANDLE t_heap = nullptr;

// Gives the thread's heap to the spares when the thread ends.
struct HeapReturn {
    ~HeapReturn() {
        if (t_heap != nullptr && t_heap != GetProcessHeap() && g_spareHeaps.Give(t_heap)) {
            t_heap = nullptr;
        }
    }
};

HANDLE ThreadHeap() {
    if (t_heap == nullptr) {
        HANDLE heap = g_spareHeaps.Take();
        if (heap == nullptr) {
            heap = HeapCreate(0, 0, 0);
        }
        t_heap = heap != nullptr ? heap : GetProcessHeap();
        // After t_heap is set: registering the destructor may allocate.
        static thread_local HeapReturn returnAtEnd;
        (void)returnAtEnd;
    }
    return t_heap;
}

}  // namespace

void* operator new(std::size_t bytes) {
    if (bytes > SIZE_MAX - kHeader) {
        throw std::bad_alloc();
    }
    const HANDLE heap = ThreadHeap();
    for (;;) {
        if (void* block = HeapAlloc(heap, 0, bytes + kHeader)) {
            *static_cast<HANDLE*>(block) = heap;
            return static_cast<char*>(block) + kHeader;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void operator delete(void* p) noexcept {
    if (p != nullptr) {
        void* block = static_cast<char*>(p) - kHeader;
        HeapFree(*static_cast<HANDLE*>(block), 0, block);
    }
}

// The C++ library's other forms (arrays, nothrow) call these.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
