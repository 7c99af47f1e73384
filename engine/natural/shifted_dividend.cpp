#include "engine/natural/shifted_dividend.h"

#include <algorithm>

#include "engine/natural/limb_ops.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {

ShiftedDividend::ShiftedDividend(const Natural& a, std::uint64_t k)
    : m_a(a), m_zeroLimbs(static_cast<std::size_t>(k / kLimbDigits)) {
    for (std::uint64_t i = 0; i < k % kLimbDigits; ++i) {
        m_factor *= 10;
    }
    m_size = a.IsZero() ? 0
                        : m_zeroLimbs + a.limbs.size() +
                              (Wide{a.limbs.back()} * m_factor >= kBase ? 1 : 0);
}

void ShiftedDividend::Read(std::size_t begin, std::size_t end, Limb* out) const {
    // Limb j holds the low digits of a's limb j - z, moved up, and the high digits of limb
    // j - z - 1 that move out of it.
    const std::size_t zeros = std::clamp(m_zeroLimbs, begin, end);
    std::fill(out, out + (zeros - begin), 0);
    // Reported a block at a time, so that a stop reaches a long read.
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    for (std::size_t j = zeros; j < end; ++j) {
        const std::size_t i = j - m_zeroLimbs;
        const Wide below = i == 0 ? 0 : Wide{LimbOfA(i - 1)} * m_factor / kBase;
        out[j - begin] = static_cast<Limb>(Wide{LimbOfA(i)} * m_factor % kBase + below);
        if (j % kBlock == kBlock - 1) {
            CountWork(kBlock);
        }
    }
}

std::span<const Limb> ShiftedDividend::Whole(std::vector<Limb>& storage) const {
    if (m_zeroLimbs == 0 && m_factor == 1) {
        return m_a.limbs;
    }
    storage.resize(m_size);
    Read(0, m_size, storage.data());
    return storage;
}

}  // namespace engine::natural
