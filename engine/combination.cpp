// Combinations: the exact binomial for whole arguments; otherwise the quotient of the extended
// factorials.
#include <new>

#include "engine/big_number.h"
#include "engine/scaled_natural.h"
#include "engine/size_guard.h"
#include "engine/whole_number.h"

CBigNumber Combination(const CBigNumber& n, const CBigNumber& r) {
    if (engine::IsWholeNonNegative(n) && engine::IsWholeNonNegative(r)) {
        if (r.IsGreaterThan(n)) {
            return CBigNumber();
        }
        // The binomial is symmetric; the smaller of r and n - r decides the work.
        const CBigNumber complement = n.Subtract(r);
        const CBigNumber& smaller = complement.IsLessThan(r) ? complement : r;
        engine::GuardCombination(n, r);
        const std::optional<std::uint64_t> k = engine::WholeMagnitude(smaller);
        if (!k) {
            throw std::bad_alloc();  // at least 2^64 factors: no result could fit
        }
        return engine::FromScaledNatural(
            engine::natural::Binomial(engine::ToScaledNatural(n).value, *k), 0, false);
    }
    // n! / (r! (n - r)!), divided at n!'s precision (n's own when n > 0).
    const CBigNumber denominator = r.Factorial().Multiply(n.Subtract(r).Factorial());
    return n.Factorial().Divide(denominator);
}
