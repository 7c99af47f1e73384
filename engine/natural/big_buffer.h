#pragma once
// Memory for the transform's long arrays. A fresh page costs a fault and the system's clearing
// when it is first touched, which bounds writing fresh memory at about 1 GB/s here. So a buffer
// of some megabytes is aligned to 2 MiB and, where the system has them, asked for transparent
// huge pages (fewer faults); and a freed one is kept for the next buffer of its size, up to
// kKeptBufferBytes in all, so that the products of a factorial, a power or a Newton iteration
// reuse pages already touched. Buffers are left uninitialised. Any thread may make and free them.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/memory.h"

namespace engine::natural {

// From this size on a buffer is aligned, advised and kept.
inline constexpr std::size_t kBigBufferBytes = 2 * kHugePageBytes;
inline constexpr std::size_t kKeptBufferBytes = std::size_t{64} << 20;

struct BigBufferDeleter {
    std::size_t bytes;
    void operator()(std::uint32_t* p) const;
};
using BigBuffer = std::unique_ptr<std::uint32_t[], BigBufferDeleter>;

// count uninitialised words; throws std::bad_alloc.
BigBuffer MakeBigBuffer(std::size_t count);

// Faults in the pages of [p, p + bytes), fresh memory that one thread is about to fill, on all
// threads, kParallelPrefaultBytes (thresholds.h) at least: the system's clearing of fresh pages
// then runs in parallel and the fill at the speed of memory. Nothing on one thread. What the
// memory holds does not change. May throw engine::Cancelled.
void PrefaultInParallel(void* p, std::size_t bytes);

// Frees the kept buffers.
void ReleaseKeptBuffers();

}  // namespace engine::natural
