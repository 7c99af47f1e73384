// Faulting fresh memory in ahead of a fill changes nothing that it holds, at any alignment.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/base/memory.h"
#include "engine/natural/big_buffer.h"
#include "engine/natural/thread_pool.h"

namespace engine::natural {
namespace {

TEST(BigBufferTest, FaultingInAheadKeepsWhatTheMemoryHolds) {
    SetThreadCount(4);
    // Some megabytes past the threshold, from an odd address and to an odd end.
    constexpr std::size_t kBytes = (std::size_t{24} << 20) + 4097;
    const auto memory = std::make_unique<unsigned char[]>(kBytes + 2 * kHugePageBytes);
    unsigned char* const begin = memory.get() + kHugePageBytes / 2 + 3;
    for (std::size_t i = 0; i < kBytes; i += 997) {
        begin[i] = static_cast<unsigned char>(i * 7 + 1);
    }
    PrefaultInParallel(begin + 1, kBytes - 2);
    SetThreadCount(0);
    for (std::size_t i = 0; i < kBytes; ++i) {
        const auto want = i % 997 == 0 ? static_cast<unsigned char>(i * 7 + 1) : 0;
        ASSERT_EQ(begin[i], want) << "at byte " << i;
    }
}

}  // namespace
}  // namespace engine::natural
