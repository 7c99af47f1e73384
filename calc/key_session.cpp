#include "calc/key_session.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "calc/control_ids.h"
#include "calc/keypad.h"
#include "engine/digit_words.h"

namespace calc {

namespace {

constexpr std::string_view PRECISION_PREFIX = "precision=";
constexpr std::string_view ESC_TOKEN = "ESC";
// How long a job runs before a following ESC presses.
constexpr auto ESC_DELAY = std::chrono::milliseconds(100);

// True for an empty text too, which lets "precision=" clear the field.
bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one point.
bool IsUnsignedNumber(std::string_view token) {
    const std::size_t point = engine::LeadingDigits(token.data(), token.size());
    if (point == token.size()) {
        return !token.empty();
    }
    const std::string_view rest = token.substr(point + 1);
    return token[point] == '.' && engine::LeadingDigits(rest.data(), rest.size()) == rest.size();
}

// A number as typed, "-" first for a negative one: "-" needs a digit after it ("-." is no number).
bool IsTypedNumber(std::string_view token) {
    if (token.starts_with('-')) {
        token.remove_prefix(1);
        return token.find_first_of("0123456789") != std::string_view::npos &&
               IsUnsignedNumber(token);
    }
    return IsUnsignedNumber(token);
}

}  // namespace

CKeySession::CKeySession() : m_controller(m_view, m_dispatcher) {
    // What the window template holds before set-up.
    m_view.SetTitle("Quillaro v");
    m_view.SetItemText(IDC_STATUS_LINE, "Exact decimal calculator  -  ");
    m_controller.Initialize();
}

bool CKeySession::IsKnownToken(std::string_view token) {
    return ControlIdForCaption(token) != 0 || IsTypedNumber(token) || token == ESC_TOKEN ||
           (token.starts_with(PRECISION_PREFIX) && IsDigits(token.substr(PRECISION_PREFIX.size())));
}

void CKeySession::Press(std::string_view token) {
    if (token == ESC_TOKEN) {
        const auto deadline = std::chrono::steady_clock::now() + ESC_DELAY;
        while (m_controller.IsJobRunning() && std::chrono::steady_clock::now() < deadline) {
            m_dispatcher.WaitAndRun(10);
        }
        m_controller.OnReset();
        return;
    }
    FinishJob();
    if (const int id = ControlIdForCaption(token)) {
        m_controller.OnCommand(id);
    } else if (token.starts_with(PRECISION_PREFIX)) {
        m_view.SetItemText(IDC_PRECISION, token.substr(PRECISION_PREFIX.size()));
        m_controller.OnPrecisionEdited();
    } else if (!IsTypedNumber(token)) {
        return;
    } else if (token.starts_with('-')) {
        m_controller.OnDigits(token.substr(1));
        m_controller.OnSign();
    } else {
        m_controller.OnDigits(token);
    }
}

void CKeySession::PressTaken(std::string token) {
    // Only a number that starts with a digit may be taken whole; the controller looks through its
    // keys itself (and types nothing for any other character), so they are not looked through
    // here.
    if (token.empty() || token.front() < '0' || token.front() > '9' ||
        ControlIdForCaption(token) != 0) {
        Press(std::string_view(token));
        return;
    }
    FinishJob();
    m_controller.OnTakenDigits(std::move(token));
}

void CKeySession::FinishJob() {
    // A wait may time out or run tasks that do not end the job, so the state is asked again, with
    // no overall time limit.
    while (m_controller.IsJobRunning()) {
        m_dispatcher.WaitAndRun(100);
    }
}

}  // namespace calc
