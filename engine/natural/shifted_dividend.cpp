#include "engine/natural/shifted_dividend.h"

#include <algorithm>

#include "engine/natural/limb_ops.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

// Reported a block at a time, so that a stop reaches a long read.
constexpr std::size_t kBlock = std::size_t{1} << 16;

void ReadHeldLimbs(const std::vector<Limb>& limbs, std::size_t begin, std::size_t end, Limb* out) {
    const std::size_t held = std::clamp(limbs.size(), begin, end);
    for (std::size_t i = begin; i < held; i += kBlock) {
        const std::size_t stop = std::min(held, i + kBlock);
        std::copy(limbs.data() + i, limbs.data() + stop, out + (i - begin));
        CountWork(stop - i);
    }
    std::fill(out + (held - begin), out + (end - begin), 0);
}

}  // namespace

Natural ReadWhole(const LimbSource& a) {
    std::vector<Limb> limbs = ZeroLimbs(a.Size());
    a.Read(0, limbs.size(), limbs.data());
    return MakeNatural(std::move(limbs));
}

ShiftedDividend::ShiftedDividend(const Natural& a, std::uint64_t k)
    : m_held(&a), m_source(nullptr), m_zeroLimbs(static_cast<std::size_t>(k / kLimbDigits)) {
    Init(k, a.limbs.size());
}

ShiftedDividend::ShiftedDividend(const LimbSource& a, std::uint64_t k)
    : m_held(nullptr), m_source(&a), m_zeroLimbs(static_cast<std::size_t>(k / kLimbDigits)) {
    Init(k, a.Size());
}

void ShiftedDividend::Init(std::uint64_t k, std::size_t limbsOfA) {
    for (std::uint64_t i = 0; i < k % kLimbDigits; ++i) {
        m_factor *= 10;
    }
    if (limbsOfA != 0) {
        Limb top;
        ReadA(limbsOfA - 1, limbsOfA, &top);
        m_size = m_zeroLimbs + limbsOfA + (Wide{top} * m_factor >= kBase ? 1 : 0);
    }
}

void ShiftedDividend::ReadA(std::size_t begin, std::size_t end, Limb* out) const {
    if (m_held != nullptr) {
        ReadHeldLimbs(m_held->limbs, begin, end, out);
    } else {
        m_source->Read(begin, end, out);
    }
}

void ShiftedDividend::Read(std::size_t begin, std::size_t end, Limb* out) const {
    const std::size_t zeros = std::clamp(m_zeroLimbs, begin, end);
    std::fill(out, out + (zeros - begin), 0);
    if (zeros == end) {
        return;
    }
    // a's limbs go where they end up, then each takes the low digits of its own, moved up, and
    // the high digits of the one below that move out of it: from the top down, so that the one
    // below is still a's.
    const std::size_t first = zeros - m_zeroLimbs;
    Limb* const shifted = out + (zeros - begin);
    const std::size_t count = end - zeros;
    ReadA(first, first + count, shifted);
    if (m_factor == 1) {
        return;
    }
    Limb before = 0;
    if (first != 0) {
        ReadA(first - 1, first, &before);
    }
    for (std::size_t t = count; t-- > 0;) {
        const Wide below = Wide{t == 0 ? before : shifted[t - 1]} * m_factor / kBase;
        shifted[t] = static_cast<Limb>(Wide{shifted[t]} * m_factor % kBase + below);
        if (t % kBlock == 0) {
            CountWork(kBlock);
        }
    }
}

std::span<const Limb> ShiftedDividend::Whole(std::vector<Limb>& storage) const {
    if (m_held != nullptr && m_zeroLimbs == 0 && m_factor == 1) {
        return m_held->limbs;
    }
    storage.resize(m_size);
    Read(0, m_size, storage.data());
    return storage;
}

}  // namespace engine::natural
