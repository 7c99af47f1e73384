// In-process products of two n-digit numbers without text: the engine's (limbs of nine digits)
// against GMP's mpz_mul and FLINT's threaded FFT product (flint_mpn_mul_fft_main) on binary
// operands of the same size, at 10^7 and 10^8 digits, each on one thread (second argument 1) and
// on all (0). The target: the engine at most half of FLINT's time on all threads.

#include <benchmark/benchmark.h>
#include <flint/fft.h>
#include <flint/flint.h>
#include <gmp.h>

#include <random>
#include <thread>
#include <vector>

#include "engine/natural/multiply_kernels.h"
#include "engine/natural/thread_pool.h"

namespace {

using engine::natural::kBase;
using engine::natural::Limb;

std::size_t Digits(const benchmark::State& state) {
    return std::size_t(state.range(0));
}

int Threads(const benchmark::State& state) {
    return state.range(1) == 1 ? 1 : int(std::thread::hardware_concurrency());
}

void Quillaro(benchmark::State& state) {
    engine::natural::SetThreadCount(std::size_t(Threads(state)));
    const std::size_t n = (Digits(state) + 8) / 9;
    std::mt19937_64 random(1);
    std::vector<Limb> a(n), b(n), out(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = Limb(random() % kBase);
        b[i] = Limb(random() % kBase);
    }
    for (auto _ : state) {
        engine::natural::MultiplyLimbs(a.data(), n, b.data(), n, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    engine::natural::SetThreadCount(0);
}

// Binary operands of as many bits as n decimal digits hold.
struct Operands {
    explicit Operands(std::size_t digits) : n(mp_size_t(digits * 3.3219280948873623 / 64) + 1) {
        std::mt19937_64 random(2);
        a.resize(std::size_t(n));
        b.resize(std::size_t(n));
        out.resize(2 * std::size_t(n));
        for (mp_size_t i = 0; i < n; ++i) {
            a[std::size_t(i)] = random();
            b[std::size_t(i)] = random();
        }
    }
    mp_size_t n;
    std::vector<mp_limb_t> a, b, out;
};

void Gmp(benchmark::State& state) {
    Operands x(Digits(state));
    for (auto _ : state) {
        mpn_mul_n(x.out.data(), x.a.data(), x.b.data(), x.n);
        benchmark::DoNotOptimize(x.out.data());
    }
}

void Flint(benchmark::State& state) {
    flint_set_num_threads(Threads(state));
    Operands x(Digits(state));
    for (auto _ : state) {
        flint_mpn_mul_fft_main(x.out.data(), x.a.data(), x.n, x.b.data(), x.n);
        benchmark::DoNotOptimize(x.out.data());
    }
    flint_set_num_threads(1);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{10000000, 100000000}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Quillaro)->Apply(Sizes);
BENCHMARK(Flint)->Apply(Sizes);
BENCHMARK(Gmp)->ArgsProduct({{10000000, 100000000}, {1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
