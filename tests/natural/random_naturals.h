#pragma once
// Random operands for the limb-layer tests. The seed is fixed unless QUILLARO_TEST_SEED is set;
// each test names it in a trace, so a failure can be replayed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/natural/natural.h"

namespace engine::natural::testing {

// The shapes that break carries: random limbs, all limbs kBase - 1 (a run of 9s), a power of
// the base, and a top limb of 1 over random limbs.
enum class Shape { kRandom, kNines, kPowerOfBase, kSmallTop };
inline constexpr Shape kShapes[] = {Shape::kRandom, Shape::kNines, Shape::kPowerOfBase,
                                    Shape::kSmallTop};

class RandomNaturals {
public:
    RandomNaturals() : m_seed(Seed()), m_engine(m_seed), m_trace(__FILE__, __LINE__, Describe()) {}

    // Exactly `limbs` limbs (zero for 0).
    Natural Make(std::size_t limbs, Shape shape = Shape::kRandom) {
        Natural n;
        n.limbs.resize(limbs);
        for (std::size_t i = 0; i < limbs; ++i) {
            switch (shape) {
                case Shape::kRandom:
                case Shape::kSmallTop:
                    n.limbs[i] = Limb(m_engine() % kBase);
                    break;
                case Shape::kNines:
                    n.limbs[i] = kBase - 1;
                    break;
                case Shape::kPowerOfBase:
                    n.limbs[i] = 0;
                    break;
            }
        }
        if (limbs > 0) {
            Limb& top = n.limbs.back();
            if (shape == Shape::kPowerOfBase || shape == Shape::kSmallTop) {
                top = 1;
            } else if (top == 0) {
                top = 1 + Limb(m_engine() % (kBase - 1));
            }
        }
        return n;
    }
    std::uint64_t Uint(std::uint64_t bound) { return m_engine() % bound; }

private:
    static std::uint64_t Seed() {
        const char* text = std::getenv("QUILLARO_TEST_SEED");
        return text != nullptr ? std::strtoull(text, nullptr, 10) : 20261222;
    }
    std::string Describe() const {
        return "random seed " + std::to_string(m_seed) + " (set QUILLARO_TEST_SEED to replay)";
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
    ::testing::ScopedTrace m_trace;
};

}  // namespace engine::natural::testing
