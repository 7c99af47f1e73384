// n over r = n (n - 1) ... (n - r + 1) / r!, both products by product tree and one exact
// division. When n - r < r the smaller n - r takes r's place. The two products are made at once.

#include <vector>

#include "engine/base/progress.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/product_tree.h"
#include "engine/natural/thread_pool.h"
#include "engine/natural/thresholds.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {

Natural Binomial(const Natural& n, std::uint64_t r) {
    const Natural rn = FromUint(r);
    if (Compare(rn, n) > 0) {
        return {};
    }
    const Natural complement = Subtract(n, rn);
    if (Compare(complement, rn) < 0) {
        r = 0;  // complement < r, so it fits
        for (std::size_t i = complement.limbs.size(); i-- > 0;) {
            r = r * kBase + complement.limbs[i];
        }
    }
    std::vector<Natural> numerator;
    numerator.reserve(r);
    Natural factor = n;
    const Natural one = FromUint(1);
    for (std::uint64_t i = 0; i < r; ++i) {
        numerator.push_back(factor);
        factor = Subtract(factor, one);
        CountWork(factor.limbs.size() + 8);
    }
    Natural product, denominator;
    // The products, then the division, which costs about as much as one of them.
    engine::ProgressSteps steps(3);
    steps.Next(2);
    ParallelInvokeIf(
        r >= kKaratsubaThreshold, [&] { product = ProductOf(numerator); },
        [&] { denominator = Factorial(r); });
    steps.Next(1);
    Natural quotient;
    DivideWithRemainder(product, denominator, &quotient, nullptr);
    return quotient;
}

}  // namespace engine::natural
