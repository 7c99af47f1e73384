// A number typed in one step (OnDigits) against the same keys typed one by one (OnDigit): the
// same display, flags and beeps, and the same behaviour of the keys that follow.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/key_session.h"
#include "run_keys.h"

namespace {

using calc_test::EventLines;

// States an entry can be in when a number is typed.
const std::vector<std::string> kBefore = {
    "",                   // start-up
    "1 2",                // an entry without a point
    "1 2 .",              // its point typed, nothing after it
    "1 . 5",              // an entry with fraction digits
    "5 +/-",              // a signed entry
    "5 +/- Back",         // "-." after Back
    "1 2 . 5 Back Back",  // the point's flag cleared by Back
    "5 + 3 =",            // a result
    "5 +",                // an operator pending, new entry
    "5 + 0",              // a typed zero on a new entry
    "7 ! ",               // a unary result
    "Pi",                 // a constant
    "2 +/- * 3 = +/-",    // a result made positive again
};

// What is pressed afterwards.
const std::vector<std::string> kAfter = {"",      "Back", "Back Back Back", "4", ". 4", "+/-",
                                         "* 2 =", "=",    "+ 1 ="};

struct Outcome {
    std::string display;
    bool newEntry;
    bool pointEntered;
    bool negative;
    std::vector<std::string> events;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << '"' << o.display << "\" new=" << o.newEntry << " point=" << o.pointEntered
        << " negative=" << o.negative << " events:";
    for (const std::string& e : o.events) {
        out << " [" << e << ']';
    }
    return out;
}

void PressAll(calc::CKeySession& session, const std::string& keys) {
    std::istringstream tokens(keys);
    for (std::string token; tokens >> token;) {
        session.Press(token);
    }
    session.FinishJob();
}

Outcome Observe(calc::CKeySession& session) {
    const calc::CCalculatorController& c = session.Controller();
    return {session.View().DisplayText(), c.IsNewEntry(), c.IsPointEntered(), c.IsDisplayNegative(),
            EventLines(session.View())};
}

enum class Typing { ONE_BY_ONE, ONE_STEP, TAKEN };

// Runs before, then keys as typing says, then after; the outcome after each part.
std::vector<Outcome> Typed(const std::string& before, const std::string& keys,
                           const std::string& after, Typing typing) {
    calc::CKeySession session;
    PressAll(session, before);
    session.View().TakeEvents();
    if (typing == Typing::TAKEN) {
        std::string taken;
        taken.reserve(keys.size() + 1);  // room for the trailing point: the in-place case
        taken = keys;
        session.PressTaken(std::move(taken));
    } else if (typing == Typing::ONE_STEP) {
        session.Controller().OnDigits(keys);
    } else {
        for (const char c : keys) {
            session.Controller().OnDigit(c);
        }
    }
    std::vector<Outcome> outcomes{Observe(session)};
    PressAll(session, after);
    outcomes.push_back(Observe(session));
    return outcomes;
}

void ExpectSame(const std::string& before, const std::string& keys, const std::string& after) {
    EXPECT_EQ(Typed(before, keys, after, Typing::ONE_STEP),
              Typed(before, keys, after, Typing::ONE_BY_ONE))
        << "before [" << before << "] keys [" << keys << "] after [" << after << "]";
}

TEST(TypedNumber, EdgeKeysMatchTypingOneByOne) {
    const std::vector<std::string> keys = {"",   "0",   "000",  "007", "5",     ".",
                                           "..", ".5",  "0.5",  "00.", "12.50", "1.2.3",
                                           "5.", "5..", "0.00", ".0",  "120",   "9.9.9."};
    for (const std::string& b : kBefore) {
        for (const std::string& k : keys) {
            for (const std::string& a : kAfter) {
                ExpectSame(b, k, a);
            }
        }
    }
}

TEST(TypedNumber, RandomKeysMatchTypingOneByOne) {
    const char* seedText = std::getenv("QUILLARO_TEST_SEED");
    const std::uint32_t seed = seedText ? static_cast<std::uint32_t>(std::atol(seedText)) : 12;
    SCOPED_TRACE("QUILLARO_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 300; ++round) {
        std::string keys(random() % 14, '0');
        for (char& c : keys) {
            // Mostly digits, zeros and points more often than their share.
            const unsigned pick = random() % 16;
            c = pick < 3 ? '.' : pick < 6 ? '0' : static_cast<char>('0' + random() % 10);
        }
        ExpectSame(kBefore[random() % kBefore.size()], keys, kAfter[random() % kAfter.size()]);
    }
}

TEST(TypedNumber, OtherCharactersTypeNothing) {
    using namespace std::string_literals;
    for (const std::string& keys : {"1-2"s, "1 2"s, "+5"s, "1e5"s, "1\0002"s}) {
        calc::CKeySession session;
        PressAll(session, "1 2");
        session.Controller().OnDigits(keys);
        EXPECT_EQ(session.View().DisplayText(), "12.") << keys;
        EXPECT_TRUE(EventLines(session.View()).empty()) << keys;
    }
}

// A long number goes in whole, and its digits are the keys' digits.
TEST(TypedNumber, LongNumberIsTypedWhole) {
    std::string digits(1 << 20, '7');
    digits[0] = '1';
    calc::CKeySession session;
    session.Controller().OnDigits(digits + "." + digits);
    EXPECT_EQ(session.View().DisplayText(), digits + "." + digits);
    session.Press("+");
    session.FinishJob();
    session.Controller().OnDigits(digits);
    EXPECT_EQ(session.View().DisplayText(), digits + ".");
}

// A long number its caller gives up (the driver's last number on a line) leaves the same display,
// flags and behaviour as one typed in one step, in every state; with a leading zero or a point it
// takes the usual path.
TEST(TypedNumber, TakenLongNumberMatchesOneStep) {
    std::string digits(1 << 20, '3');
    digits[0] = '2';
    for (const std::string& keys : {digits, "0" + digits, digits + ".5"}) {
        for (const std::string& before : kBefore) {
            for (const std::string after : {"", "Back", "4", ". 4", "+/-", "* 2 ="}) {
                EXPECT_TRUE(Typed(before, keys, after, Typing::TAKEN) ==
                            Typed(before, keys, after, Typing::ONE_STEP))
                    << "before [" << before << "] keys of " << keys.size() << " [" << after << "]";
            }
        }
    }
}

}  // namespace
