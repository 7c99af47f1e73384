#pragma once
// CBigNumber: a signed decimal number of unbounded length, the one public type of the engine.
//
// Stored form (kept exactly; tests read it through the accessors below):
//   m_bNegative   sign, set only for a non-zero value after parsing
//   m_pInt        integer pairs, two decimal digits a byte, slot 0 = units and tens
//   m_pFrac       fraction pairs, slot 0 = tenths and hundredths
//   m_nIntLen / m_nFracLen    pairs in use;  m_nIntSize / m_nFracSize    bytes allocated
//   m_nPrecision  fraction digits a division of this number (as dividend) computes
//
// Pair bytes: 0..99 a plain pair (high digit = byte / 10); TAIL_FLAG + v the last fraction pair
// (v % 10 == 0 means the single digit v / 10); LEAD_FLAG + d the top integer slot holding the
// single digit d; NO_DIGIT a slot not written yet (prints as 0); FILL_BYTE a slot trimmed by
// Normalize.
//
// Normal form (every finished number):
//   - the top used integer slot is LEAD_FLAG + d when its value d < 10, else a plain pair 10..99;
//     m_nIntLen is 0 when the integer part is zero;
//   - the last used fraction slot is TAIL_FLAG + v (v 1..99), so a fraction never ends in a zero;
//   - all other used slots are plain pairs 0..99; arithmetic reads every used slot modulo 100;
//   - zero has both lengths 0; a zero made by a constructor, parsing, copying or arithmetic holds
//     no buffers. A zero may carry a set sign (Truncate of -0.5, Negate of 0, PlaceDecimalPoint);
//     it prints as "0", equals every other zero and orders as zero, and copies pass it on.
//
// Limits: each part holds at most INT32_MAX - 1 pairs (about 4.29e9 digits). A result that would
// not fit, and any failed allocation, throws std::bad_alloc. Long computations call
// engine::CheckCancel() and may throw engine::Cancelled (engine/base/cancel.h). Operations never
// change their operands and return a new number by value; on a throw every operand is left
// unchanged.
//
// Precision of results: a result that is a copy of an operand keeps that operand's precision;
// Factorial keeps n's precision for n > 0, SquareRoot the radicand's; every other computed result
// carries DEFAULT_PRECISION. Assign keeps the target's own precision.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CBigNumber {
public:
    static constexpr int DEFAULT_PRECISION = 50;
    static constexpr unsigned char TAIL_FLAG = 100;
    static constexpr unsigned char LEAD_FLAG = 200;
    static constexpr unsigned char NO_DIGIT = 255;
    static constexpr unsigned char FILL_BYTE = 55;

    // Zero, precision DEFAULT_PRECISION (every constructor but copy and move sets it).
    CBigNumber();
    // SetFromText(text); a null text gives zero.
    explicit CBigNumber(const char* text);
    explicit CBigNumber(std::string_view text);
    // Parses "-" (when negative), intDigits, "." and fracDigits; either string null gives zero.
    CBigNumber(const char* intDigits, const char* fracDigits, bool negative);
    explicit CBigNumber(std::int32_t value);
    // Deep copy with the source's precision; a part of length 0 gets no buffer.
    CBigNumber(const CBigNumber& other);
    // Takes over the buffers and the precision; other is left zero.
    CBigNumber(CBigNumber&& other) noexcept;
    ~CBigNumber();
    CBigNumber& operator=(const CBigNumber&) = delete;
    CBigNumber& operator=(CBigNumber&&) = delete;

    // Empties the number (sign clear, no buffers); keeps m_nPrecision.
    void Clear();
    // Takes over value's sign, buffers, lengths and sizes; keeps this number's precision.
    CBigNumber& Assign(CBigNumber value);
    // Replaces the value by the number written in text; keeps the precision. A text that
    // CleanNumberText rejects, and one with no non-zero digit, gives zero with the sign clear.
    CBigNumber& SetFromText(std::string_view text);
    // Fills both parts from digit strings (either may be empty; only '0'..'9', any other character
    // counts as 0), keeps the sign, then Normalize. The integer buffer gets one spare NO_DIGIT
    // slot.
    CBigNumber& PackDigits(std::string_view intDigits, std::string_view fracDigits);
    // Trims zero and NO_DIGIT slots at the top of the integer part and at the end of the fraction
    // (writing FILL_BYTE into them) and sets LEAD_FLAG / TAIL_FLAG; never shrinks or frees a
    // buffer.
    CBigNumber& Normalize();

    // "0" for a number without buffers; "-" only when bWithSign and the sign is set; ".5" for a
    // half (no leading zero); no trailing point. Linear, one allocation.
    std::string ToText(bool bWithSign) const;
    // Appends ToText(bWithSign) to out, growing it at most once.
    void AppendText(std::string& out, bool bWithSign) const;
    std::int64_t IntDigitCount() const;
    std::int64_t FracDigitCount() const;
    // Digits, plus one for the point when there is a fraction, plus one for a set sign.
    std::int64_t TextLength() const;
    // Write the integer (fraction) digits as ToText does, "-" first when bWithSign and the sign is
    // set, at most capacity characters, then a terminating zero: out needs capacity + 1 bytes.
    // Return the count written; 0 (and out[0] = 0) when capacity < 1 or the part is empty.
    std::int64_t WriteIntDigits(char* out, std::int64_t capacity, bool bWithSign) const;
    std::int64_t WriteFracDigits(char* out, std::int64_t capacity, bool bWithSign) const;

    // Validates and cleans a number text in place: whitespace anywhere is dropped; one point; one
    // sign ('-' or '+'), standing first or last; digits otherwise. On acceptance the sign is
    // removed, leading zeros go (up to the point) and trailing fraction zeros go (with the point
    // when nothing follows it); number's sign is set for a '-'; pointIndex is the point's position
    // in the cleaned text or -1. Returns false for any other text (number's sign then clear).
    static bool CleanNumberText(std::string& text, CBigNumber& number, std::int64_t& pointIndex);
    // Splits a cleaned text at pointIndex (-1: all integer digits). Returns how many of the two
    // parts are non-empty.
    static int SplitAtPoint(std::string_view text, std::int64_t pointIndex, std::string& intDigits,
                            std::string& fracDigits);
    static std::int64_t PairCount(std::string_view digits) {
        return (static_cast<std::int64_t>(digits.size()) + 1) / 2;
    }

    // Equals: same value (every zero equals every zero, whatever its sign flag); relies on normal
    // form. IsLessThan / IsGreaterThan: the order of the values, negatives included.
    bool Equals(const CBigNumber& other) const;
    bool IsLessThan(const CBigNumber& other) const;
    bool IsGreaterThan(const CBigNumber& other) const;
    // One part only, signs ignored: same pair count and the same pairs.
    bool IntPartEquals(const CBigNumber& other) const;
    bool FracPartEquals(const CBigNumber& other) const;
    bool IsZero() const { return m_nIntLen == 0 && m_nFracLen == 0; }

    // Copies with the sign cleared / inverted (Negate of zero gives a zero with the sign set).
    CBigNumber Abs() const;
    CBigNumber Negate() const;
    // Exact; a zero result has its sign clear.
    CBigNumber Add(const CBigNumber& other) const;
    CBigNumber Subtract(const CBigNumber& other) const;
    CBigNumber Multiply(const CBigNumber& other) const;
    // The same; other's digits are freed once its limbs are made, so that they do not stand
    // beside the product's working memory. other is left valid, its value unspecified.
    CBigNumber Multiply(CBigNumber&& other) const;
    // The same with this given up as well: each operand's digits are freed once its limbs are
    // made. Both are left valid, their values unspecified.
    CBigNumber MultiplySpending(CBigNumber&& other);
    // this / other truncated toward zero to max(m_nPrecision, S0) fraction digits, where S0 is the
    // scale at which the long division produces its first quotient digit group (so the first group
    // always appears, even beyond a small or negative precision). Division by +-1 keeps every
    // digit; equal magnitudes give exactly +-1. A zero divisor gives zero.
    CBigNumber Divide(const CBigNumber& other) const;
    // this - trunc(this / other) * other: zero or with the sign of this. A zero divisor gives zero.
    CBigNumber Modulus(const CBigNumber& other) const;
    // The fraction digits with this number's sign, no integer part.
    CBigNumber FractionPart() const;
    // this ^ exponent for a whole exponent; x ^ 0 = 1 (0 ^ 0 too). A negative exponent gives
    // 1 / this ^ -exponent at this number's precision (Divide's rule; a zero base gives 0). An
    // exponent with fraction digits gives 0: the engine computes no roots. A whole exponent beyond
    // 64 bits throws std::bad_alloc unless the base is 0, 1 or -1 (any result would be too big).
    CBigNumber Power(CBigNumber exponent) const;
    // n! exact for a whole n >= 0 (0! = 1). Extended as the calculator's number type always did:
    // a negative n gives 1; a fractional n > 0 gives n * (n - 1) * ... down to the last factor
    // above 0 (2.5! = 1.875). Whole n too big for any result to fit throws std::bad_alloc.
    CBigNumber Factorial() const;
    // The square root truncated toward zero to m_nPrecision fraction digits (a negative precision
    // counts as 0), trailing zeros removed: exact for perfect squares, 0 for 0, and 0 for a
    // negative radicand. Carries this number's precision.
    CBigNumber SquareRoot() const;
    // The integer part with this number's sign (-0.5 gives a zero with the sign set).
    CBigNumber Truncate() const;
    // The smallest integer not below / the largest integer not above this number.
    CBigNumber Ceiling() const;
    CBigNumber Floor() const;

    // Read access to the stored form.
    bool IsNegative() const { return m_bNegative != 0; }
    const unsigned char* IntBuffer() const { return m_pInt.get(); }
    const unsigned char* FracBuffer() const { return m_pFrac.get(); }
    std::int32_t IntLen() const { return m_nIntLen; }
    std::int32_t FracLen() const { return m_nFracLen; }
    std::int32_t IntSize() const { return m_nIntSize; }
    std::int32_t FracSize() const { return m_nFracSize; }

    // The division precision (the calculator's precision field lives in its accumulator). Zero
    // and negative values are allowed.
    std::int32_t m_nPrecision = DEFAULT_PRECISION;

