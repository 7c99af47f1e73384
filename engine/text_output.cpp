// Number to text and to bare digit strings: one pass over the pairs, no per-digit allocation.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <string>

#include "engine/base/cancel.h"
#include "engine/base/memory.h"
#include "engine/big_number.h"
#include "engine/digit_words.h"
#include "engine/natural/big_buffer.h"
#include "engine/natural/work_meter.h"
#include "engine/split_pass.h"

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
    // Room for direct writes: Tail() is where the next character goes, Advance counts them.
    char* Tail() { return m_out + m_count; }
    std::int64_t Room() const { return m_capacity - m_count; }
    void Advance(std::int64_t written) { m_count += written; }
    std::int64_t Count() const { return m_count; }

private:
    char* m_out;
    std::int64_t m_capacity;
    std::int64_t m_count = 0;
};

// Slots converted between two cancellation checks, eight digits a step.
constexpr std::int32_t kBlockSlots = 1 << 12;

// Blocks between two cancellation checks: kCancelStride slots, as in the other linear passes.
constexpr std::int64_t kBlocksPerCheck = engine::kCancelStride / kBlockSlots;

// Four slots from slots on, the first lowest.
std::uint32_t LoadFourSlots(const unsigned char* slots) {
    std::uint32_t pairs;
    std::memcpy(&pairs, slots, sizeof pairs);
    if constexpr (std::endian::native == std::endian::big) {
        pairs = __builtin_bswap32(pairs);
    }
    return pairs;
}

// The digits of count slots (a multiple of four) as plain pairs, into out; true when every slot
// was a plain pair, else what was written is not the slots' text. No branch in the loop, so that
// the compiler can vectorise it.
template <bool kHighestFirst>
bool PutPlainBlock(const unsigned char* slots, std::int32_t count, char* out) {
    std::uint32_t flags = 0;
    for (std::int32_t g = 0; g < count / 4; ++g) {
        std::uint32_t pairs;
        if constexpr (kHighestFirst) {
            pairs = __builtin_bswap32(LoadFourSlots(slots + count - 4 - 4 * g));
        } else {
            pairs = LoadFourSlots(slots + 4 * g);
        }
        flags |= pairs | (pairs + 0x1C1C1C1CU);  // bit 7 of a byte from 100 up
        engine::StoreWord(out + 8 * g, engine::DigitsOfPairs(pairs));
    }
    return (flags & 0x80808080U) == 0;
}

// How many slots the next block takes: at most kBlockSlots and left, as many as the room holds,
// a multiple of four.
std::int32_t BlockSlots(std::int32_t left, const BoundedWriter& out) {
    return static_cast<std::int32_t>(std::min<std::int64_t>({kBlockSlots, left, out.Room() / 2}) &
                                     ~std::int64_t{3});
}

// One integer slot; false when the writer is full.
bool PutIntSlot(unsigned char byte, BoundedWriter& out) {
    if (byte < 100) {
        return out.PutPair(byte);
    }
    if (!IsLeadByte(byte) && !out.Put(HighDigit(byte))) {
        return false;
    }
    return out.Put(LowDigit(byte));
}

// One fraction slot; false when the writer is full or the slot ends the digits.
bool PutFracSlot(unsigned char byte, BoundedWriter& out) {
    if (byte < 100) {
        return out.PutPair(byte);
    }
    if (!out.Put(HighDigit(byte))) {
        return false;
    }
    if (IsTailByte(byte) && byte % 10 == 0) {
        return false;
    }
    return out.Put(LowDigit(byte));
}

// Integer slots from the top down; a LEAD_FLAG slot gives only its low digit. Blocks of plain
// pairs go eight digits a step; a block with a flag byte, and the last few slots, slot by slot.
void PutIntDigits(const unsigned char* slots, std::int32_t len, BoundedWriter& out) {
    std::int64_t blocks = 0;
    for (std::int32_t k = len; k > 0;) {  // slots [0, k) are left
        if (++blocks % kBlocksPerCheck == 0) {
            engine::CheckCancel();
        }
        const std::int32_t block = BlockSlots(k, out);
        if (block > 0 && PutPlainBlock<true>(slots + k - block, block, out.Tail())) {
            out.Advance(2 * std::int64_t{block});
            k -= block;
            continue;
        }
        for (const std::int32_t stop = k - std::max(block, 1); k > stop; --k) {
            if (!PutIntSlot(slots[k - 1], out)) {
                return;
            }
        }
    }
}

