// Running out of memory at any allocation of a key press, on any thread: each allocation of the
// press is made to fail in turn, and every run must end either as the press ends without a
// failure (same state, same boxes) or with the calculator as before the press and exactly one
// "Allocation Error" box. The presses reach the fast kernels: products by transform, Newton
// division, the square root, powers and factorials, besides the interface thread's own edits.
//
// This binary replaces the global operator new: armed, it fails the n-th allocation made by any
// thread from then on.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "calc/control_ids.h"
#include "calc/key_session.h"

namespace {

// Allocations left before the one that fails; negative when none is armed or it has failed.
std::atomic<long> g_allocationsBeforeFailure{-1};

// Blocks for the aligned forms of new: Windows' C library has no aligned_alloc, and its aligned
// blocks must be freed by _aligned_free.
void* AllocateAligned(std::size_t size, std::size_t alignment) {
#ifdef _WIN32
    return _aligned_malloc(size, alignment);
#else
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void FreeAligned(void* block) {
#ifdef _WIN32
    _aligned_free(block);
#else
    std::free(block);
#endif
}

// alignment 0: the plain forms of new.
void* Allocate(std::size_t size, std::size_t alignment, bool nothrow) {
    if (g_allocationsBeforeFailure.load(std::memory_order_relaxed) >= 0 &&
        g_allocationsBeforeFailure.fetch_sub(1) == 0) {
        if (nothrow) {
            return nullptr;
        }
        throw std::bad_alloc();
    }
    size = size == 0 ? 1 : size;
    void* block = alignment == 0 ? std::malloc(size) : AllocateAligned(size, alignment);
    if (block == nullptr && !nothrow) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 0, false);
}
void* operator new[](std::size_t size) {
    return Allocate(size, 0, false);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0, true);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment), false);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    FreeAligned(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    FreeAligned(block);
}

