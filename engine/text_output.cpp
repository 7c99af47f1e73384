// Number to text and to bare digit strings: one pass over the pairs, no per-digit allocation.
#include <array>
#include <cstring>
#include <string>

#include "engine/big_number.h"
#include "engine/cancel.h"

namespace {

constexpr unsigned char kNoDigit = CBigNumber::NO_DIGIT;

bool IsLeadByte(unsigned char byte) {
    return byte >= CBigNumber::LEAD_FLAG && byte != kNoDigit;
}

bool IsTailByte(unsigned char byte) {
    return byte >= CBigNumber::TAIL_FLAG && byte < CBigNumber::LEAD_FLAG;
}

char HighDigit(unsigned char byte) {
    return byte >= CBigNumber::LEAD_FLAG ? '0' : static_cast<char>('0' + byte % 100 / 10);
}

char LowDigit(unsigned char byte) {
    return byte == kNoDigit ? '0' : static_cast<char>('0' + byte % 10);
}

// "00" to "99", two characters a plain pair.
constexpr std::array<char, 200> kPairText = [] {
    std::array<char, 200> text{};
    for (int pair = 0; pair < 100; ++pair) {
        text[2 * pair] = static_cast<char>('0' + pair / 10);
        text[2 * pair + 1] = static_cast<char>('0' + pair % 10);
    }
    return text;
}();

// Writes at most capacity characters; returns the count written.
class BoundedWriter {
public:
    BoundedWriter(char* out, std::int64_t capacity) : m_out(out), m_capacity(capacity) {}
    bool Put(char c) {
        if (m_count >= m_capacity) {
            return false;
        }
        m_out[m_count++] = c;
        return true;
    }
    // Both digits of a plain pair, high first.
    bool PutPair(unsigned char pair) {
        if (m_count + 2 > m_capacity) {
            return Put(kPairText[2 * pair]) && Put(kPairText[2 * pair + 1]);
        }
        std::memcpy(m_out + m_count, &kPairText[2 * pair], 2);
        m_count += 2;
        return true;
    }
    std::int64_t Count() const { return m_count; }

private:
    char* m_out;
    std::int64_t m_capacity;
    std::int64_t m_count = 0;
};

// Integer slots from the top down; a LEAD_FLAG slot gives only its low digit.
void PutIntDigits(const unsigned char* slots, std::int32_t len, BoundedWriter& out) {
    for (std::int32_t k = len - 1; k >= 0; --k) {
        engine::CheckCancelAt(k);
        const unsigned char byte = slots[k];
        if (byte < 100) {
            if (!out.PutPair(byte)) {
                return;
            }
            continue;
        }
        if (!IsLeadByte(byte) && !out.Put(HighDigit(byte))) {
            return;
        }
        if (!out.Put(LowDigit(byte))) {
            return;
        }
    }
}

// Fraction slots from the point on; a TAIL_FLAG pair with a low 0 ends the digits.
void PutFracDigits(const unsigned char* slots, std::int32_t len, BoundedWriter& out) {
    for (std::int32_t k = 0; k < len; ++k) {
        engine::CheckCancelAt(k);
        const unsigned char byte = slots[k];
        if (byte < 100) {
            if (!out.PutPair(byte)) {
                return;
            }
            continue;
        }
        if (!out.Put(HighDigit(byte))) {
            return;
        }
        if (IsTailByte(byte) && byte % 10 == 0) {
            return;
        }
        if (!out.Put(LowDigit(byte))) {
            return;
        }
    }
}

// One part, optionally signed, then the terminating zero.
std::int64_t WritePart(char* out, std::int64_t capacity, bool sign, const unsigned char* slots,
                       std::int32_t len,
                       void (*put)(const unsigned char*, std::int32_t, BoundedWriter&)) {
    out[0] = '\0';
    if (capacity < 1 || len <= 0) {
        return 0;
    }
    BoundedWriter writer(out, capacity);
    if (sign) {
        writer.Put('-');
    }
    put(slots, len, writer);
    out[writer.Count()] = '\0';
    return writer.Count();
}

}  // namespace

std::int64_t CBigNumber::IntDigitCount() const {
    if (m_nIntLen <= 0) {
        return 0;
    }
    return 2 * static_cast<std::int64_t>(m_nIntLen) - (IsLeadByte(m_pInt[m_nIntLen - 1]) ? 1 : 0);
}

std::int64_t CBigNumber::FracDigitCount() const {
    if (m_nFracLen <= 0) {
        return 0;
    }
    const unsigned char last = m_pFrac[m_nFracLen - 1];
    return 2 * static_cast<std::int64_t>(m_nFracLen) - (IsTailByte(last) && last % 10 == 0 ? 1 : 0);
}

std::int64_t CBigNumber::TextLength() const {
    return IntDigitCount() + FracDigitCount() + (m_nFracLen > 0 ? 1 : 0) + (m_bNegative ? 1 : 0);
}

void CBigNumber::AppendText(std::string& out, bool bWithSign) const {
    if (!m_pInt && !m_pFrac) {
        out += '0';
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(TextLength()));
    BoundedWriter writer(out.data() + start, static_cast<std::int64_t>(out.size() - start));
    if (bWithSign && m_bNegative) {
        writer.Put('-');
    }
    PutIntDigits(m_pInt.get(), m_nIntLen, writer);
    if (m_nFracLen > 0) {
        writer.Put('.');
        PutFracDigits(m_pFrac.get(), m_nFracLen, writer);
    }
    out.resize(start + static_cast<std::size_t>(writer.Count()));
}

std::string CBigNumber::ToText(bool bWithSign) const {
    std::string text;
    AppendText(text, bWithSign);
    return text;
}

std::int64_t CBigNumber::WriteIntDigits(char* out, std::int64_t capacity, bool bWithSign) const {
    return WritePart(out, capacity, bWithSign && m_bNegative, m_pInt.get(), m_nIntLen,
                     PutIntDigits);
}

std::int64_t CBigNumber::WriteFracDigits(char* out, std::int64_t capacity, bool bWithSign) const {
    return WritePart(out, capacity, bWithSign && m_bNegative, m_pFrac.get(), m_nFracLen,
                     PutFracDigits);
}