// Fraction slots from the point on; a TAIL_FLAG pair with a low 0 ends the digits.
void PutFracDigits(const unsigned char* slots, std::int32_t len, BoundedWriter& out) {
    std::int64_t blocks = 0;
    for (std::int32_t k = 0; k < len;) {  // slots [k, len) are left
        if (++blocks % kBlocksPerCheck == 0) {
            engine::CheckCancel();
        }
        const std::int32_t block = BlockSlots(len - k, out);
        if (block > 0 && PutPlainBlock<false>(slots + k, block, out.Tail())) {
            out.Advance(2 * std::int64_t{block});
            k += block;
            continue;
        }
        for (const std::int32_t stop = k + std::max(block, 1); k < stop; ++k) {
            if (!PutFracSlot(slots[k], out)) {
                return;
            }
        }
    }
}

// Every slot of a part: with room for all its digits, the slots but the top integer (or the last
// fraction) slot, two digits each, by ranges; when one of them does not give two digits (no number
// in normal form has such a slot inside), all of them again in one pass. Without the room, slot
// by slot up to the writer's end.
template <bool kInteger>
void PutWholePart(const unsigned char* slots, std::int32_t len, BoundedWriter& out) {
    const std::int64_t inner = len - 1;
    const unsigned char edge = slots[inner];
    const bool singleEdge = kInteger ? IsLeadByte(edge) : IsTailByte(edge) && edge % 10 == 0;
    if (out.Room() < 2 * inner + (singleEdge ? 1 : 2)) {
        (kInteger ? PutIntDigits : PutFracDigits)(slots, len, out);
        return;
    }
    if (kInteger) {
        PutIntSlot(edge, out);
    }
    char* tail = out.Tail();
    std::atomic<bool> twoEach = true;
    engine::SplitPass(inner, 2, [&](std::int64_t begin, std::int64_t end) {
        const auto count = static_cast<std::int32_t>(end - begin);
        BoundedWriter part(tail + 2 * begin, 2 * std::int64_t{count});
        if (kInteger) {
            PutIntDigits(slots + inner - end, count, part);
        } else {
            PutFracDigits(slots + begin, count, part);
        }
        if (part.Room() != 0) {
            twoEach = false;
        }
    });
    if (!twoEach) {
        (kInteger ? PutIntDigits : PutFracDigits)(slots, static_cast<std::int32_t>(inner), out);
    } else {
        out.Advance(2 * inner);
    }
    if (!kInteger) {
        PutFracSlot(edge, out);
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

// Grows out to size with zeros. Fresh pages cost about a nanosecond a byte as they are first
// touched, so tens of megabytes take tens of milliseconds: a block at a time, with the work
// reported, so that a stop is seen while they are still being touched.
void GrowZeroed(std::string& out, std::size_t size) {
    constexpr std::size_t kBlock = engine::natural::kWorkGrain / 4;
    while (out.size() < size) {
        const std::size_t block = std::min(size - out.size(), kBlock);
        out.resize(out.size() + block);
        engine::natural::CountWork(block);
    }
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
    const auto length = static_cast<std::size_t>(TextLength());
    out.reserve(start + length);
    engine::AdviseHugePages(out.data() + start, out.capacity() - start);
    engine::natural::PrefaultInParallel(out.data() + start, length);
    GrowZeroed(out, start + length);
    BoundedWriter writer(out.data() + start, static_cast<std::int64_t>(out.size() - start));
    if (bWithSign && m_bNegative) {
        writer.Put('-');
    }
    if (m_nIntLen > 0) {
        PutWholePart<true>(m_pInt.get(), m_nIntLen, writer);
    }
    if (m_nFracLen > 0) {
        writer.Put('.');
        PutWholePart<false>(m_pFrac.get(), m_nFracLen, writer);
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
                     PutWholePart<true>);
}

std::int64_t CBigNumber::WriteFracDigits(char* out, std::int64_t capacity, bool bWithSign) const {
    return WritePart(out, capacity, bWithSign && m_bNegative, m_pFrac.get(), m_nFracLen,
                     PutWholePart<false>);
}
