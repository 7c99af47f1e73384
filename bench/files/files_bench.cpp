// Files through the real window, offscreen: saving and opening a number of 10^8 digits (from the
// command to the finished job, the rename and the display included) must each take well under a
// second; and a start with a session file holding a 64 MB History must reach a shown window as
// fast as a start without one (under 0.2 s), the History coming back on the worker afterwards.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/session_file.h"
#include "ui/calculator_dlg.h"
#include "ui/display_widget.h"

namespace {

constexpr std::size_t kDigits = 100'000'000;

std::string Digits(std::size_t count) {
    std::string text(count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        text[i] = static_cast<char>('1' + i % 9);
    }
    return text;
}

void WaitForJob(ui::CCalculatorDlg& window) {
    while (window.Controller().IsJobRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

struct FileWindow {
    QTemporaryDir folder;
    ui::CCalculatorDlg window;
    QString file = folder.filePath("number.txt");

    FileWindow() {
        window.SetFileChooser([this](frontend::FileRequest, const QString&) { return file; });
        window.View().SetWarningHook([](std::string_view text, std::string_view) {
            std::fprintf(stderr, "box: %.*s\n", static_cast<int>(text.size()), text.data());
            std::abort();
        });
        window.show();
        window.Controller().Paste(Digits(kDigits));
    }
};

void BM_SaveNumber1e8(benchmark::State& state) {
    FileWindow files;
    for (auto _ : state) {
        files.window.SaveNumberAs();
        WaitForJob(files.window);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (kDigits + 1)));
}
BENCHMARK(BM_SaveNumber1e8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenNumber1e8(benchmark::State& state) {
    FileWindow files;
    files.window.SaveNumberAs();
    WaitForJob(files.window);
    for (auto _ : state) {
        files.window.OpenNumber();
        WaitForJob(files.window);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (kDigits + 1)));
}
BENCHMARK(BM_OpenNumber1e8)->Unit(benchmark::kMillisecond)->UseRealTime();

// A session of 64 MB: 64 entries of a million-digit sum each.
void WriteLargeSession(const std::string& path) {
    files::SessionState session;
    const std::string number = Digits(1'000'000 / 3) + ".";
    for (int i = 0; i < 64; ++i) {
        session.history.push_back({{number}, "+", {number}, {number}});
    }
    files::SaveSession(path, session);
}

// Arg 0: no session kept; arg 1: the 64 MB session. "shown" is the time to a shown window, the
// benchmark's own time that to the History being back.
void BM_StartWithSession(benchmark::State& state) {
    QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    if (state.range(0) == 1) {
        WriteLargeSession(files::SessionFilePath());
    }
    double shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<ui::CCalculatorDlg>();
        window->show();
        QCoreApplication::processEvents();
        shown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        WaitForJob(*window);
        benchmark::DoNotOptimize(window->Controller().History().Entries().size());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["shown_ms"] = 1000 * shown / static_cast<double>(state.iterations());
    qputenv("XDG_DATA_HOME", previous);
}
BENCHMARK(BM_StartWithSession)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
