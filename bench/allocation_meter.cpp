// Replaces the global operator new and delete of the benchmark program; the size of each block
// comes from the allocator, so every form of delete is counted right.

#include "allocation_meter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Both the operators and the counted C-style functions end in Allocate and Release, which share
// two process-wide atomics: the bytes held now and their high-water mark. Allocate can raise both,
// Release lowers only the first, and a reset brings the mark down to the current total.
std::atomic<std::size_t> g_heldBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    // malloc(0) may return null, which would pass for a failure, so one byte is asked for.
    // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    void* p = alignment == 0
                  ? std::malloc(size == 0 ? 1 : size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    std::size_t held = g_heldBytes += malloc_usable_size(p);
    std::size_t peak = g_peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another
    // thread's mark is at least as high.
    while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held)) {
    }
    return p;
}

void Release(void* p) {
    if (p != nullptr) {
        // The size has to be read while the block is still allocated.
        g_heldBytes -= malloc_usable_size(p);
        std::free(p);
    }
}

}  // namespace

namespace bench {
void ResetPeakBytes() {
    g_peakBytes = g_heldBytes.load();
}
std::size_t PeakBytes() {
    return g_peakBytes.load();
}
std::size_t HeldBytes() {
    return g_heldBytes.load();
}
void* AllocateCounted(std::size_t size) {
    return Allocate(size);
}
void* ReallocateCounted(void* p, std::size_t size) {
    // Both blocks are held during the copy, so the peak includes the two. If this throws, p is
    // untouched.
    void* q = AllocateCounted(size);
    if (p != nullptr) {
        std::memcpy(q, p, std::min(size, malloc_usable_size(p)));
        Release(p);
    }
    return q;
}
void ReleaseCounted(void* p) {
    Release(p);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

// The aligned forms, which the transform's big buffers use.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
