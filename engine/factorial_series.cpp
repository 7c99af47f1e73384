// The series of 1/k! by binary splitting. A range of terms k = a + 1 .. b becomes
//   Q = (a + 1) (a + 2) .. b,  P = Q (1 / (a + 1)! + .. + 1 / b!) a!
// and two neighbouring ranges join as P = P1 Q2 + P2, Q = Q1 Q2.

#include <utility>

#include "engine/base/cancel.h"
#include "engine/constant_series.h"
#include "engine/natural/thread_pool.h"
#include "engine/split_levels.h"
#include "engine/split_point.h"
#include "engine/split_progress.h"

namespace engine {

namespace {

using natural::Natural;

// Products this many limbs long run side by side in a join.
constexpr std::size_t kParallelLimbs = 2048;

FactorialSums Join(FactorialSums left, FactorialSums right, std::uint64_t terms,
                   SplitProgress& progress) {
    FactorialSums joined;
    natural::ParallelInvokeIf(
        right.q.limbs.size() >= kParallelLimbs,
        [&] { joined.p = natural::Add(natural::Multiply(left.p, right.q), right.p); },
        [&] { joined.q = natural::Multiply(left.q, right.q); });
    progress.Done(terms);
    return joined;
}

FactorialSums Sum(std::uint64_t a, std::uint64_t b, SplitProgress& progress) {
    if (b - a == 1) {
        return {natural::FromUint(1), natural::FromUint(b)};
    }
    CheckCancel();
    const std::uint64_t m = a + LeftPartTerms(b - a);
    FactorialSums left = Sum(a, m, progress);
    FactorialSums right = Sum(m, b, progress);
    return Join(std::move(left), std::move(right), b - a, progress);
}

}  // namespace

FactorialSums FactorialSeries(std::uint64_t terms) {
    terms = terms < 1 ? 1 : terms;
    SplitProgress progress(terms);
    return SplitByLevels<FactorialSums>(
        terms, [&](std::uint64_t a, std::uint64_t b, bool) { return Sum(a, b, progress); },
        [&](FactorialSums left, FactorialSums right, bool, std::uint64_t a, std::uint64_t b) {
            return Join(std::move(left), std::move(right), b - a, progress);
        });
}

}  // namespace engine
