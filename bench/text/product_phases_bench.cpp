// The phases of a whole product of two n-digit integers as the calculator runs it, each on its
// own: both operands' pairs to limbs, the limb product, its limbs to pairs, and the pairs to text.
// Each iteration starts from fresh memory, as one "=" does. Second argument: 1 for one thread, 0
// for all. Beside CPU seconds (process-wide) and page faults per iteration, so that a gain can be
// told apart from the machine's load.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/big_number.h"
#include "engine/natural/thread_pool.h"
#include "engine/scaled_natural.h"

namespace {

std::string RandomDigits(std::size_t n, unsigned seed) {
    std::mt19937_64 random(seed);
    std::string text(n, '0');
    for (char& c : text) {
        c = static_cast<char>('0' + random() % 10);
    }
    text[0] = '7';
    return text;
}

struct Usage {
    double cpu;
    long faults;
};

Usage Now() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt + usage.ru_majflt};
}

enum Phase { kOperands, kProduct, kPairs, kText };

void Phases(benchmark::State& state, Phase phase) {
    engine::natural::SetThreadCount(
        state.range(1) == 1 ? 1 : std::size_t(std::thread::hardware_concurrency()));
    const auto n = std::size_t(state.range(0));
    const CBigNumber a(RandomDigits(n, 1));
    const CBigNumber b(RandomDigits(n, 2));
    double cpu = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::natural::Natural product;
        std::optional<CBigNumber> result;
        if (phase > kProduct) {
            product = engine::natural::Multiply(engine::ToScaledNatural(a).value,
                                                engine::ToScaledNatural(b).value);
        }
        if (phase > kPairs) {
            result.emplace(engine::FromScaledNatural(product, 0, false));
            product = {};
        }
        engine::ScaledNatural x, y;
        if (phase == kProduct) {
            x = engine::ToScaledNatural(a);
            y = engine::ToScaledNatural(b);
        }
        const Usage before = Now();
        state.ResumeTiming();
        switch (phase) {
            case kOperands:
                x = engine::ToScaledNatural(a);
                y = engine::ToScaledNatural(b);
                break;
            case kProduct:
                product = engine::natural::Multiply(x.value, y.value);
                break;
            case kPairs:
                result.emplace(engine::FromScaledNatural(product, 0, false));
                break;
            case kText:
                benchmark::DoNotOptimize(result->ToText(true).data());
                break;
        }
        state.PauseTiming();
        const Usage after = Now();
        cpu += after.cpu - before.cpu;
        faults += after.faults - before.faults;
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["faults"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

void Args(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {10000000, 100000000}) {
        b->Args({n, 0})->Args({n, 1});
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(Phases, operands, kOperands)->Apply(Args);
BENCHMARK_CAPTURE(Phases, product, kProduct)->Apply(Args);
BENCHMARK_CAPTURE(Phases, pairs, kPairs)->Apply(Args);
BENCHMARK_CAPTURE(Phases, text, kText)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
