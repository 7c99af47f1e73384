// Clipboard texts that no user means as a number: huge, binary, made of signs, or written with
// digits of other scripts. Each is taken or refused by the paste rules in time linear in its
// length; a refused one beeps and leaves everything as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_op.h"
#include "calc/key_session.h"
#include "run_keys.h"

namespace {

// Pastes extreme texts into a session that already holds 5, a pending "+" and a typed 7.25, then
// looks at what the session holds afterwards. Each table row builds its text on demand, gets its
// own session from Prepared and goes through TimedPaste. For refused rows Take records the state
// before and after, and the two must match with one beep in between; accepted rows are checked
// field by field. The last test goes on to evaluate with the pasted number. Elapsed times are
// printed for the reader and never asserted.
constexpr std::size_t kHundredMegabytes = 100'000'000;
constexpr std::size_t kMillion = 1'000'000;

// Reserves the whole size first, so the appends never reallocate: Repeated("-1", 500'000) fills
// exactly 1,000,000 bytes.
std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text.append(piece);
    }
    return text;
}

// The state starts from a fixed value, so every run pastes the same bytes and a failure can be
// repeated. The unsigned arithmetic wraps modulo 2^64 by definition.
std::string PseudoRandomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (char& b : bytes) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the top eight bits because the low ones of such a generator repeat quickly; with
        // an odd factor and an odd addend the lowest bit merely alternates.
        b = static_cast<char>(state >> 56);
    }
    return bytes;
}

