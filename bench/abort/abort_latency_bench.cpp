// How long ESC takes to leave the worker idle with the computation's thread gone, for the longest
// jobs the calculator runs. Each benchmark first times the whole computation, then aborts it at
// points spread over that time, so that every phase of the work (conversions included) is hit.
// Reported: the median and the worst abort, and where in the computation the worst one came (as
// a fraction of its time, so that the phase it hit can be told); the median is the benchmark's
// time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "calc/job_runner.h"
#include "calc/queue_dispatcher.h"
#include "engine/big_number.h"
#include "engine/constant_digits.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
constexpr int kAbortPoints = 11;

// Digits 1..9 from a fixed linear congruential sequence: the same operands on every run.
std::string PseudoRandomDigits(std::size_t count, std::uint32_t seed) {
    std::string digits(count, '0');
    for (char& digit : digits) {
        seed = seed * 1664525u + 1013904223u;
        digit = static_cast<char>('1' + (seed >> 16) % 9);
    }
    return digits;
}

// Starts compute as a job, waits headStart, then times Stop plus the runner's destruction, which
// joins the job's thread. Returns a negative time when the job had finished before the abort.
double AbortAfter(const std::function<void()>& compute, Clock::duration headStart) {
    calc::CQueueDispatcher dispatcher;
    std::atomic<bool> finished{false};
    auto runner = std::make_unique<calc::CJobRunner>(dispatcher, [](calc::JobFailure) {});
    runner->Start([&]() -> calc::CJobRunner::Finish {
        compute();
        finished = true;
        return [] {};
    });
    std::this_thread::sleep_for(headStart);
    const auto escape = Clock::now();
    runner->Stop();
    runner.reset();
    const double latency = Seconds(Clock::now() - escape).count();
    return finished ? -1.0 : latency;
}

void MeasureAbort(benchmark::State& state, const std::function<void()>& compute) {
    const auto begin = Clock::now();
    compute();
    const auto whole = Clock::now() - begin;

    for (auto _ : state) {
        std::vector<double> latencies;
        double worst = 0;
        double worstAt = 0;  // the worst abort's point, as a fraction of the whole time
        for (int point = 0; point < kAbortPoints; ++point) {
            const double latency =
                AbortAfter(compute, whole * (2 * point + 1) / (2 * kAbortPoints));
            if (latency < 0) {
                continue;
            }
            if (latency > worst) {
                worst = latency;
                worstAt = (2.0 * point + 1) / (2 * kAbortPoints);
            }
            latencies.push_back(latency);
        }
        if (latencies.empty()) {
            state.SkipWithError("every job finished before its abort");
            return;
        }
        std::sort(latencies.begin(), latencies.end());
        const double median = latencies[latencies.size() / 2];
        state.SetIterationTime(median);
        state.counters["median_ms"] = median * 1e3;
        state.counters["worst_ms"] = latencies.back() * 1e3;
        state.counters["worst_at"] = worstAt;
        state.counters["aborted"] = static_cast<double>(latencies.size());
        state.counters["whole_s"] = Seconds(whole).count();
    }
}

void BM_AbortFactorial200000(benchmark::State& state) {
    const CBigNumber n(200000);
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(n.Factorial()); });
}

void BM_AbortMillionDigitQuotient(benchmark::State& state) {
    const CBigNumber dividend(PseudoRandomDigits(2'000'000, 1));
    const CBigNumber divisor(PseudoRandomDigits(1'000'000, 2));
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(dividend.Divide(divisor)); });
}

// At 10^7 digits, each computation with the conversions of its result to text, as the
// calculator's jobs do: products, quotients, roots, factorials and powers of that size, and
// reading and writing a number of that length.
constexpr std::size_t kLarge = 10'000'000;

void BM_AbortLargeProduct(benchmark::State& state) {
    const CBigNumber a(PseudoRandomDigits(kLarge, 3)), b(PseudoRandomDigits(kLarge, 4));
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(a.Multiply(b).ToText(true)); });
}

void BM_AbortLargeQuotient(benchmark::State& state) {
    const CBigNumber dividend(PseudoRandomDigits(kLarge, 5));
    const CBigNumber divisor(PseudoRandomDigits(kLarge / 2, 6));
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(dividend.Divide(divisor).ToText(true)); });
}

void BM_AbortLargeRoot(benchmark::State& state) {
    CBigNumber two(2);
    two.m_nPrecision = static_cast<std::int32_t>(kLarge);
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(two.SquareRoot().ToText(true)); });
}

void BM_AbortLargeFactorial(benchmark::State& state) {
    const CBigNumber n(1'700'000);  // 10^7 digits
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(n.Factorial().ToText(true)); });
}

void BM_AbortLargePower(benchmark::State& state) {
    const CBigNumber three(3), exponent(20'959'760);  // 10^7 digits
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(three.Power(exponent).ToText(true)); });
}

void BM_AbortLargeParseAndPrint(benchmark::State& state) {
    const std::string text = PseudoRandomDigits(kLarge, 7);
    MeasureAbort(state, [&] { benchmark::DoNotOptimize(CBigNumber(text).ToText(true)); });
}

void BM_AbortLargePi(benchmark::State& state) {
    MeasureAbort(state, [&] {
        benchmark::DoNotOptimize(engine::ConstantText(engine::Constant::Pi, kLarge));
    });
}

void BM_AbortLargeE(benchmark::State& state) {
    MeasureAbort(state, [&] {
        benchmark::DoNotOptimize(engine::ConstantText(engine::Constant::E, kLarge));
    });
}

void Once(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AbortFactorial200000)->Apply(Once);
BENCHMARK(BM_AbortMillionDigitQuotient)->Apply(Once);
BENCHMARK(BM_AbortLargeProduct)->Apply(Once);
BENCHMARK(BM_AbortLargeQuotient)->Apply(Once);
BENCHMARK(BM_AbortLargeRoot)->Apply(Once);
BENCHMARK(BM_AbortLargeFactorial)->Apply(Once);
BENCHMARK(BM_AbortLargePower)->Apply(Once);
BENCHMARK(BM_AbortLargeParseAndPrint)->Apply(Once);
BENCHMARK(BM_AbortLargePi)->Apply(Once);
BENCHMARK(BM_AbortLargeE)->Apply(Once);

}  // namespace

BENCHMARK_MAIN();
