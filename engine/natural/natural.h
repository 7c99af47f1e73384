#pragma once
// Natural numbers on limbs in a power-of-ten base: the layer the fast algorithms run on.
//
// A Natural is a vector of limbs, least significant first, with no zero limb at the top (zero is
// the empty vector). Because the base is a power of ten, conversion from and to decimal digit text
// is linear. No signs, no points, no pair bytes: CBigNumber maps its operands onto Naturals,
// computes here, and maps the result back.
//
// Every function is pure: it reads its arguments and returns a new value. Allocation failure
// throws std::bad_alloc; long loops call engine::CheckCancel(), which may throw engine::Cancelled.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::natural {

using Limb = std::uint32_t;
inline constexpr int kLimbDigits = 9;
inline constexpr Limb kBase = 1'000'000'000;

struct Natural {
    std::vector<Limb> limbs;  // least significant first, no zero limb at the top

    bool IsZero() const { return limbs.empty(); }
    friend bool operator==(const Natural&, const Natural&) = default;
};

// Decimal digits ('0'..'9', most significant first, leading zeros allowed, empty = 0); any other
// character throws std::invalid_argument.
Natural FromDigits(std::string_view digits);
Natural FromUint(std::uint64_t value);
// "0" for zero; otherwise no leading zeros.
std::string ToDigits(const Natural& n);
// Appends the digits of n (nothing for zero) to out.
void AppendDigits(const Natural& n, std::string& out);
// Number of decimal digits (0 for zero).
std::uint64_t DigitCount(const Natural& n);

// -1, 0 or 1.
int Compare(const Natural& a, const Natural& b);
Natural Add(const Natural& a, const Natural& b);
// a - b; a < b throws std::invalid_argument.
Natural Subtract(const Natural& a, const Natural& b);
Natural Multiply(const Natural& a, const Natural& b);
Natural Square(const Natural& a);
Natural MultiplySmall(const Natural& a, Limb factor);
// a * 10^k.
Natural ShiftLeftDigits(const Natural& a, std::uint64_t k);
// floor(a / 10^k).
Natural ShiftRightDigits(const Natural& a, std::uint64_t k);

// quotient = floor(a / b), remainder = a - quotient * b; b == 0 throws std::domain_error. Either
// output may be null when it is not wanted, and either may be a or b.
void DivideWithRemainder(const Natural& a, const Natural& b, Natural* quotient, Natural* remainder);
// The limbs of a natural number that is not held as limbs (a decimal number's digits, say), read
// a range at a time.
class LimbSource {
public:
    virtual ~LimbSource() = default;
    // The number of limbs, the top one not zero (0 for zero).
    virtual std::size_t Size() const = 0;
    // Limbs [begin, end) into out[0, end - begin); limbs at or above Size() read as zeros.
    virtual void Read(std::size_t begin, std::size_t end, Limb* out) const = 0;
};
// All of a source's limbs, held.
Natural ReadWhole(const LimbSource& a);
// The same for the dividend a * 10^k, which is never held whole where the division can read it a
// block at a time (a long quotient by a long divisor).
void DivideShiftedWithRemainder(const Natural& a, std::uint64_t k, const Natural& b,
                                Natural* quotient, Natural* remainder);
void DivideShiftedWithRemainder(const LimbSource& a, std::uint64_t k, const Natural& b,
                                Natural* quotient, Natural* remainder);
// floor(sqrt(a)). a is scaled in its own limbs (a radicand moved in is not copied) and freed
// before the top level divides.
Natural SquareRoot(Natural a);
// a^e (a^0 = 1, also for a = 0).
Natural Power(const Natural& a, std::uint64_t e);
// n! (0! = 1).
Natural Factorial(std::uint64_t n);
// The binomial coefficient n over r; 0 when r > n.
Natural Binomial(const Natural& n, std::uint64_t r);

// Frees what the transform keeps for later products (freed buffers, twiddle tables); they are
// made again when needed. Safe while other threads compute.
void ReleaseKeptMemory();

}  // namespace engine::natural
