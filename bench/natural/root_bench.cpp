// In-process square roots without text: floor(sqrt(a)) of an n-digit radicand (random limbs), at
// 10^6, 10^7 and 10^8 digits, each on one thread (second argument 1) and on all (0). Beside the
// time, the minor page faults an iteration takes (fresh pages the system clears) and the CPU
// seconds per wall second, which moves less with a shared machine's load than the time.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/natural/limb_ops.h"
#include "engine/natural/natural.h"
#include "engine/natural/thread_pool.h"

namespace {

using engine::natural::kBase;
using engine::natural::Limb;
using engine::natural::Natural;

struct Usage {
    double cpuSeconds;
    long minorFaults;
};

Usage Now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_minflt};
}

void Root(benchmark::State& state) {
    const bool one = state.range(1) == 1;
    engine::natural::SetThreadCount(one ? 1 : std::thread::hardware_concurrency());
    const std::size_t n = (std::size_t(state.range(0)) + 8) / 9;
    std::mt19937_64 random(5);
    std::vector<Limb> limbs(n);
    for (Limb& limb : limbs) {
        limb = Limb(random() % kBase);
    }
    limbs.back() = kBase / 3;
    const Natural a = engine::natural::MakeNatural(std::move(limbs));
    double cpu = 0, wall = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Natural copy = a;
        state.ResumeTiming();
        const Usage before = Now();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine::natural::SquareRoot(std::move(copy)));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Usage after = Now();
        cpu += after.cpuSeconds - before.cpuSeconds;
        faults += after.minorFaults - before.minorFaults;
    }
    const auto iterations = double(state.iterations());
    state.counters["faults"] = double(faults) / iterations;
    state.counters["cpu/wall"] = wall > 0 ? cpu / wall : 0;
    engine::natural::SetThreadCount(0);
}

BENCHMARK(Root)
    ->ArgsProduct({{1000000, 10000000, 100000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