namespace {

// What the calculator holds and shows, apart from the timing texts.
struct Snapshot {
    std::string display;
    int pendingOp;
    bool newEntry;
    bool pointEntered;
    bool negative;
    std::string accumulator;
    int precision;
    std::size_t historyEntries;
    bool keypadEnabled;
    int waitCursorDepth;
    bool jobRunning;
    std::vector<calc::CTextView::Event> events;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(calc::CKeySession& session) {
    calc::CCalculatorController& c = session.Controller();
    calc::CTextView& view = session.View();
    return {view.DisplayText(),
            c.PendingOp(),
            c.IsNewEntry(),
            c.IsPointEntered(),
            c.IsDisplayNegative(),
            c.Accumulator().ToText(true),
            c.Accumulator().m_nPrecision,
            c.History().Entries().size(),
            view.IsItemEnabled(calc::IDC_EQUALS) && view.IsItemEnabled(calc::IDC_DIGIT1),
            view.WaitCursorDepth(),
            c.IsJobRunning(),
            view.TakeEvents()};
}

std::string Describe(const Snapshot& s) {
    std::string text = "display " + s.display.substr(0, 40) + (s.display.size() > 40 ? "..." : "") +
                       ", op " + std::to_string(s.pendingOp) + (s.newEntry ? ", new" : "") +
                       (s.keypadEnabled ? "" : ", keypad disabled") +
                       (s.jobRunning ? ", job running" : "") + ", history " +
                       std::to_string(s.historyEntries) + ", events:";
    for (const auto& event : s.events) {
        text += event.kind == calc::CTextView::Event::BEEP ? " beep" : " [" + event.text + "]";
    }
    return text;
}

const calc::CTextView::Event kOutOfMemoryBox = {calc::CTextView::Event::WARNING,
                                                "Not enough memory to complete the calculation",
                                                "Allocation Error"};

// Digits of a pseudo-random number, none of them a leading zero.
std::string Digits(std::size_t count, unsigned seed) {
    std::string digits(count, '0');
    for (char& d : digits) {
        seed = seed * 1103515245u + 12345u;
        d = static_cast<char>('0' + (seed >> 16) % 10);
    }
    digits.front() = '7';
    return digits;
}

struct PressCase {
    const char* name;
    std::function<void(calc::CKeySession&)> setup;
    const char* press;
};

void Tokens(calc::CKeySession& session, std::initializer_list<const char*> tokens) {
    for (const char* token : tokens) {
        session.Press(token);
    }
    session.FinishJob();
}

// The press on a fresh calculator after setup, with the n-th allocation from the press on
// failing when n >= 0; returns whether the failure was reached.
bool RunPress(const PressCase& c, long n, Snapshot& before, Snapshot& after) {
    calc::CKeySession session;
    c.setup(session);
    session.FinishJob();
    before = Take(session);
    g_allocationsBeforeFailure.store(n);
    session.Press(c.press);
    session.FinishJob();
    const bool reached = n >= 0 && g_allocationsBeforeFailure.exchange(-1) < 0;
    after = Take(session);
    return reached;
}

// Returns how many allocations were made to fail.
long ExpectEveryFailureRecovered(const PressCase& c) {
    SCOPED_TRACE(c.name);
    Snapshot before;
    Snapshot expected;
    RunPress(c, -1, before, expected);  // also warms up what a first run sets up once
    RunPress(c, -1, before, expected);
    long tried = 0;
    long recovered = 0;
    for (long n = 0;; ++n) {
        Snapshot start;
        Snapshot end;
        if (!RunPress(c, n, start, end)) {
            EXPECT_EQ(end, expected) << "the press without a failure: " << Describe(end);
            break;
        }
        ++tried;
        Snapshot unchanged = start;
        unchanged.events = {kOutOfMemoryBox};
        if (end == unchanged) {
            ++recovered;
        } else if (end != expected) {
            ADD_FAILURE() << "allocation " << n << " failing ends in: " << Describe(end)
                          << "\n  before the press: " << Describe(start)
                          << "\n  after the press:  " << Describe(expected);
        }
    }
    std::printf("[ figures  ] %s: %ld allocations failed in turn, %ld of them with the box\n",
                c.name, tried, recovered);
    return tried;
}

void Paste(calc::CKeySession& session, const std::string& digits) {
    session.Controller().Paste(digits);
}

const std::string kTenThousand = Digits(10000, 1);
const std::string kOtherTenThousand = Digits(10000, 2);
const std::string kSixThousand = Digits(6000, 3);
const std::string kThreeThousand = Digits(3000, 4);
const std::string kFiveThousand = Digits(5000, 5);

const PressCase kKernelPresses[] = {
    {"product by transform",
     [](calc::CKeySession& s) {
         Paste(s, kTenThousand);
         Tokens(s, {"*"});
         Paste(s, kOtherTenThousand);
     },
     "="},
    {"chained product",
     [](calc::CKeySession& s) {
         Paste(s, kTenThousand);
         Tokens(s, {"*"});
         Paste(s, kOtherTenThousand);
     },
     "+"},
    {"Newton quotient",
     [](calc::CKeySession& s) {
         Tokens(s, {"precision=3000"});
         Paste(s, kSixThousand);
         Tokens(s, {"/"});
         Paste(s, kThreeThousand);
     },
     "="},
    {"square root", [](calc::CKeySession& s) { Paste(s, kFiveThousand); }, "sqrt"},
    {"power",
     [](calc::CKeySession& s) {
         Tokens(s, {"3", "^", "30000"});
     },
     "="},
    {"factorial", [](calc::CKeySession& s) { Tokens(s, {"3000"}); }, "!"},
};

const PressCase kInterfacePresses[] = {
    {"digit on a result",
     [](calc::CKeySession& s) {
         Tokens(s, {"2", "+", "3", "="});
     },
     "7"},
    {"digit appended", [](calc::CKeySession& s) { Paste(s, kTenThousand); }, "7"},
    {"sign", [](calc::CKeySession& s) { Paste(s, kTenThousand); }, "+/-"},
    {"back", [](calc::CKeySession& s) { Paste(s, kTenThousand); }, "Back"},
    {"left operand", [](calc::CKeySession& s) { Paste(s, kTenThousand); }, "*"},
    {"constant",
     [](calc::CKeySession& s) {
         Tokens(s, {"5", "+"});
     },
     "Pi"},
    {"truncate", [](calc::CKeySession& s) { Paste(s, kTenThousand + ".5"); }, "Trunc"},
    {"refused quotient",
     [](calc::CKeySession& s) {
         Tokens(s, {"5", "/", "0"});
     },
     "="},
    {"typed zero",
     [](calc::CKeySession& s) {
         Tokens(s, {"5", "-", "0"});
     },
     "*"},
    {"precision",
     [](calc::CKeySession& s) {
         Tokens(s, {"5", "/"});
     },
     "precision=99999999999"},
    {"reset",
     [](calc::CKeySession& s) {
         Tokens(s, {"5", "+", "3"});
     },
     "Reset"},
};

TEST(KeyPressInjection, EveryAllocationOfAPressThatReachesTheFastKernels) {
    for (const PressCase& c : kKernelPresses) {
        EXPECT_GT(ExpectEveryFailureRecovered(c), 0) << c.name;
    }
}

// Some of these allocate nothing at all (a digit on a result, Back, Reset).
TEST(KeyPressInjection, EveryAllocationOfTheInterfaceThreadsOwnPresses) {
    for (const PressCase& c : kInterfacePresses) {
        ExpectEveryFailureRecovered(c);
    }
}

}  // namespace
