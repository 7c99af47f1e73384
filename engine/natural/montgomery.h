#pragma once
// Arithmetic modulo an odd prime p < 2^31 in Montgomery form (R = 2^32): a product costs two
// multiplications and no division. Mul(x, y) = x y / R mod p, for x < 2^32 and y < p; every
// result is in [0, p).

#include <cstdint>

namespace engine::natural {

template <std::uint32_t P>
struct Montgomery {
    static_assert(P % 2 == 1 && P < (1u << 31));
    static constexpr std::uint32_t kP = P;

    // -1 / p mod 2^32, by Newton's iteration on the inverse.
    static constexpr std::uint32_t NegativeInverse() {
        std::uint32_t inverse = P;
        for (int i = 0; i < 5; ++i) {
            inverse *= 2 - P * inverse;
        }
        return ~inverse + 1;
    }
    static constexpr std::uint32_t kNegInverse = NegativeInverse();
    static constexpr std::uint32_t kR = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % P);
    static constexpr std::uint32_t kR2 = static_cast<std::uint32_t>(std::uint64_t{kR} * kR % P);

    static constexpr std::uint32_t Reduce(std::uint64_t t) {
        std::uint32_t m = static_cast<std::uint32_t>(t) * kNegInverse;
        std::uint32_t u = static_cast<std::uint32_t>((t + std::uint64_t{m} * P) >> 32);
        return u >= P ? u - P : u;
    }
    static constexpr std::uint32_t Mul(std::uint32_t x, std::uint32_t y) {
        return Reduce(std::uint64_t{x} * y);
    }
    static constexpr std::uint32_t Add(std::uint32_t x, std::uint32_t y) {
        std::uint32_t s = x + y;
        return s >= P ? s - P : s;
    }
    static constexpr std::uint32_t Sub(std::uint32_t x, std::uint32_t y) {
        return x >= y ? x - y : x + P - y;
    }
    // Plain value to Montgomery form, and x mod p for any 32-bit x.
    static constexpr std::uint32_t ToForm(std::uint32_t x) { return Mul(x, kR2); }
    static constexpr std::uint32_t Residue(std::uint32_t x) { return Mul(x, kR); }
    // base^e for base in Montgomery form; the result is in Montgomery form.
    static constexpr std::uint32_t Pow(std::uint32_t base, std::uint64_t e) {
        std::uint32_t result = ToForm(1);
        for (; e != 0; e >>= 1) {
            if (e & 1) {
                result = Mul(result, base);
            }
            base = Mul(base, base);
        }
        return result;
    }
};

}  // namespace engine::natural
