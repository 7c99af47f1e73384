// The series of 1/k! by binary splitting. A range of terms k = a + 1 .. b becomes
//   Q = (a + 1) (a + 2) .. b,  P = Q (1 / (a + 1)! + .. + 1 / b!) a!
// and two neighbouring ranges join as P = P1 Q2 + P2, Q = Q1 Q2.

#include <utility>

#include "engine/base/cancel.h"
#include "engine/constant_series.h"
#include "engine/natural/thread_pool.h"
#include "engine/split_progress.h"

namespace engine {

namespace {

using natural::Natural;

// A range this many terms long splits its halves over the pool's threads.
constexpr std::uint64_t kParallelTerms = 1024;
// Products this many limbs long run side by side in a join.
constexpr std::size_t kParallelLimbs = 2048;

FactorialSums Split(std::uint64_t a, std::uint64_t b, SplitProgress& progress) {
    if (b - a == 1) {
        return {natural::FromUint(1), natural::FromUint(b)};
    }
    CheckCancel();
    const std::uint64_t m = a + (b - a) / 2;
    FactorialSums left, right;
    natural::ParallelInvokeIf(
        b - a >= kParallelTerms, [&] { left = Split(a, m, progress); },
        [&] { right = Split(m, b, progress); });
    FactorialSums joined;
    natural::ParallelInvokeIf(
        right.q.limbs.size() >= kParallelLimbs,
        [&] { joined.p = natural::Add(natural::Multiply(left.p, right.q), right.p); },
        [&] { joined.q = natural::Multiply(left.q, right.q); });
    progress.Done(b - a);
    return joined;
}

}  // namespace

FactorialSums FactorialSeries(std::uint64_t terms) {
    terms = terms < 1 ? 1 : terms;
    SplitProgress progress(terms);
    return Split(0, terms, progress);
}

}  // namespace engine
