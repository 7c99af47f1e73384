// Sweeps of the limb-layer kernels on their own, to place the crossovers of
// engine/natural/thresholds.h: run with --benchmark_filter=<kernel> and read off where the faster
// growing kernel starts to win.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/natural/divide_kernels.h"
#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/thread_pool.h"

namespace engine::natural {
namespace {

// Times multiplication, squaring and division kernels on pseudo-random operands of equal limb
// counts, so that their times at one size can be compared directly. The operands come from fixed
// seeds and are built before the timed loop, as are the output buffers of the products. The kernel
// is a template argument, so one function body serves each group of registrations. The large
// products also vary the thread count, a setting that outlives the benchmark and is put back at
// its end.
Natural RandomNatural(std::size_t limbs, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    std::vector<Limb> l(limbs);
    for (Limb& x : l) {
        x = Limb(engine() % kBase);
    }
    // The remainder is 0 to kBase - 2, so the last limb is 1 to kBase - 1: never zero, which keeps
    // the number at its full length. limbs must be at least 1.
    l.back() = 1 + l.back() % (kBase - 1);
    return Natural{std::move(l)};
}

template <auto kKernel>
void MultiplyKernel(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    const Natural a = RandomNatural(n, 1), b = RandomNatural(n, 2);
    // A product of two n-limb numbers fits in 2n limbs: 16 by 16 needs at most 32.
    std::vector<Limb> out(2 * n);
    for (auto _ : state) {
        kKernel(a.limbs.data(), n, b.limbs.data(), n, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

template <auto kKernel>
void SquareKernel(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    const Natural a = RandomNatural(n, 1);
    std::vector<Limb> out(2 * n);
    for (auto _ : state) {
        kKernel(a.limbs.data(), n, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

template <auto kKernel>
void DivideKernel(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    const Natural a = RandomNatural(2 * n, 1), b = RandomNatural(n, 2);
    for (auto _ : state) {
        // Fresh results each round, so no round reuses the storage of the one before.
        Natural q, r;
        kKernel(a, b, &q, &r);
        benchmark::DoNotOptimize(q.limbs.data());
    }
}

// Products and squares of 10^5 to 10^7 digits a side by the transform, on one thread (second
// argument 1) and on all (0): the sizes a factorial's tree, a root's levels and a series spend
// their time in.
template <bool kSquare>
void LargeProduct(benchmark::State& state) {
    SetThreadCount(std::size_t(state.range(1)));
    const std::size_t n = std::size_t(state.range(0));
    const Natural a = RandomNatural(n, 1), b = RandomNatural(n, 2);
    std::vector<Limb> out(2 * n);
    const PoolSteps before = PoolStepsSoFar();
    for (auto _ : state) {
        if constexpr (kSquare) {
            NttSquare(a.limbs.data(), n, out.data());
        } else {
            NttMultiply(a.limbs.data(), n, b.limbs.data(), n, out.data());
        }
        benchmark::DoNotOptimize(out.data());
    }
    // The pool's steps and tasks a product: each step costs its workers a hand-over and a wait.
    const PoolSteps after = PoolStepsSoFar();
    const double products = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(after.steps - before.steps) / products;
    state.counters["tasks"] = static_cast<double>(after.tasks - before.tasks) / products;
    SetThreadCount(0);
}
void LargeSizes(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{11112, 33334, 111112, 333334, 1111112}, {1, 0}})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void Sizes(benchmark::internal::Benchmark* b) {
    // The steps are close together at the small sizes and double at the end. For division n is the
    // divisor's length, and the dividend has 2n limbs.
    for (int n : {16, 24, 32, 48, 64, 96, 128, 160, 192, 224, 256, 384, 512, 768, 1024, 1536, 2048,
                  4096, 8192}) {
        b->Arg(n);
    }
}

BENCHMARK(MultiplyKernel<BasecaseMultiply>)->Apply(Sizes);
BENCHMARK(MultiplyKernel<KaratsubaMultiply>)->Apply(Sizes);
BENCHMARK(MultiplyKernel<NttMultiply>)->Apply(Sizes);
BENCHMARK(MultiplyKernel<MultiplyLimbs>)->Apply(Sizes);
BENCHMARK(SquareKernel<BasecaseSquare>)->Apply(Sizes);
BENCHMARK(SquareKernel<KaratsubaSquare>)->Apply(Sizes);
BENCHMARK(SquareKernel<NttSquare>)->Apply(Sizes);
BENCHMARK(SquareKernel<SquareLimbs>)->Apply(Sizes);
BENCHMARK(DivideKernel<BasecaseDivide>)->Apply(Sizes);
BENCHMARK(DivideKernel<NewtonDivide>)->Apply(Sizes);
BENCHMARK(LargeProduct<false>)->Name("LargeProduct")->Apply(LargeSizes);
BENCHMARK(LargeProduct<true>)->Name("LargeSquare")->Apply(LargeSizes);

// Past the transform's capacity (10^8 limbs): the product of two 5.6 10^7-limb operands (a
// 10^9-digit square root's) and of two 10^9-digit ones, in transformed pieces against a
// Karatsuba level over them. Run alone: --benchmark_filter=Long.
void LongSizes(benchmark::internal::Benchmark* b) {
    b->Arg(55555556)->Arg(111111112)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
}
BENCHMARK(MultiplyKernel<NttMultiplyPieces>)->Name("LongProduct/Pieces")->Apply(LongSizes);
BENCHMARK(MultiplyKernel<KaratsubaMultiply>)->Name("LongProduct/Karatsuba")->Apply(LongSizes);
BENCHMARK(SquareKernel<NttSquarePieces>)->Name("LongSquare/Pieces")->Apply(LongSizes);
BENCHMARK(SquareKernel<KaratsubaSquare>)->Name("LongSquare/Karatsuba")->Apply(LongSizes);

}  // namespace
}  // namespace engine::natural

BENCHMARK_MAIN();
