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
// Normal form (every finished number):
//   - the top used integer slot is LEAD_FLAG + d when its value d < 10, else a plain pair 10..99;
//     m_nIntLen is 0 when the integer part is zero;
//   - the last used fraction slot is TAIL_FLAG + v (v 1..99; v % 10 == 0 means one digit v / 10);
//   - all other used slots are plain pairs 0..99; arithmetic reads every used slot modulo 100;
//   - zero has both lengths 0; a zero made by a constructor, parsing or copying holds no buffers.
//
// Operations never change their operands and return a new number by value. Text that cannot be
// parsed counts as zero. Allocation failure throws std::bad_alloc; long loops may throw
// engine::Cancelled (engine/cancel.h). Both leave every operand unchanged.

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

    // Zero, precision DEFAULT_PRECISION.
    CBigNumber();
    // SetFromText(text); a null text gives zero.
    explicit CBigNumber(const char* text);
    explicit CBigNumber(std::string_view text);
    // "-" (when negative), intDigits, ".", fracDigits parsed; a null string gives zero.
    CBigNumber(const char* intDigits, const char* fracDigits, bool negative);
    explicit CBigNumber(std::int32_t value);
    CBigNumber(const CBigNumber& other);
    // Takes over the buffers and the precision; other is left zero.
    CBigNumber(CBigNumber&& other) noexcept;
    ~CBigNumber();
    CBigNumber& operator=(const CBigNumber&) = delete;
    CBigNumber& operator=(CBigNumber&&) = delete;

    // Empties the number; keeps m_nPrecision.
    void Clear();
    // Takes over value's sign, buffers, lengths and sizes; keeps this number's precision.
    CBigNumber& Assign(CBigNumber value);
    // Replaces the value by the number written in text; keeps the precision.
    CBigNumber& SetFromText(std::string_view text);
    // Fills both parts from digit strings (either may be empty), then Normalize.
    CBigNumber& PackDigits(std::string_view intDigits, std::string_view fracDigits);
    CBigNumber& Normalize();

    // "0" for zero; "-" only when withSign; ".5" for a half (no leading zero); no trailing point.
    std::string ToText(bool bWithSign) const;
    // Appends ToText(bWithSign) to out (one allocation for callers that build bigger texts).
    void AppendText(std::string& out, bool bWithSign) const;
    std::int64_t IntDigitCount() const;
    std::int64_t FracDigitCount() const;
    std::int64_t TextLength() const;
    // Write at most capacity characters and a terminating zero after each; out needs capacity + 1.
    std::int64_t WriteIntDigits(char* out, std::int64_t capacity, bool bWithSign) const;
    std::int64_t WriteFracDigits(char* out, std::int64_t capacity, bool bWithSign) const;

    // Validates and cleans a number text in place (see the source for the rules); sets number's
    // sign and the point position. Returns false when the text is rejected.
    static bool CleanNumberText(std::string& text, CBigNumber& number, std::int64_t& pointIndex);
    // Returns how many of the two parts are non-empty.
    static int SplitAtPoint(std::string_view text, std::int64_t pointIndex, std::string& intDigits,
                            std::string& fracDigits);
    static std::int64_t PairCount(std::string_view digits) {
        return (static_cast<std::int64_t>(digits.size()) + 1) / 2;
    }

    // Order and equality.
    bool Equals(const CBigNumber& other) const;
    bool IsLessThan(const CBigNumber& other) const;
    bool IsGreaterThan(const CBigNumber& other) const;
    bool IntPartEquals(const CBigNumber& other) const;
    bool FracPartEquals(const CBigNumber& other) const;
    bool IsZero() const { return !m_pInt && !m_pFrac; }

    // Arithmetic.
    CBigNumber Abs() const;
    CBigNumber Negate() const;
    CBigNumber Add(const CBigNumber& other) const;
    CBigNumber Subtract(const CBigNumber& other) const;
    CBigNumber Multiply(const CBigNumber& other) const;
    CBigNumber Divide(const CBigNumber& other) const;
    CBigNumber Modulus(const CBigNumber& other) const;
    CBigNumber FractionPart() const;
    CBigNumber Power(CBigNumber exponent) const;
    CBigNumber Factorial() const;
    CBigNumber SquareRoot() const;
    CBigNumber Truncate() const;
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

    // The division precision (the calculator's precision field lives in its accumulator).
    std::int32_t m_nPrecision = DEFAULT_PRECISION;

private:
    unsigned char m_bNegative = 0;
    std::unique_ptr<unsigned char[]> m_pInt;
    std::unique_ptr<unsigned char[]> m_pFrac;
    std::int32_t m_nIntLen = 0;
    std::int32_t m_nFracLen = 0;
    std::int32_t m_nIntSize = 0;
    std::int32_t m_nFracSize = 0;

    friend class CBigNumberAccess;  // engine sources that build numbers slot by slot
};

// Shared by multiplication and division (free functions of the engine).
CBigNumber DigitsAsInteger(const CBigNumber& x, std::int64_t& fracDigitTotal);
CBigNumber& PlaceDecimalPoint(CBigNumber& number, std::int64_t places, bool negative);
CBigNumber LongDivide(const CBigNumber& dividend, const CBigNumber& divisor,
                      CBigNumber* remainder);
CBigNumber RaisePositive(const CBigNumber& base, const CBigNumber& exponent);
CBigNumber Combination(const CBigNumber& n, const CBigNumber& r);
