#pragma once
// Refuses, before any work, a computation whose result could never fit in memory.
//
// Each Guard... estimates the number of decimal digits of the result from the operands' sizes
// and leading digits (no arithmetic but one subtraction for a combination) and throws
// std::bad_alloc when that result is far beyond what the process can get: more digits than the
// stored form can hold (2^32 - 2), or, at BYTES_PER_DIGIT bytes a digit, more bytes than the
// smallest of RLIMIT_AS, RLIMIT_DATA and the physical memory. Results below ROOMY_DIGITS digits
// pass without asking the system.
//
// The estimates are upper bounds, within a few digits, of the digits the operation may write; a
// quotient counts every digit of the precision it is given. A division that may end early is
// guarded first at the precision within which it would end, and at its full precision only once
// it has been seen not to end (long_divide.cpp).
// Operands of any size and sign are accepted; an operand with fraction digits where the
// operation wants an integer (an exponent, a factorial) is estimated by its integer part.

#include <cstdint>

class CBigNumber;

namespace engine {

// A result of d digits is held as pair bytes (d / 2), computed on limbs (about d / 2), written as
// display text (d) and copied into the window (d or 2 d) before the previous copies are freed.
inline constexpr double BYTES_PER_DIGIT = 4.0;
inline constexpr double ROOMY_DIGITS = 1 << 24;
inline constexpr double MAX_STORED_DIGITS = 2.0 * INT32_MAX;

// Digits of a * b: the digits of both operands together.
double ProductDigits(const CBigNumber& a, const CBigNumber& b);
// Digits of dividend / divisor cut at `precision` fraction digits (the dividend's precision
// unless given): the precision (when positive) plus the quotient's integer digits, plus the
// digits the long division may add beyond the precision.
double QuotientDigits(const CBigNumber& dividend, const CBigNumber& divisor,
                      std::int64_t precision);
double QuotientDigits(const CBigNumber& dividend, const CBigNumber& divisor);
// Digits of base ^ |exponent|: exponent times log10 |base| integer digits plus exponent times
// the base's fraction digits. Bases 0, 1 and -1 give 1.
double PowerDigits(const CBigNumber& base, const CBigNumber& exponent);
// Digits of n!: log10 n! by Stirling's formula; 1 for n < 2.
double FactorialDigits(const CBigNumber& n);
// Digits of the binomial coefficient n over r (n, r whole, 0 <= r <= n); 1 otherwise.
double CombinationDigits(const CBigNumber& n, const CBigNumber& r);

// The bytes this process can get: physical memory, capped by the limits the system sets the
// process (RLIMIT_AS and RLIMIT_DATA; on Windows those of its job object). One file per system:
// memory_probe_posix.cpp, memory_probe_windows.cpp.
std::uint64_t AvailableMemoryBytes();

// False when a result of this many digits is far beyond the available memory.
bool HasRoomForDigits(double digits);
// Throws std::bad_alloc when a result of this many digits is far beyond the available memory.
void RequireRoomForDigits(double digits);

// One call each at the top of the operation that makes the result.
void GuardProduct(const CBigNumber& a, const CBigNumber& b);
void GuardQuotient(const CBigNumber& dividend, const CBigNumber& divisor, std::int64_t precision);
void GuardQuotient(const CBigNumber& dividend, const CBigNumber& divisor);
void GuardPower(const CBigNumber& base, const CBigNumber& exponent);
void GuardFactorial(const CBigNumber& n);
void GuardCombination(const CBigNumber& n, const CBigNumber& r);

}  // namespace engine
