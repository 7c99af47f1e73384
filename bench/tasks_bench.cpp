// T1-T6: the engine against GMP on the same tasks in one run, text in and decimal text out on
// both sides, at 10^4, 10^5 and 10^6 digits (T2b: divisors of that many digits; T4: exponents
// 10^5 to 10^7). Prints the benchmark lines, then a table with each row's ratio to GMP, the ratio
// the row must reach, the peak memory of both sides and their ratio, and the growth from 10^5 to
// 10^6 digits.
// With --benchmark_repetitions the table takes the medians.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "allocation_meter.h"
#include "engine/big_number.h"
#include "engine/natural/natural.h"

namespace {

std::string RandomDigits(std::size_t n, unsigned seed) {
    std::mt19937 engine(seed);
    std::string digits(n, '0');
    for (char& c : digits) {
        c = char('0' + engine() % 10);
    }
    digits[0] = char('1' + engine() % 9);
    return digits;
}

std::size_t Size(const benchmark::State& state) {
    return std::size_t(state.range(0));
}

void Keep(const std::string& text) {
    benchmark::DoNotOptimize(text.data());
}

// GMP's decimal text of x, as the result of each of its tasks.
void KeepGmp(const mpz_t x) {
    char* text = mpz_get_str(nullptr, 10, x);
    benchmark::DoNotOptimize(text);
    bench::ReleaseCounted(text);
}

// Times task, and measures on one more run before the timed ones the high-water mark of the
// bytes it holds beyond those held before it (the operands' texts). Both sides allocate through
// the same meter (operator new; GMP's functions, set in main). The engine's kept transform
// buffers and twiddle tables are freed before that run, so that they are made, and counted,
// within it; the timed runs find them as a calculator's later operations do.
template <class F>
void Measured(benchmark::State& state, F&& task) {
    engine::natural::ReleaseKeptMemory();
    bench::ResetPeakBytes();
    const std::size_t before = bench::HeldBytes();
    task();
    const std::size_t peak = bench::PeakBytes() - before;
    for (auto _ : state) {
        task();
    }
    state.counters["peak_MB"] = double(peak) / (1 << 20);
}

struct Gmp {
    Gmp() { mpz_inits(a, b, c, nullptr); }
    ~Gmp() { mpz_clears(a, b, c, nullptr); }
    mpz_t a, b, c;
};

// T1: the product of two n-digit integers.
void T1Quillaro(benchmark::State& state) {
    const std::string x = RandomDigits(Size(state), 1), y = RandomDigits(Size(state), 2);
    Measured(state, [&] { Keep(CBigNumber(x).Multiply(CBigNumber(y)).ToText(true)); });
}
void T1Gmp(benchmark::State& state) {
    const std::string x = RandomDigits(Size(state), 1), y = RandomDigits(Size(state), 2);
    Gmp g;
    Measured(state, [&] {
        mpz_set_str(g.a, x.c_str(), 10);
        mpz_set_str(g.b, y.c_str(), 10);
        mpz_mul(g.c, g.a, g.b);
        KeepGmp(g.c);
    });
}

// T2a: 1/7 to n fraction digits.
void T2aQuillaro(benchmark::State& state) {
    Measured(state, [&] {
        CBigNumber one("1");
        one.m_nPrecision = std::int32_t(Size(state));
        Keep(one.Divide(CBigNumber("7")).ToText(true));
    });
}
void T2aGmp(benchmark::State& state) {
    Gmp g;
    Measured(state, [&] {
        mpz_ui_pow_ui(g.a, 10, Size(state));
        mpz_tdiv_q_ui(g.c, g.a, 7);
        KeepGmp(g.c);
    });
}

// T2b: a 2n-digit integer by an n-digit one, to n fraction digits.
void T2bQuillaro(benchmark::State& state) {
    const std::string x = RandomDigits(2 * Size(state), 3), y = RandomDigits(Size(state), 4);
    Measured(state, [&] {
        CBigNumber dividend(x);
        dividend.m_nPrecision = std::int32_t(Size(state));
        Keep(dividend.Divide(CBigNumber(y)).ToText(true));
    });
}
void T2bGmp(benchmark::State& state) {
    const std::string x = RandomDigits(2 * Size(state), 3), y = RandomDigits(Size(state), 4);
    Gmp g;
    Measured(state, [&] {
        mpz_set_str(g.a, x.c_str(), 10);
        mpz_set_str(g.b, y.c_str(), 10);
        mpz_ui_pow_ui(g.c, 10, Size(state));
        mpz_mul(g.a, g.a, g.c);
        mpz_tdiv_q(g.c, g.a, g.b);
        KeepGmp(g.c);
    });
}

// T3: n!.
void T3Quillaro(benchmark::State& state) {
    const std::string n = std::to_string(Size(state));
    Measured(state, [&] { Keep(CBigNumber(n).Factorial().ToText(true)); });
}
void T3Gmp(benchmark::State& state) {
    Gmp g;
    Measured(state, [&] {
        mpz_fac_ui(g.c, Size(state));
        KeepGmp(g.c);
    });
}

// T4: 2^n.
void T4Quillaro(benchmark::State& state) {
    const std::string n = std::to_string(Size(state));
    Measured(state, [&] { Keep(CBigNumber("2").Power(CBigNumber(n)).ToText(true)); });
}
void T4Gmp(benchmark::State& state) {
    Gmp g;
    Measured(state, [&] {
        mpz_ui_pow_ui(g.c, 2, Size(state));
        KeepGmp(g.c);
    });
}

// T5: sqrt(2) to n fraction digits; the root keeps the radicand's precision.
void T5Quillaro(benchmark::State& state) {
    Measured(state, [&] {
        CBigNumber two("2");
        two.m_nPrecision = std::int32_t(Size(state));
        Keep(two.SquareRoot().ToText(true));
    });
}
void T5Gmp(benchmark::State& state) {
    Gmp g;
    Measured(state, [&] {
        mpz_ui_pow_ui(g.a, 10, 2 * Size(state));
        mpz_mul_ui(g.a, g.a, 2);
        mpz_sqrt(g.c, g.a);
        KeepGmp(g.c);
    });
}

// T6: parse and print an n-digit number.
void T6Quillaro(benchmark::State& state) {
    const std::string x = RandomDigits(Size(state), 5);
    Measured(state, [&] { Keep(CBigNumber(x).ToText(true)); });
}
void T6Gmp(benchmark::State& state) {
    const std::string x = RandomDigits(Size(state), 5);
    Gmp g;
    Measured(state, [&] {
        mpz_set_str(g.a, x.c_str(), 10);
        KeepGmp(g.a);
    });
}

struct Task {
    const char* name;
    void (*quillaro)(benchmark::State&);
    void (*gmp)(benchmark::State&);
    std::vector<std::int64_t> sizes;
    // The best peer's time over GMP's in the measurements: the ratio to reach.
    double targetRatio;
    bool growthChecked;
};

const std::vector<Task>& Tasks() {
    static const std::vector<Task> tasks = {
        {"T1", T1Quillaro, T1Gmp, {10000, 100000, 1000000}, 0.072 / 0.209, true},
        {"T2a", T2aQuillaro, T2aGmp, {10000, 100000, 1000000}, 0.0052 / 0.088, false},
        {"T2b", T2bQuillaro, T2bGmp, {10000, 100000, 1000000}, 0.018 / 0.018, false},
        {"T3", T3Quillaro, T3Gmp, {10000, 100000, 1000000}, 0.87 / 0.87, true},
        {"T4", T4Quillaro, T4Gmp, {100000, 1000000, 10000000}, 0.15 / 0.33, true},
        {"T5", T5Quillaro, T5Gmp, {10000, 100000, 1000000}, 0.14 / 0.14, true},
        {"T6", T6Quillaro, T6Gmp, {10000, 100000, 1000000}, 0.0095 / 0.136, false},
    };
    return tasks;
}

// Collects each run's seconds per iteration and prints the summary table at the end.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // With --benchmark_repetitions the median is kept, else the single run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration ? run.iterations > 0 && run.repetitions <= 1
                                                  : median) {
                const std::string key = run.run_name.function_name + "/" + run.run_name.args;
                m_seconds[key] = run.GetAdjustedRealTime() / 1000;  // milliseconds to seconds
                auto peak = run.counters.find("peak_MB");
                if (peak != run.counters.end()) {
                    m_peakMegabytes[key] = peak->second;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-5s %9s %12s %12s %8s %8s %5s %9s %9s %6s %8s\n", "task", "size",
                    "Quillaro s", "GMP s", "ratio", "target", "meets", "Q peak MB", "G peak MB",
                    "memory", "growth");
        for (const Task& task : Tasks()) {
            for (std::size_t i = 0; i < task.sizes.size(); ++i) {
                PrintRow(task, i);
            }
        }
    }

