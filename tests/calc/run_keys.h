#pragma once
// Key sequences for the controller tests: blank-separated tokens of calc/key_session.h.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/key_session.h"

namespace calc_test {

// Presses keys on session and waits for the last job.
inline void PressKeys(calc::CKeySession& session, std::string_view keys) {
    std::istringstream tokens{std::string(keys)};
    for (std::string token; tokens >> token;) {
        session.Press(token);
    }
    session.FinishJob();
}

// Runs keys on a fresh calculator and waits for the last job.
inline std::unique_ptr<calc::CKeySession> RunKeys(std::string_view keys) {
    auto session = std::make_unique<calc::CKeySession>();
    session->View().TakeEvents();
    PressKeys(*session, keys);
    return session;
}

// The beeps and boxes since the last call, as the driver prints them.
inline std::vector<std::string> EventLines(calc::CTextView& view) {
    std::vector<std::string> lines;
    for (const calc::CTextView::Event& event : view.TakeEvents()) {
        lines.push_back(event.kind == calc::CTextView::Event::BEEP
                            ? "beep"
                            : event.caption + ": " + event.text);
    }
    return lines;
}

// One row of a key-sequence table: the keys, the display they leave, and the beeps and boxes on
// the way. Tables instantiate KeySequence (its test is in key_sequence_test.cpp).
struct KeyCase {
    const char* keys;
    std::string display;
    std::vector<std::string> events = {};
};

class KeySequence : public testing::TestWithParam<KeyCase> {};

}  // namespace calc_test
