#include "engine/natural/ntt_capacity.h"

#include <algorithm>
#include <atomic>

namespace engine::natural {
namespace {

std::atomic<std::size_t> g_capacity{kNttMaxLimbs};

}  // namespace

std::size_t LongestTransformLength(std::size_t limbs) {
    std::size_t power = 1;
    while (2 * power <= limbs && 2 * power <= kNttMaxLimbs / 3) {
        power *= 2;
    }
    // power is the longest 2^k not above limbs, k <= 25; 3 2^(k - 1) or 3 2^k may fit as well.
    if (3 * power <= limbs) {
        return 3 * power;
    }
    return power >= 2 && power / 2 * 3 <= limbs ? power / 2 * 3 : power;
}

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