private:
    static double Find(const std::map<std::string, double>& values, const std::string& name,
                       std::int64_t size) {
        auto it = values.find(name + "/" + std::to_string(size));
        return it == values.end() ? 0 : it->second;
    }
    double Seconds(const std::string& name, std::int64_t size) const {
        return Find(m_seconds, name, size);
    }

    void PrintRow(const Task& task, std::size_t i) const {
        const std::string name = task.name;
        const double ours = Seconds(name + "/Quillaro", task.sizes[i]);
        const double gmp = Seconds(name + "/GMP", task.sizes[i]);
        if (ours == 0 || gmp == 0) {
            return;  // filtered out
        }
        const bool largest = i + 1 == task.sizes.size();
        const double ratio = ours / gmp;
        std::printf("%-5s %9lld %12.5f %12.5f %8.3f %8.3f %5s", task.name, (long long)task.sizes[i],
                    ours, gmp, ratio, task.targetRatio,
                    !largest                    ? ""
                    : ratio <= task.targetRatio ? "yes"
                                                : "NO");
        const double ourPeak = Find(m_peakMegabytes, name + "/Quillaro", task.sizes[i]);
        const double gmpPeak = Find(m_peakMegabytes, name + "/GMP", task.sizes[i]);
        std::printf(" %9.1f %9.1f %6.2f", ourPeak, gmpPeak, gmpPeak > 0 ? ourPeak / gmpPeak : 0.0);
        const double previous = i > 0 ? Seconds(name + "/Quillaro", task.sizes[i - 1]) : 0;
        if (task.growthChecked && largest && previous > 0) {
            std::printf(" %7.1fx%s", ours / previous, ours / previous <= 15 ? "" : " (> 15x)");
        }
        std::printf("\n");
    }

    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_peakMegabytes;
};

}  // namespace

int main(int argc, char** argv) {
    // GMP's blocks are counted like operator new's.
    mp_set_memory_functions(
        [](std::size_t size) { return bench::AllocateCounted(size); },
        [](void* p, std::size_t, std::size_t size) { return bench::ReallocateCounted(p, size); },
        [](void* p, std::size_t) { bench::ReleaseCounted(p); });
    for (const Task& task : Tasks()) {
        for (auto [side, function] : {std::pair{"Quillaro", task.quillaro}, {"GMP", task.gmp}}) {
            auto* b = benchmark::RegisterBenchmark((std::string(task.name) + "/" + side).c_str(),
                                                   function);
            for (std::int64_t size : task.sizes) {
                b->Arg(size);
            }
            b->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
