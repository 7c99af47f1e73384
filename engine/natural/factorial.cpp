// n! as a product tree of 1..n. The factors 10^k of n! are taken out first: every 5 is removed
// from the factors together with as many 2s (n! has more 2s than 5s), and the k = (number of 5s)
// zeros come back as one shift.

#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/product_tree.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

std::uint64_t CountFivesInFactorial(std::uint64_t n) {
    std::uint64_t fives = 0;
    for (std::uint64_t p = n / 5; p != 0; p /= 5) {
        fives += p;
    }
    return fives;
}

}  // namespace

Natural Factorial(std::uint64_t n) {
    const std::uint64_t tens = CountFivesInFactorial(n);
    std::uint64_t twosLeft = tens;
    std::vector<std::uint64_t> factors;
    factors.reserve(n);
    for (std::uint64_t i = 2; i <= n; ++i) {
        std::uint64_t factor = i;
        while (factor % 5 == 0) {
            factor /= 5;
        }
        while (twosLeft != 0 && factor % 2 == 0) {
            factor /= 2;
            --twosLeft;
        }
        if (factor != 1) {
            factors.push_back(factor);
        }
        if (i % 4096 == 0) {
            CountWork(4096 * 8);
        }
    }
    return ShiftLeftDigits(ProductOfSmall(factors), tens);
}

}  // namespace engine::natural
