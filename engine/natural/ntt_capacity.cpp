/*
 * Keeps one process-wide atomic limit that a scoped object replaces with a rounded-down transform
 * length and puts back on destruction.
 */
#include "engine/natural/ntt_capacity.h"

#include <algorithm>
#include <atomic>

namespace engine::natural {
namespace {

std::atomic<std::size_t> g_capacity{kNttMaxLimbs};

// The longest 2^k or 3 2^k not above limbs, for 1 <= limbs <= kNttMaxLimbs.
std::size_t LongestTransformLength(std::size_t limbs) {
    std::size_t power = 1;
    while (2 * power <= limbs) {
        power *= 2;
    }
    // For limbs = 7, power is 4 and the result 6; for 5 it stays 4. Without power >= 2, limbs = 1
    // would give 0.
    return power / 2 * 3 <= limbs && power >= 2 ? power / 2 * 3 : power;
}

}  // namespace

std::size_t NttCapacity() {
    return g_capacity.load(std::memory_order_relaxed);
}

ScopedNttCapacity::ScopedNttCapacity(std::size_t limbs) : m_previous(NttCapacity()) {
    g_capacity.store(LongestTransformLength(std::clamp<std::size_t>(limbs, 1, kNttMaxLimbs)),
                     std::memory_order_relaxed);
}

ScopedNttCapacity::~ScopedNttCapacity() {
    // Overlapping scopes must end in reverse order of creation, or an outdated capacity stays in
    // force.
    g_capacity.store(m_previous, std::memory_order_relaxed);
}

}  // namespace engine::natural
