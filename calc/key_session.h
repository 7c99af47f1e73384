#pragma once
// A calculator without a window, driven by tokens: what quillaro-keys and the controller tests
// run on.
//
// Tokens: a button caption (calc/keypad.h); a number made of digits with at most one
// point ("123", "0.25", ".5"), typed in one step (as its keys one by one), and such a number with
// a "-" before it ("-1", "-.5"), which presses +/- after its digits; "precision=N" with N
// digits (or none), typed into the precision field, which then loses the focus; "ESC", which
// presses ESC once the job the previous token started has run for a short while (at once when none
// runs). Every other token finishes the previous token's job first. Interface thread only.

#include <string>
#include <string_view>

#include "calc/calculator.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"

namespace calc {

class CKeySession {
public:
    // A calculator as after start-up.
    CKeySession();

    static bool IsKnownToken(std::string_view token);
    // Runs a known token; unknown tokens do nothing.
    void Press(std::string_view token);
    // The same for a number token its caller gives up, which a long one of digits alone then
    // leaves in the display without a copy.
    void PressTaken(std::string token);
    // Waits until no job is running.
    void FinishJob();

    CTextView& View() { return m_view; }
    CCalculatorController& Controller() { return m_controller; }

private:
    CTextView m_view;
    CQueueDispatcher m_dispatcher;
    CCalculatorController m_controller;
};

}  // namespace calc
