// Conversion between decimal digit text and limbs: kLimbDigits digits a limb, so both directions
// are linear.

#include <stdexcept>

#include "engine/base/cancel.h"
#include "engine/natural/limb_ops.h"

namespace engine::natural {
namespace {

// Limbs converted between two cancellation checks (well under a millisecond).
constexpr std::size_t kLimbsPerCheck = 1 << 16;

// The caller passes at most kLimbDigits characters, so value stays below kBase; an empty range
// gives 0.
Limb ParseLimb(const char* first, const char* last) {
    Limb value = 0;
    for (; first != last; ++first) {
        if (*first < '0' || *first > '9') {
            throw std::invalid_argument("natural::FromDigits: not a decimal digit");
        }
        value = value * 10 + static_cast<Limb>(*first - '0');
    }
    return value;
}

// Writes the kLimbDigits digits of limb, zero padded, ending just before end.
void WritePaddedLimb(Limb limb, char* end) {
    // A fixed count, not a stop at zero, because the zeros inside a number must be written too.
    for (int i = 0; i < kLimbDigits; ++i) {
        *--end = static_cast<char>('0' + limb % 10);
        limb /= 10;
    }
}

}  // namespace

Natural FromDigits(std::string_view digits) {
    // Rounded up, so a short group at the front gets a limb of its own; empty text gives no limbs.
    std::vector<Limb> limbs((digits.size() + kLimbDigits - 1) / kLimbDigits);
    std::size_t end = digits.size();
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        if (i % kLimbsPerCheck == kLimbsPerCheck - 1) {
            CheckCancel();
        }
        // Groups are cut from the end of the text, so only the top limb can be short: at 9 digits
        // a limb, 20 digits split into 9, 9 and 2. The test keeps the unsigned subtraction from
        // wrapping.
        std::size_t begin = end >= kLimbDigits ? end - kLimbDigits : 0;
        limbs[i] = ParseLimb(digits.data() + begin, digits.data() + end);
        end = begin;
    }
    // Leading zeros in the text may leave zero limbs at the top, which are dropped here.
    return MakeNatural(std::move(limbs));
}

Natural FromUint(std::uint64_t value) {
    Natural n;
    for (; value != 0; value /= kBase) {
        n.limbs.push_back(static_cast<Limb>(value % kBase));
    }
    return n;
}

// Zero counts as no digits, matching AppendDigits, which writes nothing for it.
std::uint64_t DigitCount(const Natural& n) {
    if (n.IsZero()) {
        return 0;
    }
    std::uint64_t count = (n.limbs.size() - 1) * std::uint64_t{kLimbDigits};
    for (Limb top = n.limbs.back(); top != 0; top /= 10) {
        ++count;
    }
    return count;
}

void AppendDigits(const Natural& n, std::string& out) {
    if (n.IsZero()) {
        return;
    }
    std::size_t start = out.size();
    out.resize(start + DigitCount(n));
    char* end = out.data() + out.size();
    for (std::size_t i = 0; i + 1 < n.limbs.size(); ++i) {
        if (i % kLimbsPerCheck == kLimbsPerCheck - 1 && CancelRequested()) {
            out.resize(start);  // a cancelled append leaves out as it was
            CheckCancel();
        }
        WritePaddedLimb(n.limbs[i], end);
        end -= kLimbDigits;
    }
    // The top limb goes unpadded and fills exactly the room DigitCount left for it, ending at
    // start.
    for (Limb top = n.limbs.back(); top != 0; top /= 10) {
        *--end = static_cast<char>('0' + top % 10);
    }
}

std::string ToDigits(const Natural& n) {
    if (n.IsZero()) {
        return "0";
    }
    std::string out;
    AppendDigits(n, out);
    return out;
}

}  // namespace engine::natural
