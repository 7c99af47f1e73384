#pragma once
// How long a product the number-theoretic transform may take. Its primes have 3 2^25 | p - 1, so
// its lengths are 2^k and 3 2^k for k <= 25, and kNttMaxLimbs is the longest; each coefficient,
// below 3 2^24 (kBase - 1)^2, stays under the primes' product. Longer products are split by the
// multiplication dispatch into pieces the transform can carry.
//
// The capacity in force is a parameter so that tests can lower it and reach, at small sizes, the
// paths that carry products longer than the transform.

#include <cstddef>

namespace engine::natural {

inline constexpr std::size_t kNttMaxLimbs = std::size_t{3} << 25;

// The longest transform length (2^k or 3 2^k, k <= 25) not above limbs, for 1 <= limbs.
std::size_t LongestTransformLength(std::size_t limbs);

// The longest product (an + bn limbs) the transform takes now: a transform length (2^k or
// 3 2^k), kNttMaxLimbs unless a ScopedNttCapacity lowered it.
std::size_t NttCapacity();

// For tests: lowers the capacity to the longest transform length not above `limbs` (at least 1)
// for the life of the object, then restores the previous one. Products computed by other
// threads meanwhile see either value; each is right under both.
class ScopedNttCapacity {
public:
    explicit ScopedNttCapacity(std::size_t limbs);
    ~ScopedNttCapacity();
    ScopedNttCapacity(const ScopedNttCapacity&) = delete;
    ScopedNttCapacity& operator=(const ScopedNttCapacity&) = delete;

private:
    std::size_t m_previous;
};

}  // namespace engine::natural
