// Reading and printing a long number against the memory's own speed: CBigNumber from a text of
// n digits (with a point in the middle, so both parts are read) and ToText of it, beside a memcpy
// of the same n bytes into a buffer already touched, in one run. Prints each size's ratio of the
// two; the target is at most 5 at 10^8 digits.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/big_number.h"

namespace {

constexpr double kTargetRatio = 5;

std::string RandomNumberText(std::size_t n) {
    std::mt19937_64 engine(7);
    std::string text(n + 1, '0');
    for (char& c : text) {
        c = static_cast<char>('0' + engine() % 10);
    }
    text[0] = '1';
    text[n / 2] = '.';
    text[n] = '3';
    return text;
}

void Memcpy(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string source = RandomNumberText(n);
    std::vector<char> target(source.size(), 1);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

void ParseAndPrint(benchmark::State& state) {
    const std::string text = RandomNumberText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::string printed = CBigNumber(text).ToText(true);
        benchmark::DoNotOptimize(printed.data());
        if (printed.size() != text.size()) {
            state.SkipWithError("the printed text is not the text read");
        }
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                m_seconds[run.run_name.function_name][run.run_name.args] =
                    run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%12s %14s %12s %8s %8s\n", "digits", "parse+print s", "memcpy s", "ratio",
                    "target");
        for (const auto& [size, ours] : m_seconds["ParseAndPrint"]) {
            const double copy = m_seconds["Memcpy"][size];
            if (copy > 0) {
                std::printf("%12s %14.5f %12.5f %8.1f %8.0f\n", size.c_str(), ours / 1000,
                            copy / 1000, ours / copy, kTargetRatio);
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> m_seconds;
};

}  // namespace

int main(int argc, char** argv) {
    using Function = void (*)(benchmark::State&);
    for (auto [name, function] :
         {std::pair<const char*, Function>{"Memcpy", Memcpy}, {"ParseAndPrint", ParseAndPrint}}) {
        benchmark::RegisterBenchmark(name, function)
            ->Arg(1000000)
            ->Arg(4000000)
            ->Arg(10000000)
            ->Arg(100000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
