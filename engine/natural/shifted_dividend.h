#pragma once
// A dividend a 10^k read a block of limbs at a time, so that a division by a long divisor need
// not hold the shifted number whole: of its limbs, the k / kLimbDigits lowest are zeros and the
// others are a's, each made from two neighbours of a when the rest of k is not zero. a itself
// comes from a LimbSource: a Natural, or digits that are not held as limbs at all.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/natural/natural.h"

namespace engine::natural {

class ShiftedDividend final : public LimbSource {
public:
    // a 10^k; a must outlive the object. The source's Read must give zeros above its top.
    ShiftedDividend(const Natural& a, std::uint64_t k);
    ShiftedDividend(const LimbSource& a, std::uint64_t k);

    // The limbs of a 10^k (0 for zero).
    std::size_t Size() const override { return m_size; }
    // Limbs [begin, end) of a 10^k into out[0, end - begin); limbs above the top read as zeros.
    void Read(std::size_t begin, std::size_t end, Limb* out) const override;
    // All limbs: a's own when a is a Natural and k is 0, else made into storage.
    std::span<const Limb> Whole(std::vector<Limb>& storage) const;

private:
    const Natural* m_held;       // a, when it is a Natural
    const LimbSource* m_source;  // else where its limbs come from
    std::size_t m_zeroLimbs;     // k / kLimbDigits
    Limb m_factor = 1;           // 10^(k mod kLimbDigits)
    std::size_t m_size = 0;

    void Init(std::uint64_t k, std::size_t limbsOfA);
    void ReadA(std::size_t begin, std::size_t end, Limb* out) const;
};

}  // namespace engine::natural