std::string EveryByteValue() {
    std::string bytes;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

// What the calculator holds, all of which a refused paste must leave alone.
struct Snapshot {
    std::string display;
    bool newEntry;
    bool pointEntered;
    bool negative;
    int pendingOp;
    // Text form without the display's closing point: "5" in a prepared session.
    std::string accumulator;
    // Defaulted, so a member added later is compared without further work, provided Take fills it.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(calc::CKeySession& session) {
    const calc::CCalculatorController& c = session.Controller();
    // The list fills Snapshot by position. Three bools stand in a row, so swapping two of them
    // would still compile.
    return {session.View().DisplayText(), c.IsNewEntry(), c.IsPointEntered(),
            c.IsDisplayNegative(),        c.PendingOp(),  c.Accumulator().ToText(true)};
}

// A calculator with 5 + pending and 7.25 being typed, as the paste finds it.
std::unique_ptr<calc::CKeySession> Prepared() {
    auto session = std::make_unique<calc::CKeySession>();
    for (const char* key : {"5", "+", "7.25"}) {
        session->Press(key);
    }
    // Drops whatever the set-up keys raised, so that events read later come from the paste alone.
    session->View().TakeEvents();
    return session;
}

// Pastes text and prints how long it took.
void TimedPaste(calc::CKeySession& session, const char* name, const std::string& text) {
    // A steady clock cannot jump when the system time is set. The text was built by the caller
    // before this point, so the figure covers Paste only.
    const auto start = std::chrono::steady_clock::now();
    session.Controller().Paste(text);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("[ figures  ] %s (%zu bytes) in %.3f ms\n", name, text.size(), took.count());
}

struct RefusedCase {
    const char* name;
    // A builder instead of a string, so the hundred-megabyte texts are not all in memory at once.
    std::function<std::string()> text;
};

TEST(HostilePaste, RefusedTextsBeepAndChangeNothing) {
    // The first row has its one bad byte at the very end, so a forward scan passes a hundred
    // million good digits before it can refuse.
    const RefusedCase cases[] = {
        {"hundred_mb_of_digits_then_a_letter",
         [] { return std::string(kHundredMegabytes, '1') + "x"; }},
        {"hundred_mb_of_white_space", [] { return std::string(kHundredMegabytes, ' '); }},
        {"hundred_mb_of_binary_bytes", [] { return PseudoRandomBytes(kHundredMegabytes); }},
        {"every_byte_value", [] { return EveryByteValue(); }},
        {"nul_between_digits",
         [] {
             // The length is passed because a constructor taking only the pointer would stop at
             // the NUL. The literal is split because "\034" would be read as a single octal
             // escape.
             return std::string(
                 "12\0"
                 "34",
                 5);
         }},
        {"nul_after_digits", [] { return std::string("12\0", 3); }},
        {"high_bit_bytes",
         [] {
             // Split so that the hex escape ends at \xff; joined, the 2 would count as another hex
             // digit.
             return std::string(
                 "1\x80\xfe\xff"
                 "2");
         }},
        {"million_minus_signs", [] { return std::string(kMillion, '-'); }},
        {"million_minus_signs_then_a_digit", [] { return std::string(kMillion, '-') + "5"; }},
        {"minus_signs_between_digits", [] { return Repeated("-1", kMillion / 2); }},
        {"million_points", [] { return std::string(kMillion, '.'); }},
        {"fullwidth_digits", [] { return std::string("\uff11\uff12\uff13"); }},
        {"arabic_indic_digits", [] { return std::string("\u0661\u0662\u0663"); }},
        {"extended_arabic_indic_digits", [] { return std::string("\u06f1\u06f2\u06f3"); }},
        {"devanagari_digits", [] { return std::string("\u0967\u0968\u0969"); }},
        {"bengali_digits", [] { return std::string("\u09e7\u09e8\u09e9"); }},
        {"thai_digits", [] { return std::string("\u0e51\u0e52\u0e53"); }},
        {"mathematical_bold_digits", [] { return std::string("\U0001d7cf\U0001d7d0"); }},
        {"superscript_digits", [] { return std::string("\u00b9\u00b2\u00b3"); }},
        {"circled_digits", [] { return std::string("\u2460\u2461"); }},
        {"ascii_then_fullwidth_digit", [] { return std::string("12\uff13"); }},
        {"unicode_minus_sign", [] { return std::string("\u22125"); }},
        {"no_break_space_inside", [] { return std::string("1\u00a02"); }},
        {"no_break_space_around", [] { return std::string("\u00a012\u00a0"); }},
        {"byte_order_mark_first", [] { return std::string("\ufeff12"); }},
        {"zero_width_space_last", [] { return std::string("12\u200b"); }},
        {"combining_mark_on_a_digit", [] { return std::string("1\u0301"); }},
        {"grouping_separators", [] { return std::string("1,234,567"); }},
        {"exponent", [] { return std::string("1e100000000"); }},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session per row keeps a wrongly accepted text from spoiling the rows after it.
        const auto session = Prepared();
        const Snapshot before = Take(*session);
        // The text is a temporary that dies with this statement, which frees it before the next
        // row builds its own.
        TimedPaste(*session, c.name, c.text());
        // Compares the whole list, so a second beep or a message box fails as well.
        EXPECT_EQ(calc_test::EventLines(session->View()), std::vector<std::string>{"beep"});
        EXPECT_EQ(Take(*session), before);
    }
}

struct AcceptedCase {
    const char* name;
    std::function<std::string()> text;
    std::function<std::string()> display;
    // Tells whether the pasted text had a point, which the display cannot show: "1." here comes
    // from a text with one, "42." from a text without.
    bool pointEntered;
};

TEST(HostilePaste, HugePlainNumbersAreTakenWhole) {
    // An integer gains a closing point, and zeros at the end of a fraction are dropped: ".500"
    // becomes ".5", and a fraction of zeros alone leaves "1.".
    const AcceptedCase cases[] = {
        {"hundred_mb_of_digits", [] { return std::string(kHundredMegabytes, '7'); },
         [] { return std::string(kHundredMegabytes, '7') + "."; }, false},
        {"hundred_mb_of_fraction_zeros", [] { return "1." + std::string(kHundredMegabytes, '0'); },
         [] { return std::string("1."); }, true},
        {"million_digits_after_a_minus", [] { return "-" + std::string(kMillion, '3') + ".500"; },
         [] { return "-" + std::string(kMillion, '3') + ".5"; }, true},
        {"hundred_mb_of_white_space_around_a_number",
         [] {
             // Half the white space goes on either side, so both ends have to be trimmed.
             return std::string(kHundredMegabytes / 2, '\n') + "42" +
                    std::string(kHundredMegabytes / 2, '\t');
         },
         [] { return std::string("42."); }, false},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto session = Prepared();
        TimedPaste(*session, c.name, c.text());
        // Built once and kept, since another call would make a second string of up to a hundred
        // megabytes.
        const std::string display = c.display();
        const calc::CCalculatorController& controller = session->Controller();
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both huge strings on a
        // mismatch.
        EXPECT_TRUE(session->View().DisplayText() == display);
        EXPECT_EQ(session->View().DisplayTextLength(), static_cast<std::int64_t>(display.size()));
        EXPECT_FALSE(controller.IsNewEntry());
        EXPECT_EQ(controller.IsPointEntered(), c.pointEntered);
        EXPECT_EQ(controller.IsDisplayNegative(), display.front() == '-');
        // The paste replaces the 7.25 being typed and nothing else; the 5 and its "+" still wait
        // for a right operand.
        EXPECT_EQ(controller.PendingOp(), calc::OP_ADD);
        EXPECT_EQ(controller.Accumulator().ToText(true), "5");
        EXPECT_TRUE(calc_test::EventLines(session->View()).empty());
    }
}

// The calculator computes with what a huge paste gave it.
TEST(HostilePaste, HugePasteIsAnOperandLikeAnyOther) {
    const auto session = Prepared();
    TimedPaste(*session, "million_nines", std::string(kMillion, '9'));
    session->Press("=");
    session->FinishJob();
    // The carry runs through every nine: 5 + 99 is 104, and with a million nines it is a 1, then
    // 999,999 zeros, then a 4.
    EXPECT_TRUE(session->View().DisplayText() == "1" + std::string(kMillion - 1, '0') + "4.");
}

}  // namespace
