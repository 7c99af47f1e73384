// The conversions between text, pairs and limbs split by ranges over the thread pool: every
// thread count gives the same text, pairs and limbs as one thread, and those agree with the
// digit-by-digit conversion of natural::FromDigits.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/big_number.h"
#include "engine/natural/natural.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/scaled_natural.h"

namespace engine {
namespace {

class ConversionsOnThreadsTest : public ::testing::Test {
protected:
    void TearDown() override { natural::SetThreadCount(0); }
};

// Everything the conversions produce from one text: its number's text and digits, its limbs and
// scale, and the number rebuilt from those limbs at a few scales.
struct Conversions {
    std::string text;
    std::string pointless;
    natural::Natural value;
    std::int64_t scale;
    std::vector<std::string> rebuilt;
    bool operator==(const Conversions&) const = default;
};

Conversions Convert(const std::string& text) {
    const CBigNumber number(text);
    ScaledNatural scaled = ToScaledNatural(number);
    Conversions out{
        number.ToText(true), PointlessDigits(number), std::move(scaled.value), scaled.scale, {}};
    for (std::int64_t shift : {0, 1, -1, 17}) {
        out.rebuilt.push_back(FromScaledNatural(out.value, out.scale + shift, false).ToText(true));
    }
    return out;
}

// The text without leading integer zeros and trailing fraction zeros, as ToText prints it (".5").
std::string Canonical(std::string text) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.erase(text.find_last_not_of("0.") + 1);
    }
    text.erase(0, std::min(text.find_first_not_of('0'), text.find('.')));
    return text;
}

std::string Digits(std::size_t n, char fill) {
    return std::string(n, fill);
}

TEST_F(ConversionsOnThreadsTest, EveryThreadCountGivesTheSameConversions) {
    const std::size_t big = 2 * natural::kParallelConversionDigits;
    std::mt19937_64 random(12);
    const auto randomDigits = [&](std::size_t n) {
        std::string s(n, '0');
        for (char& c : s) {
            c = static_cast<char>('0' + random() % 10);
        }
        s[0] = '7';
        s[n - 1] = '3';
        return s;
    };
    // Integer and fraction lengths around the threshold, the limb and pair sizes, and the block of
    // a range (2^21 digits, so that parts of 4 10^6 digits take several on one thread); runs of 9s
    // and 0s; a leading run of fraction zeros.
    const std::vector<std::string> texts = {
        randomDigits(big + 1),
        randomDigits(big) + "." + randomDigits(big + 17),
        randomDigits(natural::kParallelConversionDigits - 1) + "." +
            randomDigits(natural::kParallelConversionDigits + 9),
        "-" + randomDigits(3) + "." + randomDigits(2 * big + 8),
        "9" + Digits(big + 35, '9') + "." + Digits(big - 1, '9'),
        "1" + Digits(big + 18, '0') + "." + Digits(big, '0') + "1",
        "0." + Digits(big / 2 + 3, '0') + randomDigits(big + 4),
        randomDigits(2 * big + 7) + "." + Digits(9, '0') + "5",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        natural::SetThreadCount(1);
        const Conversions serial = Convert(text);
        ASSERT_EQ(serial.text, Canonical(text));
        ASSERT_EQ(serial.rebuilt[0],
                  serial.text.front() == '-' ? serial.text.substr(1) : serial.text);
        ASSERT_EQ(serial.value, natural::FromDigits(serial.pointless));
        for (std::size_t threads : {2, 5, 0}) {
            natural::SetThreadCount(threads);
            ASSERT_EQ(Convert(text), serial) << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace engine
