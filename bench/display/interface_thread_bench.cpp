// The interface thread with a display of 10^8 digits: each key press, and the Finish of each job
// it starts, must keep the thread busy no more than 50 ms beyond showing the new text. The time
// reported is the interface thread's own: the handler, plus every task the press's job posts
// back, until no job runs; the worker's time and the repaint are not in it. The calculator runs
// on the real display widget and view; only the dispatcher is a timed queue in place of Qt's.

#include <benchmark/benchmark.h>

#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "calc/calculator.h"
#include "calc/control_ids.h"
#include "calc/dispatcher.h"
#include "ui/clipboard.h"
#include "ui/display_widget.h"
#include "ui/qt_view.h"

namespace {

// QUILLARO_BENCH_DIGITS sets another size: below 64 MB the history keeps the numbers whole.
const std::size_t kDigits = [] {
    const char* digits = std::getenv("QUILLARO_BENCH_DIGITS");
    return digits == nullptr ? std::size_t{100'000'000} : std::size_t{std::stoull(digits)};
}();

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs posted tasks on the calling thread and tells how long each took.
class CTimedDispatcher : public calc::IDispatcher {
public:
    void Post(std::function<void()> task) override {
        {
            const std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_ready.notify_one();
    }

    // Waits for the next task, runs it and returns its seconds.
    double RunNext() {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return !m_tasks.empty(); });
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        const auto start = Clock::now();
        task();
        return SecondsSince(start);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_tasks;
};

class CalculatorFixture {
public:
    CalculatorFixture() : m_pDisplay(new ui::CDisplayWidget(&m_window)) {
        m_view.SetWarningHook([](std::string_view, std::string_view) {});
        m_view.SetBeepHook([] {});
        m_window.resize(400, 300);
        m_pDisplay->resize(360, 150);
        m_controller.Initialize();
    }

    // Interface-thread seconds of press and of every task its job brings back.
    double Press(const std::function<void(calc::CCalculatorController&)>& press) {
        const auto start = Clock::now();
        press(m_controller);
        double seconds = SecondsSince(start);
        while (m_controller.IsJobRunning()) {
            seconds += m_dispatcher.RunNext();
        }
        return seconds;
    }

    // A 10^8-digit integer as a typed entry, or as the result of a job.
    void MakeEntry() {
        Press([](calc::CCalculatorController& c) { c.OnReset(); });
        std::string digits(kDigits, '0');
        for (std::size_t i = 0; i < kDigits; ++i) {
            digits[i] = static_cast<char>('1' + (i * 7 + i / 13) % 9);
        }
        Press([&](calc::CCalculatorController& c) { c.Paste(digits); });
    }
    void MakeResult() {
        MakeEntry();
        Press([](calc::CCalculatorController& c) { c.OnTrunc(); });
    }

    calc::CCalculatorController& Controller() { return m_controller; }
    const std::string& Text() const { return m_pDisplay->Text(); }

private:
    QWidget m_window;
    ui::CDisplayWidget* m_pDisplay;
    ui::CQtView m_view{m_window, *m_pDisplay};
    CTimedDispatcher m_dispatcher;
    calc::CCalculatorController m_controller{m_view, m_dispatcher};
};

CalculatorFixture& Fixture() {
    static CalculatorFixture fixture;
    return fixture;
}

enum class Start { Entry, Result, ResultPlus };

void Prepare(Start start) {
    CalculatorFixture& f = Fixture();
    if (start == Start::Entry) {
        f.MakeEntry();
        return;
    }
    f.MakeResult();
    if (start == Start::ResultPlus) {
        // A 10^8-digit left operand, and a short right one typed.
        f.Press([](calc::CCalculatorController& c) { c.OnOperator(2); });
        f.Press([](calc::CCalculatorController& c) { c.OnDigit('3'); });
    }
}

void Measure(benchmark::State& state, Start start,
             const std::function<void(calc::CCalculatorController&)>& press) {
    for (auto _ : state) {
        Prepare(start);
        state.SetIterationTime(Fixture().Press(press));
    }
    state.counters["display_chars"] = static_cast<double>(Fixture().Text().size());
}

#define PRESS(name, start, body)                                                    \
    void BM_##name(benchmark::State& state) {                                       \
        Measure(state, Start::start, [](calc::CCalculatorController& c) { body; }); \
    }                                                                               \
    BENCHMARK(BM_##name)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond)

PRESS(DigitAppendedToEntry, Entry, c.OnDigit('7'));
PRESS(BackOnEntry, Entry, c.OnBack());
PRESS(OperatorTakesEntry, Entry, c.OnOperator(2));
PRESS(TruncOfEntry, Entry, c.OnTrunc());
PRESS(SignOnResult, Result, c.OnSign());
PRESS(BackOnResult, Result, c.OnBack());
PRESS(DigitOnResult, Result, c.OnDigit('3'));
PRESS(CeilOfResult, Result, c.OnCeil());
PRESS(FactorialRefused, Result, c.OnFactorial());
PRESS(PiOverResult, Result, c.OnPi());
PRESS(EraseResult, Result, c.OnErase());
PRESS(ResetResult, Result, c.OnReset());
PRESS(EqualsWithLongLeftOperand, ResultPlus, c.OnEquals());
PRESS(ChainWithLongLeftOperand, ResultPlus, c.OnOperator(5));

// Copying hands the clipboard every byte: the copy is the work asked for, so it is shown apart.
void BM_CopyResultToClipboard(benchmark::State& state) {
    for (auto _ : state) {
        Prepare(Start::Result);
        const auto start = Clock::now();
        const calc::SharedText text = Fixture().Controller().ShareText();
        ui::CopyToClipboard(text.text);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_CopyResultToClipboard)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
