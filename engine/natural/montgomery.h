#pragma once
// Arithmetic modulo an odd prime p < 2^31 in Montgomery form (R = 2^32): a product costs two
// multiplications and no division. Mul(x, y) = x y / R mod p for x < 2^32 and y < p; every
// result is in [0, p). A literal type, so that a constexpr modulus folds into the code.

#include <cstdint>

namespace engine::natural {

class Montgomery {
public:
    constexpr explicit Montgomery(std::uint32_t p)
        : m_p(p),
          m_negInverse(NegativeInverse(p)),
          m_r(static_cast<std::uint32_t>((std::uint64_t{1} << 32) % p)),
          m_r2(static_cast<std::uint32_t>(std::uint64_t{m_r} * m_r % p)) {}

    constexpr std::uint32_t P() const { return m_p; }
    constexpr std::uint32_t Reduce(std::uint64_t t) const {
        std::uint32_t m = static_cast<std::uint32_t>(t) * m_negInverse;
        std::uint32_t u = static_cast<std::uint32_t>((t + std::uint64_t{m} * m_p) >> 32);
        return u >= m_p ? u - m_p : u;
    }
    constexpr std::uint32_t Mul(std::uint32_t x, std::uint32_t y) const {
        return Reduce(std::uint64_t{x} * y);
    }
    constexpr std::uint32_t Add(std::uint32_t x, std::uint32_t y) const {
        std::uint32_t s = x + y;
        return s >= m_p ? s - m_p : s;
    }
    constexpr std::uint32_t Sub(std::uint32_t x, std::uint32_t y) const {
        return x >= y ? x - y : x + m_p - y;
    }
    // Plain value to Montgomery form.
    constexpr std::uint32_t ToForm(std::uint32_t x) const { return Mul(x, m_r2); }
    // x mod p for any 32-bit x.
    constexpr std::uint32_t Residue(std::uint32_t x) const { return Mul(x, m_r); }
    // base^e for base in Montgomery form; the result is in Montgomery form.
    constexpr std::uint32_t Pow(std::uint32_t base, std::uint64_t e) const {
        std::uint32_t result = ToForm(1);
        for (; e != 0; e >>= 1) {
            if (e & 1) {
                result = Mul(result, base);
            }
            base = Mul(base, base);
        }
        return result;
    }
    // 1 / x in Montgomery form, for plain x not divisible by p (Fermat).
    constexpr std::uint32_t InverseForm(std::uint32_t x) const {
        return Pow(ToForm(Residue(x)), m_p - 2);
    }

private:
    // -1 / p mod 2^32, by Newton's iteration on the inverse.
    static constexpr std::uint32_t NegativeInverse(std::uint32_t p) {
        std::uint32_t inverse = p;
        for (int i = 0; i < 5; ++i) {
            inverse *= 2 - p * inverse;
        }
        return ~inverse + 1;
    }

    std::uint32_t m_p;
    std::uint32_t m_negInverse;
    std::uint32_t m_r;
    std::uint32_t m_r2;
};

}  // namespace engine::natural