private:
    // Multiply; spent, where given, is other, and spentSelf this, whose digits are freed once
    // read.
    CBigNumber MultiplyFreeing(const CBigNumber& other, CBigNumber* spent,
                               CBigNumber* spentSelf = nullptr) const;

    unsigned char m_bNegative = 0;
    std::unique_ptr<unsigned char[]> m_pInt;
    std::unique_ptr<unsigned char[]> m_pFrac;
    std::int32_t m_nIntLen = 0;
    std::int32_t m_nFracLen = 0;
    std::int32_t m_nIntSize = 0;
    std::int32_t m_nFracSize = 0;

    friend class CBigNumberAccess;  // engine sources that build numbers slot by slot
};

// The non-negative integer written by all digits of x (integer digits, then fraction digits);
// adds x's fraction digit count to fracDigitTotal.
CBigNumber DigitsAsInteger(const CBigNumber& x, std::int64_t& fracDigitTotal);
// number (a non-negative integer) times 10^-places, with its sign set to negative (also for a
// zero). Keeps number's precision.
CBigNumber& PlaceDecimalPoint(CBigNumber& number, std::int64_t places, bool negative);
// The quotient of Divide without its shortcuts (dividend and divisor non-zero; a zero one gives
// zero). With remainder given, the precision is the divisor's aligned width instead of the
// dividend's, and dividend - Truncate(quotient) * divisor is stored into *remainder with Assign.
CBigNumber LongDivide(const CBigNumber& dividend, const CBigNumber& divisor, CBigNumber* remainder);
// base ^ exponent for a whole exponent >= 1 (0 gives 1); serves Power. Any other exponent gives 0.
CBigNumber RaisePositive(const CBigNumber& base, const CBigNumber& exponent);
// For whole n, r >= 0: the binomial coefficient, 0 when r > n (exact, no precision applies).
// Otherwise n! / (r! * (n - r)!) with Factorial's extension, divided at n!'s precision.
CBigNumber Combination(const CBigNumber& n, const CBigNumber& r);
