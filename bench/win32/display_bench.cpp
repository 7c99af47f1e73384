// The Windows display with long texts, under Wine on a virtual screen: setting a 10^6-digit
// text, scrolling it, repainting it, typing at its end and resizing must each stay under 50 ms,
// paint included, at the display's size in the dialog and maximised. Then 1000000 ! in the real
// dialog: the time from the result's arrival on the interface thread until its first digits are
// painted (the target is under 1 s).
//
// Prints one line per case: the median and the slowest of its runs, in milliseconds.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calc/control_ids.h"
#include "win32/calculator_dlg.h"
#include "win32/display_control.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kDigits = 1'000'000;
constexpr int kRuns = 25;

std::string MillionDigits() {
    std::string text;
    text.reserve(kDigits + 1);
    for (std::int64_t i = 0; i < kDigits; ++i) {
        text.push_back(static_cast<char>('0' + (i * 7 + i / 13) % 10));
    }
    text.push_back('.');
    return text;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Runs step kRuns times, each followed by the paint it causes, and prints the times.
void Measure(const char* name, HWND display, const std::function<void()>& step) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        step();
        UpdateWindow(display);
        GdiFlush();
        times.push_back(Milliseconds(Clock::now() - start));
        Pump();
    }
    std::sort(times.begin(), times.end());
    std::printf("%-40s median %7.2f ms   slowest %7.2f ms\n", name, times[times.size() / 2],
                times.back());
}

void MeasureDisplay(winui::CCalculatorDlg& dialog, const char* size) {
    winui::CDisplayControl& display = dialog.Display();
    HWND window = display.Window();
    const std::string text = MillionDigits();
    std::printf("-- %s: %lld characters a line, %lld lines visible\n", size,
                static_cast<long long>(display.CharsPerLine()),
                static_cast<long long>(display.VisibleLineCount()));
    Measure("set 10^6 digits", window, [&] { display.SetText(text); });
    Measure("scroll by a page", window, [&] { SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0); });
    Measure("scroll to the end and back", window, [&] {
        SendMessageW(window, WM_VSCROLL, display.FirstVisibleLine() == 0 ? SB_BOTTOM : SB_TOP, 0);
    });
    Measure("repaint", window, [&] { InvalidateRect(window, nullptr, FALSE); });
    Measure("type a digit at the end", window, [&] {
        const auto end = static_cast<std::int64_t>(display.Text().size());
        display.Select(end, end);
        display.ReplaceSelection("7");
    });
    RECT frame{};
    GetWindowRect(dialog.Window(), &frame);
    int grow = 1;
    Measure("resize by a pixel", window, [&] {
        grow = -grow;
        SetWindowPos(dialog.Window(), nullptr, 0, 0, frame.right - frame.left + (grow > 0 ? 1 : 0),
                     frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

// 1000000 ! typed into the dialog; the time from the result's message to its painted digits.
void MeasureFactorial(winui::CCalculatorDlg& dialog) {
    dialog.Controller().OnReset();
    for (const int id : {calc::IDC_DIGIT1, calc::IDC_DIGIT0, calc::IDC_DIGIT0, calc::IDC_DIGIT0,
                         calc::IDC_DIGIT0, calc::IDC_DIGIT0, calc::IDC_DIGIT0}) {
        dialog.PressButton(id);
    }
    const auto started = Clock::now();
    dialog.PressButton(calc::IDC_FACTORIAL);
    double arrivalToPaint = 0;
    MSG message;
    while (dialog.Controller().IsJobRunning() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        const bool result = message.message == winui::DISPATCH_MESSAGE;
        const auto arrived = Clock::now();
        if (!dialog.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (result && !dialog.Controller().IsJobRunning()) {
            UpdateWindow(dialog.Display().Window());
            GdiFlush();
            arrivalToPaint = Milliseconds(Clock::now() - arrived);
        }
    }
    std::printf("-- 1000000 !: %zu characters, job %.0f ms; result to painted digits %.1f ms\n",
                dialog.Display().Text().size(), Milliseconds(Clock::now() - started),
                arrivalToPaint);
}

}  // namespace

int main() {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    winui::CCalculatorDlg dialog(GetModuleHandleW(nullptr));
    if (!dialog.Create()) {
        std::fprintf(stderr, "the dialog could not be created\n");
        return 1;
    }
    Pump();
    MeasureDisplay(dialog, "in the dialog");
    ShowWindow(dialog.Window(), SW_MAXIMIZE);
    Pump();
    MeasureDisplay(dialog, "maximised");
    ShowWindow(dialog.Window(), SW_RESTORE);
    Pump();
    MeasureFactorial(dialog);
    return 0;
}
