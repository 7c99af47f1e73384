// A thousand long jobs started and aborted in a row, with keys and pastes between them: every
// abort leaves the calculator reset at once, no abandoned job ever writes to it again, and the
// calculator computes exactly afterwards. Run under AddressSanitizer (no leak, no use after
// free) and ThreadSanitizer (no race) as well.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "calc/busy_state.h"
#include "calc/calc_op.h"
#include "calc/calculator.h"
#include "calc/control_ids.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"

namespace {

constexpr int kJobs = 1000;

std::string Digits(std::size_t count, unsigned seed) {
    std::string digits(count, '0');
    for (char& d : digits) {
        seed = seed * 1103515245u + 12345u;
        d = static_cast<char>('1' + (seed >> 16) % 9);
    }
    return digits;
}

const std::string kDividend = Digits(1000, 1);
const std::string kDivisor = Digits(900, 2);

class AbortStorm : public testing::Test {
protected:
    AbortStorm() {
        view.SetTitle("Quillaro v");
        controller.Initialize();
        view.SetItemText(calc::IDC_PRECISION, "5000000");
        controller.OnPrecisionEdited();
        title = view.Title();
        view.TakeEvents();
    }

    void Press(std::initializer_list<int> ids) {
        for (const int id : ids) {
            controller.OnCommand(id);
        }
    }

    void Type(std::string_view digits) {
        for (const char c : digits) {
            controller.OnDigit(c);
        }
    }

    // Each runs from a fifth of a second (the quotient) to seconds unless aborted.
    void StartLongJob(int kind) {
        switch (kind) {
            case 0:
                Type("1000000");
                Press({calc::IDC_FACTORIAL});
                break;
            case 1:
                Type("7");
                Press({calc::IDC_POWER});
                Type("30000000");
                Press({calc::IDC_EQUALS});
                break;
            case 2:  // five million digits of a quotient of long operands
                controller.Paste(kDividend);
                Press({calc::IDC_DIVIDE});
                controller.Paste(kDivisor);
                Press({calc::IDC_EQUALS});
                break;
            default:
                Type("3");
                Press({calc::IDC_POWER});
                Type("50000000");
                Press({calc::IDC_EQUALS});
                break;
        }
    }

    // Keys and pastes between the jobs; returns how many beeps they cause.
    int KeysAndPastes(int i) {
        switch (i % 3) {
            case 0:
                controller.Paste("-123.4500");
                Press({calc::IDC_SIGN, calc::IDC_BACK});
                return 0;
            case 1:
                controller.Paste("12 34");  // refused
                Type("5.5");
                Press({calc::IDC_POINT});  // a second point
                return 2;
            default:
                Type("42");
                Press({calc::IDC_MULTIPLY, calc::IDC_RESET});
                return 0;
        }
    }

    // left op right =, run to its end; returns the display.
    std::string Compute(std::string_view left, int op, std::string_view right) {
        Type(left);
        Press({op});
        Type(right);
        Press({calc::IDC_EQUALS});
        while (controller.IsJobRunning()) {
            dispatcher.WaitAndRun(100);
        }
        return view.DisplayText();
    }

    void ExpectReset(int i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(controller.IsJobRunning());
        EXPECT_EQ(view.DisplayText(), "0.");
        EXPECT_EQ(controller.PendingOp(), calc::OP_NONE);
        EXPECT_TRUE(controller.IsNewEntry());
        EXPECT_TRUE(controller.Accumulator().IsZero());
        EXPECT_EQ(view.Title(), title);
        EXPECT_EQ(view.WaitCursorDepth(), 0);
        EXPECT_TRUE(view.IsItemEnabled(calc::IDC_EQUALS));
        EXPECT_TRUE(view.IsItemEnabled(calc::IDC_PRECISION));
    }

    calc::CTextView view;
    calc::CQueueDispatcher dispatcher;
    calc::CCalculatorController controller{view, dispatcher};
    std::string title;
};

TEST_F(AbortStorm, ThousandAbortedJobsLeaveACalculatorThatComputes) {
    const auto start = std::chrono::steady_clock::now();
    int beeps = 0;
    for (int i = 0; i < kJobs; ++i) {
        beeps += KeysAndPastes(i);
        Press({calc::IDC_RESET});
        StartLongJob(i % 4);
        ASSERT_TRUE(controller.IsJobRunning()) << i;
        const std::string entry = view.DisplayText();
        // Some aborts come at once, some once the job is deep in the engine; late results of
        // earlier jobs may arrive meanwhile and must be dropped.
        if (i % 5 != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
        }
        dispatcher.RunPending();
        EXPECT_TRUE(controller.IsJobRunning()) << i;
        EXPECT_EQ(view.DisplayText(), entry) << i;
        controller.OnReset();
        ExpectReset(i);
        if (i % 100 == 99) {
            EXPECT_EQ(Compute("2", calc::IDC_ADD, "3"), "5.") << i;
            controller.OnReset();
        }
    }
    // Whatever the abandoned jobs still post is dropped.
    for (int k = 0; k < 20; ++k) {
        dispatcher.WaitAndRun(5);
    }
    ExpectReset(kJobs);
    const auto events = view.TakeEvents();
    EXPECT_EQ(static_cast<int>(events.size()), beeps);
    for (const calc::CTextView::Event& event : events) {
        EXPECT_EQ(event.kind, calc::CTextView::Event::BEEP) << event.caption << ": " << event.text;
    }

    EXPECT_EQ(Compute("12", calc::IDC_MULTIPLY, "12"), "144.");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("[ figures  ] %d jobs started and aborted in %.2f s\n", kJobs, took.count());
}

}  // namespace
