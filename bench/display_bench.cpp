// The display with a text of 10^6 digits: setting the text, scrolling, repainting, editing
// and resizing must each stay under 50 ms, so that the window never feels stuck. Every case
// includes the repaint it causes, rendered offscreen into an image, at the display's size in
// the dialog and at a maximised size. At 10^8 digits, the keys that move through the text, the
// repaint with the digit-count overlay and the zoom must stay under 50 ms as well.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdlib>
#include <string>

#include "ui/display_widget.h"

namespace {

constexpr std::int64_t kDigits = 1'000'000;

std::string DigitsText(std::int64_t digits) {
    std::string text;
    text.reserve(digits + 1);
    for (std::int64_t i = 0; i < digits; ++i) {
        text.push_back(static_cast<char>('0' + (i * 7 + i / 13) % 10));
    }
    text.push_back('.');
    return text;
}

std::string MillionDigits() {
    return DigitsText(kDigits);
}

// Made once: it takes a while.
const std::string& HundredMillionDigits() {
    static const std::string text = DigitsText(100'000'000);
    return text;
}

// A shown display of the benchmark's size holding the long text, and an image to paint into.
class DisplayFixture {
public:
    explicit DisplayFixture(const benchmark::State& state, std::string text = MillionDigits())
        : m_text(std::move(text)),
          m_image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  QImage::Format_RGB32) {
        QFont font("Liberation Mono");
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(14);
        m_display.SetDisplayFont(font);
        m_display.resize(m_image.size());
        m_display.show();
        m_display.SetText(m_text);
    }

    void Repaint() { m_display.render(&m_image); }

    const std::string& text() const { return m_text; }
    ui::CDisplayWidget& display() { return m_display; }

private:
    std::string m_text;
    QImage m_image;
    ui::CDisplayWidget m_display;
};

void BM_SetText(benchmark::State& state) {
    DisplayFixture f(state);
    for (auto _ : state) {
        f.display().SetText(f.text());
        f.Repaint();
    }
}

void BM_ScrollByPage(benchmark::State& state) {
    DisplayFixture f(state);
    QScrollBar* bar = f.display().verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        f.Repaint();
    }
}

void BM_ScrollToEnd(benchmark::State& state) {
    DisplayFixture f(state);
    QScrollBar* bar = f.display().verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() == 0 ? bar->maximum() : 0);
        f.Repaint();
    }
}

void BM_Repaint(benchmark::State& state) {
    DisplayFixture f(state);
    f.display().verticalScrollBar()->setValue(f.display().verticalScrollBar()->maximum() / 2);
    for (auto _ : state) {
        f.Repaint();
    }
}

// The calculator's edits: a digit appended at the end, the sign put in front and taken out.
void BM_AppendDigit(benchmark::State& state) {
    DisplayFixture f(state);
    ui::CDisplayWidget& display = f.display();
    for (auto _ : state) {
        const auto n = static_cast<std::int64_t>(display.Text().size());
        display.Select(n, n);
        display.ScrollCaret();
        display.ReplaceSelection("7");
        f.Repaint();
        state.PauseTiming();
        display.Select(n, n + 1);
        display.ReplaceSelection("");
        state.ResumeTiming();
    }
}

void BM_ToggleSign(benchmark::State& state) {
    DisplayFixture f(state);
    ui::CDisplayWidget& display = f.display();
    bool negative = false;
    for (auto _ : state) {
        display.Select(0, negative ? 1 : 0);
        display.ScrollCaret();
        display.ReplaceSelection(negative ? "" : "-");
        f.Repaint();
        negative = !negative;
    }
}

void BM_Resize(benchmark::State& state) {
    DisplayFixture f(state);
    ui::CDisplayWidget& display = f.display();
    const int width = display.width();
    bool wide = false;
    for (auto _ : state) {
        display.resize(wide ? width : width + 101, display.height());
        f.Repaint();
        wide = !wide;
    }
}

// Page Down to the end, then Ctrl+Home, and again, with the overlay showing where the view is.
void BM_PageKeys100M(benchmark::State& state) {
    DisplayFixture f(state, HundredMillionDigits());
    ui::CDisplayWidget& display = f.display();
    for (auto _ : state) {
        const bool atEnd =
            display.FirstVisibleLine() + display.VisibleLineCount() >= display.LineCount();
        display.Move(atEnd ? frontend::WindowShortcut::TextStart
                           : frontend::WindowShortcut::PageDown);
        f.Repaint();
    }
}

void BM_EndKeys100M(benchmark::State& state) {
    DisplayFixture f(state, HundredMillionDigits());
    ui::CDisplayWidget& display = f.display();
    for (auto _ : state) {
        display.Move(display.FirstVisibleLine() == 0 ? frontend::WindowShortcut::TextEnd
                                                     : frontend::WindowShortcut::TextStart);
        f.Repaint();
    }
}

void BM_RepaintWithOverlay100M(benchmark::State& state) {
    DisplayFixture f(state, HundredMillionDigits());
    f.display().verticalScrollBar()->setValue(f.display().verticalScrollBar()->maximum() / 2);
    for (auto _ : state) {
        f.Repaint();
    }
    state.counters["overlay_lines"] = static_cast<double>(f.display().OverlayLines().size());
}

void BM_Zoom100M(benchmark::State& state) {
    DisplayFixture f(state, HundredMillionDigits());
    f.display().verticalScrollBar()->setValue(f.display().verticalScrollBar()->maximum() / 3);
    bool larger = false;
    for (auto _ : state) {
        f.display().Zoom(larger ? 1 : -1);
        f.Repaint();
        larger = !larger;
    }
}

// Width × height in pixels: the display in the dialog at its created size, and maximised.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({359, 152})->Args({1900, 950})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SetText)->Apply(Sizes);
BENCHMARK(BM_ScrollByPage)->Apply(Sizes);
BENCHMARK(BM_ScrollToEnd)->Apply(Sizes);
BENCHMARK(BM_Repaint)->Apply(Sizes);
BENCHMARK(BM_AppendDigit)->Apply(Sizes);
BENCHMARK(BM_ToggleSign)->Apply(Sizes);
BENCHMARK(BM_Resize)->Apply(Sizes);
BENCHMARK(BM_PageKeys100M)->Apply(Sizes);
BENCHMARK(BM_EndKeys100M)->Apply(Sizes);
BENCHMARK(BM_RepaintWithOverlay100M)->Apply(Sizes);
BENCHMARK(BM_Zoom100M)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    // Painting into an image needs no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
