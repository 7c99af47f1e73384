#pragma once
// Memory for the transform's long arrays. A fresh page costs a fault when it is first touched,
// which with 4 KiB pages bounds writing fresh memory at about 1 GB/s here; a buffer of several
// megabytes is therefore aligned to 2 MiB and, where the system has them, asked for transparent
// huge pages, which it fills 2 MiB at a time (about five times faster). Left uninitialised.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace engine::natural {

// The alignment and the advice from this size on.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
inline constexpr std::size_t kBigBufferBytes = 2 * kHugePageBytes;

// Asks the system to back [p, p + bytes) with huge pages; p is kHugePageBytes-aligned. Nothing
// where the system has no such advice. One file per system: big_buffer_posix.cpp, _windows.cpp.
void AdviseHugePages(void* p, std::size_t bytes);

struct BigBufferDeleter {
    bool aligned;
    void operator()(std::uint32_t* p) const {
        if (aligned) {
            ::operator delete[](p, std::align_val_t{kHugePageBytes});
        } else {
            delete[] p;
        }
    }
};
using BigBuffer = std::unique_ptr<std::uint32_t[], BigBufferDeleter>;

inline BigBuffer MakeBigBuffer(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
    if (bytes < kBigBufferBytes) {
        return BigBuffer(new std::uint32_t[count], {false});
    }
    void* p = ::operator new[](bytes, std::align_val_t{kHugePageBytes});
    AdviseHugePages(p, bytes);
    return BigBuffer(static_cast<std::uint32_t*>(p), {true});
}

}  // namespace engine::natural
